#include "korda42vt.hpp"

namespace korda42vt {

std::wstring korda42vt::class_name() const
{
    return L"korda42vt";
}

} // namespace korda42vt
