#pragma once
// The records of validating one unit: type, text and cause.

#include "common/text.hpp"
#include "helpers.hpp"
#include "kit/validation_records.hpp"

#include <array>

namespace k53tt_test {

using validation_records::E;
using validation_records::record;
using validation_records::validate;
using validation_records::W;

} // namespace k53tt_test
