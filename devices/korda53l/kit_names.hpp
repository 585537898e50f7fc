#pragma once
// The kit's names, which every source of this module uses as its own.

namespace kit::family53 {}

namespace korda53l {

using namespace ::kit::family53;

} // namespace korda53l
