#include "korda42tt.hpp"

#include "model/metro.hpp"

namespace korda42tt {

std::wstring korda42tt::metro_text() const
{
    return ::kit::metro_text(KORDA42TT_METRO_CRC);
}

} // namespace korda42tt
