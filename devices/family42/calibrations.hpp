#pragma once
// The gradings of the КОРДА-42 analog inputs: those of the КОРДА-53 inputs and the shared current
// ranges.

#include "model/calibration.hpp"

namespace ORDIK_MODULE_NS::family42 {

using grading_tag = ::ORDIK_MODULE_NS::calibr_tag_type;
using tp_calibration = tagged_enum<::ORDIK_MODULE_NS::calibration::tp_calibr_definition>;
using tr_calibration = tagged_enum<::ORDIK_MODULE_NS::calibration::tr_calibr_definition>;
using curr_calibration = tagged_enum<::ORDIK_MODULE_NS::curr_calibr_definition>;

} // namespace ORDIK_MODULE_NS::family42
