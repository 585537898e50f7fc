#pragma once
// The gradings of the КОРДА-42 analog inputs: those of the КОРДА-53 inputs and the shared current
// ranges.

#include "model/calibration.hpp"

#include <string>

namespace kit::family42 {

using grading_tag = ::kit::calibr_tag_type;
using tp_calibration = tagged_enum<::kit::calibration::tp_calibr_definition>;
using tr_calibration = tagged_enum<::kit::calibration::tr_calibr_definition>;
using curr_calibration = tagged_enum<::kit::curr_calibr_definition>;

} // namespace kit::family42
