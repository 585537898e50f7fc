#include "korda42vtm.hpp"

namespace korda42vtm {

std::wstring korda42vtm::class_name() const
{
    return L"korda42vtm";
}

std::wstring korda42vtm::descr() const
{
    return L"КОРДА-42.ВТМ";
}

} // namespace korda42vtm
