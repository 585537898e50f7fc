/*
 * Finds what changed between two canvas pictures and cuts out those pixels for the page. take
 * stores the new picture and answers the changed rectangle, which pixels then converts from the
 * stored words, so it should be called before the next take replaces them.
 */
#include "platform/web/canvas_frame.hpp"

#include "platform/dom/graphics.hpp"

#include <algorithm>
#include <cstring>

namespace platform::web {

std::optional<frame_area> canvas_frame::take(int width, int height, std::vector<std::uint32_t> argb)
{
    if (width <= 0 || height <= 0 || argb.size() != std::size_t(width) * std::size_t(height))
        return std::nullopt;
    bool const fresh = width != width_ || height != height_;
    // The picture is stored only after the size check, so a refused one leaves the last picture in
    // place.
    std::swap(argb_, argb);
    width_ = width;
    height_ = height;
    if (fresh)
        return whole();
    // argb now holds the last picture.
    std::size_t const w = std::size_t(width);
    auto row = [w](const std::vector<std::uint32_t>& p, int y) { return p.data() + std::size_t(y) * w; };
    auto same_row = [&](int y) { return std::memcmp(row(argb, y), row(argb_, y), w * 4) == 0; };
    int top = 0, bottom = height;
    while (top < bottom && same_row(top))
        ++top;
    if (top == bottom)
        return std::nullopt;
    // Needs no lower bound: row top is known to differ, so the loop stops there at the latest.
    while (same_row(bottom - 1))
        --bottom;
    // Each row can only widen the span. If row 1 differs in column 1 and row 2 in column 3 of a
    // picture 4 wide, left and right go from 1 and 2 to 1 and 4, giving {1, 1, 3, 2}.
    int left = width, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* a = row(argb, y);
        const std::uint32_t* b = row(argb_, y);
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        int r = width;
        while (r > right && a[r - 1] == b[r - 1])
            --r;
        right = std::max(right, r);
    }
    return frame_area{left, top, right - left, bottom - top};
}

std::vector<unsigned char> canvas_frame::pixels(frame_area area) const
{
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > width_
        || area.y + area.height > height_)
        return {};
    std::vector<std::uint32_t> words;
    words.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = area.y; y < area.y + area.height; ++y) {
        auto const from = argb_.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(width_) + std::size_t(area.x));
        words.insert(words.end(), from, from + area.width);
    }
    return htmlayout::straight_rgba(words);
}

} // namespace platform::web
