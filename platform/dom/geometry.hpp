/*
 * Plain value types compared member by member; a rect stores edges, not sizes.
 */
#pragma once
// Points and rectangles in pixels, y down.

namespace htmlayout {

struct point {
    int x = 0, y = 0;
    bool operator==(const point&) const = default;
};

struct rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // Right and bottom are exclusive: 0 to 10 holds 9, not 10.
    bool contains(point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const rect&) const = default;
};

} // namespace htmlayout
