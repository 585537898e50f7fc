#pragma once
// A КОРДА-42 family controller whose input record names a measuring kind other than its board's:
// an analog input of a board of one kind given another. The page offers such an input its board's
// kind alone, so the read names what it takes.
#include "kit/field_edits_inputs42.hpp"
#include "kit/walk/hold_walk.hpp"

#include "family42/analog_input.hpp"

#include <stdexcept>
#include <vector>

namespace hold_walk {

template <class Device>
held_case<Device> input_of_another_kind()
{
    return {"an input of another kind than its board",
            [](Device& d) {
                using namespace ::kit::family42;
                using K = analog_input_definition;
                for (unsigned m = 0; m < d.inps().size(); ++m)
                    for (unsigned i = 0; i < d.inps()[m].size(); ++i) {
                        auto* a = const_cast<analog_input*>(
                            dynamic_cast<analog_input const*>(field_edits::input_at(d.inps()[m], i)));
                        if (!a || a->is_uni() || a->emulates_dsc() || a->is_out_channel())
                            continue;
                        // The page sets no kind on such an input: its field does.
                        for (auto const& v : ::kit::fields::views_as<analog_input>(analog_input::field_views()))
                            if (v.key == L"type" && v.set_number)
                                v.set_number(*a, double(a->type().value() == K::tp ? K::cur : K::tp));
                        return;
                    }
                throw std::logic_error("the configuration has no input of a board of one kind");
            },
            {}};
}

// Whether the configuration has an input the case can give another kind.
template <class Device>
bool has_input_of_one_kind(Device const& d)
{
    using namespace ::kit::family42;
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i)
            if (auto const* a = dynamic_cast<analog_input const*>(field_edits::input_at(d.inps()[m], i));
                a && !a->is_uni() && !a->emulates_dsc() && !a->is_out_channel())
                return true;
    return false;
}

// The case where the configuration has an input it can give another kind.
template <class Device>
std::vector<held_case<Device>> input_kinds42(Device const& d)
{
    if (!has_input_of_one_kind(d))
        return {};
    return {input_of_another_kind<Device>()};
}
} // namespace hold_walk
