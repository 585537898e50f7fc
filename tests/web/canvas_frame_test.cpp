/*
 * Checks that canvas_frame compares each picture with the last one it accepted and answers with
 * the smallest box around the changed pixels, or with nothing. The frame keeps state, so the order
 * of take calls matters in each test. Pixels go in as premultiplied ARGB words and come out as
 * straight RGBA bytes.
 */
#include "platform/web/canvas_frame.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace canvas_frame_test {

namespace {

using platform::web::canvas_frame;
using platform::web::frame_area;

// A white picture with some pixels black.
std::vector<std::uint32_t> picture(int width, int height, const std::vector<std::pair<int, int>>& marked = {})
{
    // Rows follow one another without padding, so pixel (x, y) is at y * width + x.
    std::vector<std::uint32_t> argb(std::size_t(width) * std::size_t(height), 0xFFFFFFFF);
    for (auto [x, y] : marked)
        argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0xFF000000;
    return argb;
}

TEST(canvas_frame, only_what_differs_from_the_last_picture_goes)
{
    struct step {
        const char* what;
        int width, height;
        std::vector<std::pair<int, int>> marked;
        std::optional<frame_area> sent;
    };
    // Each step is compared with the one before it. Pixels (1,4) and (6,1) span columns 1 to 6 and
    // rows 1 to 4, giving the box {1, 1, 6, 4}. A pixel that turns white again counts as a change.
    const step steps[] = {
        {"the first picture goes whole", 8, 6, {}, frame_area{0, 0, 8, 6}},
        {"the same picture again sends nothing", 8, 6, {}, std::nullopt},
        {"one pixel", 8, 6, {{3, 2}}, frame_area{3, 2, 1, 1}},
        {"that pixel back", 8, 6, {}, frame_area{3, 2, 1, 1}},
        {"two pixels far apart: the box of both", 8, 6, {{1, 4}, {6, 1}}, frame_area{1, 1, 6, 4}},
        {"the corners", 8, 6, {{0, 0}, {7, 5}}, frame_area{0, 0, 8, 6}},
        {"a change on the last row alone", 8, 6, {{0, 0}, {7, 5}, {4, 5}}, frame_area{4, 5, 1, 1}},
        {"another size goes whole", 9, 6, {{0, 0}}, frame_area{0, 0, 9, 6}},
    };
    canvas_frame frame;
    for (const auto& s : steps)
        EXPECT_EQ(frame.take(s.width, s.height, picture(s.width, s.height, s.marked)), s.sent) << s.what;
}

TEST(canvas_frame, an_area_is_its_pixels_of_the_last_picture_in_straight_rgba)
{
    canvas_frame frame;
    // 3 x 2: opaque colours, one half-covered red, one uncovered.
    ASSERT_TRUE(frame.take(3, 2, {0xFF0A141E, 0xFF000000, 0x80400000, 0xFFFFFFFF, 0x00000000, 0xFF010203}));
    // The two right columns, row by row. 0x80400000 has alpha 128 and premultiplied red 64, so
    // straight red is 64 * 255 / 128 = 127.5, rounded to 128.
    const std::vector<unsigned char> right = {0, 0, 0, 255, 128, 0, 0, 128, 0, 0, 0, 0, 1, 2, 3, 255};
    EXPECT_EQ(frame.pixels({1, 0, 2, 2}), right);
    EXPECT_EQ(frame.pixels(frame.whole()).size(), 3u * 2u * 4u);
    // Past the right edge, past the bottom, a negative start and a width of zero all give no
    // bytes.
    for (frame_area outside :
         {frame_area{2, 0, 2, 1}, frame_area{0, 1, 1, 2}, frame_area{-1, 0, 1, 1}, frame_area{0, 0, 0, 1}})
        EXPECT_TRUE(frame.pixels(outside).empty());
}

TEST(canvas_frame, a_picture_of_the_wrong_length_is_refused_and_the_last_one_kept)
{
    canvas_frame frame;
    ASSERT_TRUE(frame.take(2, 2, picture(2, 2)));
    EXPECT_FALSE(frame.take(2, 2, std::vector<std::uint32_t>(3)));
    EXPECT_FALSE(frame.take(0, 2, {}));
    // Only the changed pixel goes, which shows that the refused pictures did not replace the
    // accepted one.
    EXPECT_EQ(frame.take(2, 2, picture(2, 2, {{1, 1}})), (frame_area{1, 1, 1, 1}));
}

} // namespace

} // namespace canvas_frame_test
