#pragma once
// The mimic-scheme canvas of the family: the shared canvas with the family's scheme and device,
// the plan of the module's profile, its eight element kinds and their pictures.

#include "family53/family_device.hpp"
#include "family53/msch_list.hpp"
#include "widgets/plan.hpp"

namespace kit::family53 {

using canvas_host = basic_canvas_host<msch>;
using canvas_profile = basic_canvas_profile<msch, family_device>;
using element_drawing = basic_element_drawing<msch, family_device>;
using msch_canvas = basic_msch_canvas<msch, family_device>;
using plan_call = basic_plan_call<msch, family_device>;
using plan_canvas = basic_plan_canvas<msch, family_device>;

// Plan size, limits, fitting, drawers and handle rule of the module's schemes; made on the first
// call, after the module has named its profile.
canvas_profile const& msch_plan_profile();

// The number a value element shows in place of the live one.
std::wstring sample_value(family_device const* dev, msch::element const& e);
// The hint after an element's name: its channels, or its regulator.
std::wstring element_description(family_device const* dev, msch::element const& e);

} // namespace kit::family53

namespace kit {
extern template class basic_msch_canvas<family53::msch, family53::family_device>;
extern template class basic_plan_canvas<family53::msch, family53::family_device>;
extern template class basic_plan_factory<family53::msch, family53::family_device>;
} // namespace kit
