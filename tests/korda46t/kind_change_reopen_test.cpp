// An analog input's kind changed on a document: what the input held for its former kind is
// written as a file keeps it, so the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace k46_test {
namespace kind_change_reopen_test {

namespace k = ::korda46t;
using A = k::analog_input_definition;

struct kind_change {
    char const* what;
    std::function<void(k::analog_input&)> before;
    A::value_type after;
};

TEST(korda46t_kind_change, the_image_written_before_and_after_a_save_and_reopen_is_the_same)
{
    kind_change const cases[] = {
        {"a 4-20 mA input with a square-root scale and tolerances of 0,5 made a thermocouple",
         [](k::analog_input& a) {
             a.set_type(k::analog_type(A::cur));
             a.set_curr_calibr(k::curr_calibr_definition::m4_20);
             a.set_square(true);
             a.set_oversize(k::scale(0.5f, 0.5f));
         },
         A::tp},
        {"a current input carrying a contact input made a voltage one",
         [](k::analog_input& a) {
             a.set_type(k::analog_type(A::cur));
             a.set_dsc(std::make_unique<k::discrete_input>(0));
         },
         A::vlt},
        {"a voltage input with a square-root scale made a resistance thermometer",
         [](k::analog_input& a) {
             a.set_type(k::analog_type(A::vlt));
             a.set_square(true);
         },
         A::tr3},
    };
    for (auto const& c : cases) {
        korda46t d;
        auto& a = dynamic_cast<k::analog_input&>(*d.inps()[0][1]);
        a.set_enabled(true);
        c.before(a);
        a.set_type(k::analog_type(c.after));
        EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "") << c.what;
    }
}

} // namespace kind_change_reopen_test
} // namespace k46_test
