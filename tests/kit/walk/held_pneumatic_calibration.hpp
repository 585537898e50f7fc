#pragma once
// A controller whose pneumatic input's record holds a calibration code, which such an input keeps
// none of: the code of E goes where a thermocouple input of the same record packs its calibration, found
// by packing the input as one with two calibrations. The read names what it takes.
#include "kit/field_edits_model.hpp"
#include "kit/walk/held_image.hpp"
#include "kit/walk/hold_walk.hpp"

#include "model/analog_input.hpp"

#include <memory>
#include <stdexcept>

namespace hold_walk {

template <class Device>
auto pneumatic_inputs()
{
    return field_edits::inputs_of<Device, ::kit::analog_input>(
        "analog input", [](::kit::analog_input const& a) { return !a.is_dsc(false) && !a.is_aout(); });
}

// Whether the configuration has a pneumatic input.
template <class Device>
bool has_pneumatic_input(Device const& d)
{
    auto const r = pneumatic_inputs<Device>();
    for (unsigned i = 0, n = r.count(d); i < n; ++i)
        if (auto const* a = r.get(d, i); a && a->type().value() == ::kit::analog_input_definition::pn)
            return true;
    return false;
}

template <class Device>
held_case<Device> calibration_on_a_pneumatic_input()
{
    return {"a calibration on a pneumatic input", {}, [](image& held, Device const& d) {
                using namespace ::kit;
                auto const r = pneumatic_inputs<Device>();
                for (unsigned i = 0, n = r.count(d); i < n; ++i) {
                    auto const* a = r.get(d, i);
                    if (!a || a->type().value() != analog_input_definition::pn)
                        continue;
                    auto probe = std::make_unique<Device>(d);
                    analog_input u = *a;
                    // A pneumatic board's input takes no other kind from the page: its field does.
                    for (auto const& v : fields::views_as<analog_input>(analog_input::field_views()))
                        if (v.key == L"type" && v.set_number)
                            for (unsigned c = 0; c < v.rows.size() && u.type().value() != analog_input_definition::tp;
                                 ++c)
                                v.set_number(u, double(c));
                    u.set_tp_calibr(tp_calibr_definition::E);
                    r.put(*probe, i, u);
                    image const one = held_image::written(*probe);
                    u.set_tp_calibr(tp_calibr_definition::K);
                    r.put(*probe, i, u);
                    image const two = held_image::written(*probe);
                    auto const at = held_image::parting(one.mem, two.mem);
                    if (at.size() != 1)
                        throw std::logic_error("the input's calibration is not found in its record");
                    held.mem[at[0]] = std::uint8_t((held.mem[at[0]] & 0xF0) | (one.mem[at[0]] & 0x0F));
                    return;
                }
                throw std::logic_error("the configuration has no pneumatic input");
            }};
}

} // namespace hold_walk
