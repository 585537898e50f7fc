#include "korda42vtm.hpp"

namespace korda42vtm {

std::wstring korda42vtm::class_name() const
{
    return L"korda42vtm";
}

} // namespace korda42vtm
