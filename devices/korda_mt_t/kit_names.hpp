#pragma once
// The kit's names, which every source of this module uses as its own.

namespace kit {}

namespace korda_mt_t {

using namespace ::kit;

} // namespace korda_mt_t
