// The tooltips of the older КОРДА-53.ТТ's pages: those of the later КОРДА-53.ТТ and the scale
// limits of its scaled inputs.
#include "family53/profile.hpp"

#include <iterator>
#include <vector>

namespace kit::family53 {

namespace {

const page_title own[] = {
    {"div[name='inputs'] [name='low']", -1, L"Задает нижнюю границу изменения\n\rзначения датчика"},
    {"div[name='inputs'] [name='high']", -1, L"Задает верхнюю границу изменения\n\rзначения датчика"},
};

} // namespace

std::span<page_title const> korda53tt_page_titles()
{
    // Later entries win over earlier ones for the same element.
    static const std::vector<page_title> all = [] {
        const std::span<page_title const> later = tt2_page_titles();
        std::vector<page_title> v(later.begin(), later.end());
        v.insert(v.end(), std::begin(own), std::end(own));
        return v;
    }();
    return all;
}

} // namespace kit::family53
