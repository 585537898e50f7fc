#include "korda42ntm.hpp"
#include "korda42ntm/kit_names.hpp"

#include "model/metro.hpp"

namespace korda42ntm {

std::wstring korda42ntm::metro_text() const
{
    return ::kit::metro_text(KORDA42NTM_METRO_CRC);
}

} // namespace korda42ntm
