#pragma once
// The kit's names, which every source of this module uses as its own.

namespace kit::family42 {}

namespace korda42ntm {

using namespace ::kit::family42;

} // namespace korda42ntm
