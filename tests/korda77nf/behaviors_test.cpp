// The page behaviours the module registers, its own "myinput" only, and their limits on the
// numeric fields of the page "Общие".
#include "page_fixture.hpp"
#include "kit/behavior_checks.hpp"
#include "platform/dom/view.hpp"
#include "widgets/behaviors.hpp"

#include <gtest/gtest.h>

#include <string>

namespace nf_test {
namespace behaviors_test {

namespace {

TEST(nf_behaviors, the_module_registers_myinput_and_neither_ip_nor_hex_fields)
{
    behavior_checks::expect_module_input();
    behavior_checks::expect_ip_and_hex_fields(false);
}

// Keys typed into an emptied field: the digits and the limits of each field hold.
TEST(nf_behaviors, the_numeric_fields_of_the_general_page_keep_their_limits)
{
    const struct {
        const char* field;
        bool coarse;
        const wchar_t* typed;
        const wchar_t* shown;
    } rows[] = {
        {"[name='net_number']", false, L"32", L"3"}, {"[name='net_number']", false, L"123", L"12"},
        {"#sound_time", false, L"2555", L"255"},     {"#sound_time", false, L"256", L"25"},
        {"input[name='on']", false, L"29", L"2"},    {"input[name='on']", false, L"25,5", L"25,5"},
        {"input[name='on']", true, L"1280", L"128"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + platform::sys::wide_to_utf8(r.typed));
        korda77nf dev;
        general g = dev.gen();
        g.set_sound_time(1);
        delays d = g.delays_on();
        d[0] = basic_delay<delay_traits>(1, r.coarse);
        g.set_delays_on(d);
        dev.set_gen(g);
        page_driver p(dev, "general");
        const hl::element e = p.find(r.field);
        p.type(e, L"");
        p.view().set_focus(e);
        p.view().type_text(r.typed);
        EXPECT_EQ(e.text(), r.shown);
    }
}

} // namespace

} // namespace behaviors_test
} // namespace nf_test
