#pragma once
// A page of field markup in a headless view whose behaviours come from the kit's registry.

#include "kit/page_checks.hpp"
#include "widgets/behaviors.hpp"

#include <string>

namespace widgets_test {

namespace hl = ::htmlayout;

using page = page_checks::fields_page<&kit::attach_behavior>;

} // namespace widgets_test
