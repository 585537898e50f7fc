// A network input's or an external channel's kind changed on the rich configuration, on a korbus
// and on a Modbus bus: the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k77l_test {
namespace kind_change_reopen_test {

using T = family77::extern_chan_type_definition;

TEST(korda77l_kind_change, each_network_input_and_external_channel_kind_writes_alike_after_a_save_and_reopen)
{
    for (bool const modbus : {false, true}) {
        SCOPED_TRACE(modbus ? "Modbus" : "korbus");
        auto const made = [modbus] { return rich_config(modif_of(1, 1, 1), modbus); };
        // Network inputs 0 (analog) and 6 (output) are in use, 3 (discrete) is out of use.
        for (unsigned const i : {0u, 3u, 6u})
            kind_change_reopen::expect_each_kind_written_alike<T, korda77l>(
                made,
                [i](korda77l& d, T::value_type t) {
                    if (d.net_inps()[i].type().value() == t)
                        return false;
                    d.net_inps()[i].set_type(t);
                    return true;
                },
                "network input " + std::to_string(i));
        // External channels 0, 5 and 10 are in use, analog, output and discrete on a korbus bus.
        for (unsigned const i : {0u, 5u, 10u})
            kind_change_reopen::expect_each_kind_written_alike<T, korda77l>(
                made,
                [i](korda77l& d, T::value_type t) {
                    if (d.ext_chans()[i].kor().type().value() == t)
                        return false;
                    d.ext_chans()[i].kor().set_type(t);
                    return true;
                },
                "external channel " + std::to_string(i));
    }
}

} // namespace kind_change_reopen_test
} // namespace k77l_test
