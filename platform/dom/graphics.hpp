/*
 * Pairs a pixel store with a drawing context: an image owns a cairo surface, and a graphics built
 * on it paints into that surface. Colours, fonts and alignment are set first and stay in force for
 * later drawing calls, until changed or restored. The results are read back from the image as
 * single pixels, words, bytes or PNG.
 */
#pragma once
// Off-screen pictures and drawing on them (cairo): what canvas behaviours paint with.

#include "platform/dom/geometry.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Declared here so that users of this header need not include cairo.h.
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace htmlayout {

// Colour: red, green, blue and transparency (0 opaque, 255 invisible).
struct color {
    std::uint8_t r = 0, g = 0, b = 0, t = 0;
    bool operator==(const color&) const = default;
};
// Values are cut to 8 bits, not clamped: 256 becomes 0.
inline color rgbt(unsigned r, unsigned g, unsigned b, unsigned t = 0)
{
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(t)};
}

class image {
public:
    image(int width, int height);
    ~image();
    // A copy would destroy the same surface a second time.
    image(const image&) = delete;
    image& operator=(const image&) = delete;

    // Decodes PNG bytes; null when they are no PNG.
    static std::unique_ptr<image> load(std::string_view png);

    int width() const { return width_; }
    int height() const { return height_; }
    // The default makes the whole picture transparent.
    void clear(color c = rgbt(0, 0, 0, 255));
    color pixel(int x, int y) const;
    // The pixels as premultiplied ARGB words (alpha in the top byte), row by row.
    std::vector<std::uint32_t> argb() const;
    // Straight (not premultiplied) RGBA bytes, row by row.
    std::vector<unsigned char> rgba() const;
    // Empty when encoding fails.
    std::string png() const;
    cairo_surface_t* surface() const { return surface_; }

private:
    // Takes over the caller's reference to the surface, which the destructor gives up.
    explicit image(cairo_surface_t* s);
    cairo_surface_t* surface_;
    int width_, height_;
};

// Straight RGBA bytes of premultiplied ARGB words.
std::vector<unsigned char> straight_rgba(std::span<const std::uint32_t> argb);

enum text_align { ALIGN_START = 0, ALIGN_CENTER = 1, ALIGN_END = 2 };
// These are bits: path_draw tests each one, and 3 sets both.
enum draw_path_mode { DRAW_STROKE = 1, DRAW_FILL = 2, DRAW_FILL_AND_STROKE = 3 };

class graphics {
public:
    explicit graphics(image& target);
    ~graphics();
    graphics(const graphics&) = delete;
    graphics& operator=(const graphics&) = delete;

    void save_state();
    // Calls nest; each brings back the latest saved settings and transform.
    void restore_state();

    void line_width(double w); // 0: no outline
    void line_color(color c);
    void fill_color(color c);
    void no_fill();
    void fill_linear_gradient(double x1, double y1, double x2, double y2, color c1, color c2);

    void line(double x1, double y1, double x2, double y2);
    void rectangle(double x1, double y1, double x2, double y2);
    void rounded_rectangle(double x1, double y1, double x2, double y2, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    // Angles are in radians from the positive x axis; with y down, a positive sweep runs
    // clockwise. Only the outline is drawn.
    void arc(double cx, double cy, double rx, double ry, double start, double sweep);

    void path_begin();
    void path_move_to(double x, double y, bool relative = false);
    void path_line_to(double x, double y, bool relative = false);
    void path_bezier_curve_to(double x2, double y2, double x3, double y3, double x4, double y4, bool relative = false);
    void path_ellipse(double cx, double cy, double rx, double ry);
    void path_close();
    void path_draw(unsigned mode);

    // Adds to the current transform, so two turns add up until restore_state brings back the
    // earlier one.
    void rotate(double radians, double cx = 0, double cy = 0);
    void translate(double dx, double dy);

    void font(const std::string& name, double size, bool bold = false, bool italic = false);
    void text_alignment(unsigned horizontal, unsigned vertical);
    // What x and y name, such as the left end or the middle, depends on text_alignment.
    void text(double x, double y, std::wstring_view t);
    double text_width(std::wstring_view t);

    void draw_image(const image& img, double x, double y);
    void draw_image(const image& img, double x, double y, double w, double h);
    // Without blend the source pixels replace the target's, alpha included.
    void blit(const image& img, int x, int y, int src_x, int src_y, int w, int h, bool blend = true);

private:
    void fill_and_stroke(bool fill, bool stroke);
    void set_font();

    cairo_t* cr_;
    // The settings that save_state copies as a whole; a new one belongs here to be restored with
    // the rest.
    struct state {
        double line_width = 1;
        color line = rgbt(0, 0, 0);
        bool fill = false;
        color fill_c = rgbt(255, 255, 255);
        bool gradient = false;
        double gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;
        color g1, g2;
        std::string font_name = "sans-serif";
        double font_size = 12;
        bool bold = false, italic = false;
        unsigned halign = ALIGN_START, valign = ALIGN_START;
    };
    state st_;
    // Holds one entry for each cairo_save made by save_state and not yet restored.
    std::vector<state> saved_;
};

} // namespace htmlayout
