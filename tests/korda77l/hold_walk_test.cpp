// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits77l.hpp"
#include "kit/walk/held_bytes.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace k77l_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, korda77l const& d) { field_edits::walk_korda77l(out, d); };

// A lamp's switch-on delay word of 270 tenths, off the steps of both units: the first lamp's
// delays packed as 173 and 211 tenths mark its record.
hold_walk::held_case<korda77l> delay_word_of_27_seconds()
{
    using delay = ::korda77l::signal_output::delay;
    return {"a lamp delay word of 270 tenths",
            [](korda77l& d) {
                d.outs()[0].set_enabled(true);
                d.outs()[0].set_del_on(0, delay(17.3f));
                d.outs()[0].set_del_off(0, delay(21.1f));
            },
            [](hold_walk::image& held, korda77l const&) {
                auto const at = held_bytes::place_of(held.mem, {173, 0, 211, 0});
                if (!at)
                    throw std::logic_error("the lamp's delays are not found");
                held.mem[*at] = 270 & 0xFF;
                held.mem[*at + 1] = 270 >> 8;
            }};
}

HOLD_WALK_TESTS(korda77l_hold_walk, traits, rich_config(), units, std::vector<hold_walk::held_case<korda77l>>{},
                (std::vector{delay_word_of_27_seconds()}), std::vector<hold_walk::expected_failure>{})

} // namespace

} // namespace hold_walk_test
} // namespace k77l_test
