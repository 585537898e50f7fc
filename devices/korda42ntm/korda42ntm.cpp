#include "korda42ntm.hpp"

#include "model/metro.hpp"

namespace korda42ntm {

using namespace ::kit;

std::wstring korda42ntm::metro_text() const
{
    return ::kit::metro_text(KORDA42NTM_METRO_CRC);
}

} // namespace korda42ntm
