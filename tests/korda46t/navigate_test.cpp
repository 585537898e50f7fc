#include "editors/device_editor.hpp"
#include "family46/pages/page_profile.hpp"
#include "helpers.hpp"
#include "kit/navigate_family46.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace {

struct traits {
    using device = korda46t;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::kit::family46::editor_tabs; }
    static htmlayout::value value(const htmlayout::element& e) { return ::kit::control_value(e); }
};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST(navigate, every_record_leads_to_its_field)
{
    auto rows = navigate_family46::shared_steps<korda46t>(1, 2);
    navigate_walk::append(rows, navigate_family46::alarm_channel_steps<korda46t>());
    navigate_walk::append(rows, navigate_family46::regulator_steps<korda46t>(1));
    navigate_walk::append(rows, navigate_family46::drive_steps<korda46t>(1));
    navigate_walk::append(rows, navigate_family46::regulator_command_steps<korda46t>());
    navigate_walk::append(rows, navigate_family46::task_steps<korda46t>());
    navigate_walk::append(rows, navigate_family46::aout_steps<korda46t>(0));
    // Input I01 works as the analog output of the default board.
    rows.push_back({"cause channel on the analog output",
                    [](korda46t& d) {
                        kit::command& c = navigate_family46::enabled_command(d);
                        c.set_cause_type(kit::cmd_cause_type_definition::chanon);
                        c.set_cs_chan(0);
                    },
                    L"Канал Вход I01 не существует", "commands", 0, L"cs_chan"});
    navigate_walk::walk<traits>(rows, [] { return korda46t(); });
}

} // namespace
} // namespace k46_test
