// A ЗВМ-12/24 document gives its validation list no records for what its records hold, so no
// page is led to, whatever the inputs, the network lists and the settings the record keeps hold.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace zvm_test {
namespace navigate_test {

namespace {

TEST(zvm_navigate, no_unit_gives_a_record_to_lead_to)
{
    const struct {
        const char* what;
        net_mode_definition::value_type mode;
        std::function<void(zvm2&)> make;
    } rows[] = {
        {"a disabled input with the longest delays", net_mode_definition::single,
         [](zvm2& d) {
             d.inps()[11].set_enabled(false);
             d.inps()[11].set_del_on({255, true});
             d.inps()[11].set_del_off({255, true});
         }},
        {"a slave's network parameter", net_mode_definition::slave,
         [](zvm2& d) {
             d.net_inps()[127].set_enabled(true);
             d.net_inps()[127].set_dsc(true);
         }},
        {"an external channel on address 31", net_mode_definition::master,
         [](zvm2& d) {
             d.net_inps()[16].set_enabled(true);
             d.net_inps()[16].set_devnum(31);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        zvm2 dev = rich_config(r.mode);
        r.make(dev);
        unit::validator v(dev);
        dev.validate(v);
        EXPECT_EQ(v.begin(), v.end());
    }
}

} // namespace

} // namespace navigate_test
} // namespace zvm_test
