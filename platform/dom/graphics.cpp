/*
 * Draws on cairo image surfaces and turns their pixels into words, bytes or PNG. An image owns its
 * surface; a graphics opens a cairo context on it and keeps pen, fill, font and alignment in st_,
 * which reaches cairo only when something is drawn or measured. Shape calls build a path and end
 * in fill_and_stroke, which paints it and leaves the path empty; the path_* calls gather a path
 * until path_draw does the same. Transforms go straight to cairo, so saving and restoring has to
 * cover both states.
 */
#include "platform/dom/graphics.hpp"

#include "platform/sys/utf8.hpp"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace htmlayout {

namespace {

void set_source(cairo_t* cr, color c)
{
    // Transparency is turned into cairo's opacity: t = 0 gives alpha 1, t = 255 gives alpha 0.
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, (255 - c.t) / 255.0);
}

struct png_reader {
    std::string_view data;
    std::size_t pos = 0;
};

cairo_status_t read_png(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<png_reader*>(closure);
    // pos never passes the end, so the subtraction cannot wrap. A request for more than is left
    // fails as a whole.
    if (r->data.size() - r->pos < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data.data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Sizes below 1 become 1, so image(0, 5) is 1 by 5 and the stored size matches the surface.
image::image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))),
      width_(std::max(1, width)),
      height_(std::max(1, height))
{}

image::image(cairo_surface_t* s)
    : surface_(s), width_(cairo_image_surface_get_width(s)), height_(cairo_image_surface_get_height(s))
{}

image::~image()
{
    cairo_surface_destroy(surface_);
}

std::unique_ptr<image> image::load(std::string_view png)
{
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < sizeof signature || std::memcmp(png.data(), signature, sizeof signature) != 0)
        return nullptr;
    png_reader r{png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read_png, &r);
    // Cairo reports failure through an error surface, not null, and that surface must be destroyed
    // too.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return std::unique_ptr<image>(new image(s));
}

void image::clear(color c)
{
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces the pixels, alpha included; under the default OVER a transparent colour
    // would leave the old picture in place.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    set_source(cr, c);
    cairo_paint(cr);
    cairo_destroy(cr);
}

color image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return rgbt(0, 0, 0, 255);
    // Pending drawing must reach memory before the bytes are read.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::uint32_t px;
    std::memcpy(&px, data + y * stride + x * 4, 4);
    unsigned a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    // Undoes the premultiplication, rounding down: a = 128, r = 64 gives 64 * 255 / 128 = 127.
    // Alpha 0 is left out because it would divide by zero, 255 because it changes nothing.
    if (a && a != 255) { // premultiplied
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
    }
    return rgbt(r, g, b, 255 - a);
}

std::vector<std::uint32_t> image::argb() const
{
    cairo_surface_flush(surface_);
    auto const* data = cairo_image_surface_get_data(surface_);
    int const stride = cairo_image_surface_get_stride(surface_);
    bool const opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
    std::vector<std::uint32_t> words(std::size_t(width_) * std::size_t(height_));
    for (int y = 0; y < height_; ++y) {
        auto* row = &words[std::size_t(y) * std::size_t(width_)];
        // The surface's stride may be wider than width * 4, so rows are copied one at a time to
        // leave the words without gaps.
        std::memcpy(row, data + std::ptrdiff_t(y) * stride, std::size_t(width_) * 4);
        if (opaque) // the top byte means nothing there
            for (int x = 0; x < width_; ++x)
                row[x] |= 0xFF000000u;
    }
    return words;
}

std::vector<unsigned char> image::rgba() const
{
    return straight_rgba(argb());
}

std::vector<unsigned char> straight_rgba(std::span<const std::uint32_t> argb)
{
    std::vector<unsigned char> rgba(argb.size() * 4);
    unsigned char* o = rgba.data();
    for (std::uint32_t const v : argb) {
        unsigned const a = v >> 24;
        unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        if (a != 255) {
            // Adding a / 2 rounds to the nearest: a = 128, c = 64 gives (16320 + 64) / 128 = 128.
            // Alpha 0 yields 0 without dividing.
            auto part = [a](unsigned c) { return a ? (c * 255 + a / 2) / a : 0u; };
            r = part(r), g = part(g), b = part(b);
        }
        *o++ = static_cast<unsigned char>(r);
        *o++ = static_cast<unsigned char>(g);
        *o++ = static_cast<unsigned char>(b);
        *o++ = static_cast<unsigned char>(a);
    }
    return rgba;
}

std::string image::png() const
{
    auto const rgba = this->rgba();
    // The fastest compression.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(width_);
    img.height = png_uint_32(height_);
    img.format = PNG_FORMAT_RGBA;
    img.flags = PNG_IMAGE_FLAG_FAST;
    // The buffer starts at libpng's upper bound for this size; the write then sets size to the
    // bytes really used, and the string is cut to that.
    std::string out(PNG_IMAGE_PNG_SIZE_MAX(img), '\0');
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return {};
    }
    out.resize(size);
    return out;
}

graphics::graphics(image& target) : cr_(cairo_create(target.surface()))
{
    cairo_set_line_width(cr_, 1);
}

graphics::~graphics()
{
    cairo_destroy(cr_);
}

void graphics::save_state()
{
    // Cairo's stack keeps the transform and saved_ keeps st_, so the two are pushed and popped
    // together.
    cairo_save(cr_);
    saved_.push_back(st_);
}

void graphics::restore_state()
{
    // A restore without a matching save is ignored; passed on, it would put the cairo context into
    // a lasting error state.
    if (saved_.empty())
        return;
    cairo_restore(cr_);
    st_ = saved_.back();
    saved_.pop_back();
}

void graphics::line_width(double w)
{
    st_.line_width = w;
}
void graphics::line_color(color c)
{
    st_.line = c;
}
void graphics::fill_color(color c)
{
    st_.fill = true;
    st_.gradient = false;
    st_.fill_c = c;
}
void graphics::no_fill()
{
    st_.fill = false;
    st_.gradient = false;
}
void graphics::fill_linear_gradient(double x1, double y1, double x2, double y2, color c1, color c2)
{
    // Only stored here. The pattern is made when a shape is painted, so the end points follow the
    // transform in force then.
    st_.fill = true;
    st_.gradient = true;
    st_.gx1 = x1, st_.gy1 = y1, st_.gx2 = x2, st_.gy2 = y2;
    st_.g1 = c1, st_.g2 = c2;
}

void graphics::fill_and_stroke(bool fill, bool stroke)
{
    // Filling needs both the caller's request and a fill that is set, so after no_fill a rectangle
    // is outline only. It comes before the stroke, which is centred on the edge and would
    // otherwise be half covered.
    if (fill && st_.fill) {
        if (st_.gradient) {
            cairo_pattern_t* g = cairo_pattern_create_linear(st_.gx1, st_.gy1, st_.gx2, st_.gy2);
            auto stop = [&](double at, color c) {
                cairo_pattern_add_color_stop_rgba(g, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, (255 - c.t) / 255.0);
            };
            stop(0, st_.g1);
            stop(1, st_.g2);
            cairo_set_source(cr_, g);
            // The context holds its own reference by now, so this one is given up.
            cairo_pattern_destroy(g);
        } else {
            set_source(cr_, st_.fill_c);
        }
        // The preserve form keeps the path for the stroke below.
        cairo_fill_preserve(cr_);
    }
    if (stroke && st_.line_width > 0) {
        cairo_set_line_width(cr_, st_.line_width);
        set_source(cr_, st_.line);
        cairo_stroke_preserve(cr_);
    }
    // Neither painting step clears the path; left in place, it would become part of what later
    // path_* calls gather.
    cairo_new_path(cr_);
}

void graphics::line(double x1, double y1, double x2, double y2)
{
    cairo_new_path(cr_);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    fill_and_stroke(false, true);
}

void graphics::rectangle(double x1, double y1, double x2, double y2)
{
    cairo_new_path(cr_);
    // The arguments are two corners, while cairo takes a size: (10, 10, 30, 20) becomes 20 by 10.
    cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
    fill_and_stroke(true, true);
}

void graphics::rounded_rectangle(double x1, double y1, double x2, double y2, double r)
{
    // The radius is held between 0 and half the shorter side: a 20 by 10 box with r = 8 gets 5.
    r = std::max(0.0, std::min({r, (x2 - x1) / 2, (y2 - y1) / 2}));
    cairo_new_path(cr_);
    // Four quarter turns starting at the top right corner; cairo joins each arc to the one before
    // with a straight line, and these lines are the sides.
    cairo_arc(cr_, x2 - r, y1 + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x2 - r, y2 - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x1 + r, y2 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x1 + r, y1 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
    fill_and_stroke(true, true);
}

void graphics::ellipse(double cx, double cy, double rx, double ry)
{
    cairo_new_path(cr_);
    path_ellipse(cx, cy, rx, ry);
    fill_and_stroke(true, true);
}

void graphics::arc(double cx, double cy, double rx, double ry, double start, double sweep)
{
    if (rx <= 0 || ry <= 0)
        return;
    cairo_new_path(cr_);
    // A unit circle under a scale gives the ellipse. The scale is undone before stroking, or the
    // line would be stretched along with it.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    // cairo_arc raises an end angle below the start by full turns, so from 0 a sweep of -90
    // degrees would run 270 the other way; negative sweeps need the other call.
    if (sweep >= 0)
        cairo_arc(cr_, 0, 0, 1, start, start + sweep);
    else
        cairo_arc_negative(cr_, 0, 0, 1, start, start + sweep);
    cairo_restore(cr_);
    fill_and_stroke(false, true);
}

void graphics::path_begin()
{
    cairo_new_path(cr_);
}

void graphics::path_move_to(double x, double y, bool relative)
{
    // Cairo treats a relative step without a current point as an error, so the first point of a
    // path is taken as absolute.
    if (relative && cairo_has_current_point(cr_))
        cairo_rel_move_to(cr_, x, y);
    else
        cairo_move_to(cr_, x, y);
}

void graphics::path_line_to(double x, double y, bool relative)
{
    if (relative && cairo_has_current_point(cr_))
        cairo_rel_line_to(cr_, x, y);
    else
        cairo_line_to(cr_, x, y);
}

void graphics::path_bezier_curve_to(double x2, double y2, double x3, double y3, double x4, double y4, bool relative)
{
    // In the relative form all three points are offsets from the current point, not from one
    // another.
    if (relative && cairo_has_current_point(cr_))
        cairo_rel_curve_to(cr_, x2, y2, x3, y3, x4, y4);
    else
        cairo_curve_to(cr_, x2, y2, x3, y3, x4, y4);
}

void graphics::path_ellipse(double cx, double cy, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return;
    // Without a new sub-path, cairo_arc would draw a line from the current point to the ellipse.
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void graphics::path_close()
{
    cairo_close_path(cr_);
}

void graphics::path_draw(unsigned mode)
{
    fill_and_stroke(mode & DRAW_FILL, mode & DRAW_STROKE);
}

void graphics::rotate(double radians, double cx, double cy)
{
    // The last call acts on points first: they are moved so that the centre is the origin, turned,
    // then moved back.
    cairo_translate(cr_, cx, cy);
    cairo_rotate(cr_, radians);
    cairo_translate(cr_, -cx, -cy);
}

void graphics::translate(double dx, double dy)
{
    cairo_translate(cr_, dx, dy);
}

void graphics::font(const std::string& name, double size, bool bold, bool italic)
{
    st_.font_name = name;
    st_.font_size = size;
    st_.bold = bold;
    st_.italic = italic;
}

void graphics::set_font()
{
    cairo_select_font_face(cr_, st_.font_name.c_str(), st_.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           st_.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, st_.font_size);
}

void graphics::text_alignment(unsigned horizontal, unsigned vertical)
{
    st_.halign = horizontal;
    st_.valign = vertical;
}

double graphics::text_width(std::wstring_view t)
{
    set_font();
    std::string s = platform::sys::wide_to_utf8(t);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    // The advance, not the inked width, so spaces at the end count.
    return ext.x_advance;
}

void graphics::text(double x, double y, std::wstring_view t)
{
    set_font();
    std::string s = platform::sys::wide_to_utf8(t);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // With an advance of 40 and x = 100, the text starts at 100, 80 or 60 for start, centre and
    // end.
    if (st_.halign == ALIGN_CENTER)
        x -= ext.x_advance / 2;
    else if (st_.halign == ALIGN_END)
        x -= ext.x_advance;
    // y names the top of the line, its middle or its bottom.
    if (st_.valign == ALIGN_START)
        y += fe.ascent;
    else if (st_.valign == ALIGN_CENTER)
        y += (fe.ascent - fe.descent) / 2;
    else
        y -= fe.descent;
    // y is now the baseline, where cairo places text. With ascent 10 and descent 4, y = 50 has
    // become 60, 53 or 46 for top, middle and bottom.
    cairo_move_to(cr_, x, y);
    set_source(cr_, st_.fill ? st_.fill_c : st_.line);
    cairo_show_text(cr_, s.c_str());
    // cairo_show_text leaves a current point behind the text, from which a later relative step
    // would start.
    cairo_new_path(cr_);
}

void graphics::draw_image(const image& img, double x, double y)
{
    cairo_set_source_surface(cr_, img.surface(), x, y);
    cairo_paint(cr_);
}

void graphics::draw_image(const image& img, double x, double y, double w, double h)
{
    if (w <= 0 || h <= 0)
        return;
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // Stretches the whole picture to w by h: 50 pixels shown at w = 100 get a factor of 2.
    cairo_scale(cr_, w / img.width(), h / img.height());
    cairo_set_source_surface(cr_, img.surface(), 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void graphics::blit(const image& img, int x, int y, int src_x, int src_y, int w, int h, bool blend)
{
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    // The clip confines the paint; with SOURCE, an unclipped one would also wipe everything around
    // the picture.
    cairo_clip(cr_);
    if (!blend)
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    // Shifts the picture so that its pixel (src_x, src_y) lands on (x, y): with x = 10 and src_x =
    // 4 it starts at 6, which puts column 4 at 10.
    cairo_set_source_surface(cr_, img.surface(), x - src_x, y - src_y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

} // namespace htmlayout
