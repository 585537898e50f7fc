// The tooltips of the older КОРДА-53.ТТ's pages: those of the later КОРДА-53.ТТ.
#include "family53/profile.hpp"

namespace kit::family53 {

std::span<page_title const> korda53tt_page_titles()
{
    return tt2_page_titles();
}

} // namespace kit::family53
