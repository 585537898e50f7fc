#pragma once
// The kit's names, which every source of this module uses as its own.

namespace kit {}
namespace kit::family77 {}

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

} // namespace korda77l
