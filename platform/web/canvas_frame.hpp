#pragma once
// A canvas picture as the page holds it. Each new picture is compared with the last one, and
// only the rectangle that differs goes to the page.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::web {

struct frame_area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const frame_area&, const frame_area&) = default;
};

class canvas_frame {
public:
    // Takes a picture of premultiplied ARGB words, row by row (width * height of them). Answers
    // the smallest rectangle where it differs from the last one, the whole picture when there was
    // none or its size changed, nothing when every pixel is the same or the words do not fit.
    std::optional<frame_area> take(int width, int height, std::vector<std::uint32_t> argb);
    // The straight RGBA bytes, row by row, of an area of the last picture; none for an area
    // outside it.
    std::vector<unsigned char> pixels(frame_area area) const;
    int width() const { return width_; }
    int height() const { return height_; }
    frame_area whole() const { return {0, 0, width_, height_}; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> argb_;
};

} // namespace platform::web
