#pragma once
// What the pages of screen groups share: the twelve trend colours, the placement sliders of a
// trend group, and the group count edited in a header of the page's list.

#include "platform/dom/element.hpp"

#include <string>

namespace kit {

namespace hl = ::htmlayout;

struct named_color {
    unsigned rgb; // 0xRRGGBB
    const wchar_t* name;
};

// The colours of the trends of a group, by their place in it.
extern const named_color trend_colors[12];

// Shift and scale of a trend group add up to 100 at most: the slider just edited gives way.
void clamp_shift_scale(const hl::element& off, const hl::element& sc, const hl::element& edited);

// A header option of the list holding a count field ("maxvalue" its most) before its item options.
std::wstring group_header_html(int key, const std::wstring& caption, int most);
// The count field shows n and its header the first n of its items.
void set_row_count(const hl::element& count, const hl::element& header, int n);
// The header shows the first n of its items; the count field keeps what the user is typing.
void show_group_items(const hl::element& count, const hl::element& header, int n);

} // namespace kit
