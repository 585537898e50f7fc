#include "widgets/msch_symbols.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace kit {

namespace hl = ::htmlayout;

namespace {

char const* const symbol_font = "Courier New";

int hex_digit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

colorref bytes_color(std::array<unsigned, 4> const& b)
{
    return colorref(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
}

// "#" and n fields of width hex digits each; a field that does not read ends the reading.
colorref hex_color(std::wstring_view digits, unsigned n, unsigned width)
{
    std::array<unsigned, 4> b{};
    for (unsigned i = 0; i < n; ++i) {
        unsigned v = 0, read = 0;
        for (; read < width; ++read) {
            int const d = hex_digit(digits[i * width + read]);
            if (d < 0)
                break;
            v = v * 16 + unsigned(d);
        }
        if (read == 0)
            break;
        b[i] = width == 1 ? v << 4 : v;
        if (read < width)
            break;
    }
    return bytes_color(b);
}

// "r, g, b[, a]": leading blanks, then digits; a part ending in "%" is a share of 255.
colorref rgb_color(std::wstring_view args)
{
    std::array<unsigned, 4> b{};
    for (unsigned i = 0; i < 4 && !args.empty(); ++i) {
        std::size_t const comma = args.find(L',');
        std::wstring_view part = args.substr(0, comma);
        args = comma == std::wstring_view::npos ? std::wstring_view() : args.substr(comma + 1);
        std::size_t p = part.find_first_not_of(L" \t");
        unsigned long v = 0;
        for (; p < part.size() && part[p] >= L'0' && part[p] <= L'9'; ++p)
            v = std::min(v * 10 + unsigned(part[p] - L'0'), 100000ul);
        if (!part.empty() && part.back() == L'%')
            v = v * 255 / 100;
        b[i] = unsigned(std::min(v, 255ul));
    }
    return bytes_color(b);
}

} // namespace

hl::color to_color(colorref c)
{
    return hl::rgbt(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, (c >> 24) & 0xFF);
}

std::wstring color_text(colorref c)
{
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02x%02x%02x", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF), unsigned((c >> 16) & 0xFF));
    return text;
}

colorref parse_color(std::wstring_view text, colorref fallback)
{
    if (text.empty())
        return fallback;
    if (text.front() == L'#') {
        std::wstring_view const digits = text.substr(1);
        switch (text.size()) {
        case 4: return hex_color(digits, 3, 1);
        case 5: return hex_color(digits, 4, 1);
        case 7: return hex_color(digits, 3, 2);
        case 9: return hex_color(digits, 4, 2);
        default: return fallback;
        }
    }
    if (text.size() >= 5 && text.starts_with(L"rgb(") && text.back() == L')')
        return rgb_color(text.substr(4, text.size() - 5));
    return fallback;
}

namespace {

// The circle of radius r at the box's top-left corner, which it sets: in the colour, filled with
// the back colour unless transparent. Its centre.
std::pair<double, double> circle_symbol(symbol_drawing const& d, double r)
{
    d.box.right = d.box.left + int(std::lround(2 * r));
    d.box.bottom = d.box.top + int(std::lround(2 * r));
    double const cx = d.box.left + r, cy = d.box.top + r;
    d.g.line_width(1);
    d.g.line_color(to_color(d.color));
    if (d.transparent)
        d.g.no_fill();
    else
        d.g.fill_color(to_color(d.back));
    d.g.ellipse(cx, cy, r, r);
    return {cx, cy};
}

} // namespace

void draw_pump_symbol(symbol_drawing const& d, double r)
{
    auto const [cx, cy] = circle_symbol(d, r);
    d.g.fill_color(to_color(d.color));
    d.g.font(symbol_font, r);
    d.g.text_alignment(hl::ALIGN_CENTER, hl::ALIGN_CENTER);
    d.g.text(cx, cy, d.text);
    if (!d.transparent)
        d.g.fill_color(to_color(d.back));
    d.g.rotate(int(d.dir) * std::numbers::pi / 2, cx, cy);
    double const k = std::sqrt(3.0) / 2 * r / 3;
    d.g.path_begin();
    d.g.path_move_to(cx, d.box.top);
    d.g.path_line_to(-r / 6, k, true);
    d.g.path_line_to(r / 3, 0, true);
    d.g.path_line_to(-r / 6, -k, true);
    d.g.path_close();
    d.g.path_draw(hl::DRAW_FILL_AND_STROKE);
}

void draw_indicator_symbol(symbol_drawing const& d, double r, double text_size)
{
    auto const [cx, cy] = circle_symbol(d, r);
    if (d.text.empty())
        return;
    d.g.fill_color(to_color(d.color));
    d.g.font(symbol_font, text_size);
    d.g.text_alignment(hl::ALIGN_CENTER, hl::ALIGN_CENTER);
    d.g.text(cx, cy, std::wstring_view(d.text).substr(0, 1));
}

void draw_valve_symbol(symbol_drawing const& d, msch_box size, bool square, bool inverse, msch_symbols const& s)
{
    double const W = size.width, H = size.height;
    bool const lying = d.dir == 1 || d.dir == 3;
    d.box.right = d.box.left + int(lying ? size.height : size.width);
    d.box.bottom = d.box.top + int(lying ? size.width : size.height);
    double const a = double(size.width / 3), t = 0.3 * H, c = t / 2, L = H - c - 2 * a;
    double const left = d.box.left, top = d.box.top, right = d.box.right, bottom = d.box.bottom;
    double cx = (left + right) / 2, cy = (top + bottom) / 2;
    if (s.whole_centres)
        cx = double((d.box.left + d.box.right) / 2), cy = double((d.box.top + d.box.bottom) / 2);
    d.g.save_state();
    if (d.dir >= 2)
        d.g.rotate(std::numbers::pi, cx, cy);
    d.g.line_width(1);
    d.g.line_color(to_color(d.color));
    // The drive keeps the fill the element's drawing started with.
    if (square) {
        if (lying)
            d.g.rectangle(right - 2 * a, cy - a, right, cy + a);
        else
            d.g.rectangle(cx - a, top, cx + a, top + 2 * a);
    } else if (lying) {
        d.g.ellipse(right - a, cy, a, a);
    } else {
        d.g.ellipse(cx, top + a, a, a);
    }
    d.g.fill_color(to_color(d.back));
    d.g.path_begin();
    if (lying) {
        d.g.path_move_to(left, top);
        for (auto [x, y] : {std::pair{t, 0.0}, {-t, W}, {t, 0.0}, {-t, -W}})
            d.g.path_line_to(x, y, true);
    } else {
        d.g.path_move_to(left, bottom);
        for (auto [x, y] : {std::pair{0.0, -t}, {W, t}, {0.0, -t}, {-W, t}})
            d.g.path_line_to(x, y, true);
    }
    d.g.path_close();
    d.g.path_draw(s.body_mode);
    // The stem, and its mark pointing at the drive, or at the body when inverse.
    d.g.path_begin();
    double const m = inverse ? L / 2 : -L / 2;
    if (lying) {
        d.g.path_move_to(left + c, cy);
        d.g.path_line_to(L, 0, true);
        if (inverse)
            d.g.path_move_to(-L, 0, true);
        d.g.path_line_to(m, 2, true);
        d.g.path_line_to(0, -4, true);
        d.g.path_line_to(-m, 2, true);
    } else {
        d.g.path_move_to(cx, bottom - c);
        d.g.path_line_to(0, -L, true);
        if (inverse)
            d.g.path_move_to(0, L, true);
        d.g.path_line_to(2, -m, true);
        d.g.path_line_to(-4, 0, true);
        d.g.path_line_to(2, m, true);
    }
    d.g.path_close();
    d.g.path_draw(s.body_mode);
    d.g.restore_state();
    double tx = cx, ty = top + a;
    switch (d.dir) {
    case 1: tx = right - a, ty = cy; break;
    case 2: ty = bottom - a; break;
    case 3: tx = cx - a, ty = cy; break;
    default: break;
    }
    d.g.line_color(to_color(d.color));
    d.g.fill_color(to_color(d.color));
    d.g.font(symbol_font, 2 * a);
    d.g.text_alignment(hl::ALIGN_CENTER, hl::ALIGN_CENTER);
    d.g.text(tx, ty, d.text.empty() ? std::wstring_view(L" ") : std::wstring_view(d.text).substr(0, 1));
}

void draw_contact_symbol(hl::graphics& g, int x0, int y0, bool closed, contact_geometry const& c)
{
    g.path_begin();
    if (closed) {
        g.path_move_to(x0 + c.left_x, y0 + c.closed_y);
        g.path_line_to(15, 0, true);
        g.path_line_to(0, c.closed_drop, true);
        g.path_move_to(x0 + c.right_x, y0 + c.closed_y);
        g.path_line_to(-10, 0, true);
        g.path_line_to(-35, c.closed_blade, true);
    } else {
        g.path_move_to(x0 + c.left_x, y0 + c.open_y);
        g.path_line_to(15, 0, true);
        g.path_line_to(0, -5, true);
        g.path_move_to(x0 + c.right_x, y0 + c.open_y);
        g.path_line_to(-10, 0, true);
        g.path_line_to(-30, -12, true);
    }
    g.path_draw(hl::DRAW_STROKE);
}

void draw_load_symbol(hl::graphics& g, load_kind k, int x0, int y0, load_geometry const& l)
{
    auto from = [&](double x, double y) { g.path_move_to(x, y); };
    auto by = [&](double dx, double dy) { g.path_line_to(dx, dy, true); };
    g.path_begin();
    switch (k) {
    case load_kind::relay: {
        from(x0 + l.relay.x, y0 + l.relay.y);
        by(0, 16), by(56, -16), by(0, 16), by(-56, -16);
        break;
    }
    case load_kind::horn: {
        double const x = x0 + l.horn.x, y = y0 + l.horn.y;
        from(x, y), by(8, 0);
        from(x, y + l.horn_gap), by(8, 0);
        from(x + 8, y - 4), by(18, 0), by(0, 16), by(-18, 0), by(0, -16);
        from(x + 26, y + 1), by(14, -5), by(0, 16), by(-14, -5);
        break;
    }
    case load_kind::lamp:
        g.path_ellipse(x0, y0, 13, 13);
        from(x0 - 24, y0), by(11, 0);
        from(x0 + 13, y0), by(11, 0);
        from(x0 - 10, y0 - 10), by(20, 20);
        from(x0 + 10, y0 - 10), by(-20, 20);
        break;
    case load_kind::none: return;
    }
    g.path_draw(hl::DRAW_STROKE);
}

void draw_start_symbol(hl::graphics& g, canvas_box const& box, int x0, int y0, colorref color)
{
    g.line_width(0);
    g.fill_color(to_color(0xFFFFFF));
    g.rectangle(box.left, box.top, box.right, box.bottom);
    g.line_width(1);
    g.fill_color(to_color(0x008000));
    g.font("Courier New", 16);
    // The text stands on its point.
    g.text_alignment(hl::ALIGN_START, hl::ALIGN_END);
    g.text(x0 - 20, y0 + 5, L"ПУСК");
    g.line_width(3);
    g.line_color(to_color(color));
    g.no_fill();
    g.rectangle(x0 - 23, y0 - 10, x0 + 23, y0 + 10);
}

void draw_bar_fill(hl::graphics& g, canvas_box const& b, unsigned dir, colorref color)
{
    canvas_box f = b;
    int const qw = int((f.right - f.left) * 0.25 + 0.5), qh = int((f.bottom - f.top) * 0.25 + 0.5);
    switch (dir) {
    case 0: f.top += qh; break;
    case 1: f.right -= qw; break;
    case 2: f.bottom -= qh; break;
    default: f.left += qw; break;
    }
    g.line_width(0);
    g.fill_color(to_color(color));
    g.rectangle(f.left, f.top, f.right, f.bottom);
}

void draw_stream_strips(hl::graphics& g, canvas_box const& box, unsigned dir, colorref color, colorref back,
                        bool transparent)
{
    canvas_box const b{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                       std::max(box.top, box.bottom)};
    bool const across = dir == 1 || dir == 3;
    int const end = across ? b.right : b.bottom;
    g.line_width(0);
    for (int k = 0, at = across ? b.left : b.top; at < end; ++k, at += 3) {
        bool const lit = k % 3 == 0;
        if (!lit && transparent)
            continue;
        g.fill_color(to_color(lit ? color : back));
        int const to = std::min(at + 3, end);
        if (across)
            g.rectangle(at, b.top, to, b.bottom);
        else
            g.rectangle(b.left, at, b.right, to);
    }
}

void draw_trend_sample(hl::graphics& g, canvas_box const& b, colorref color, msch_symbols const& s)
{
    int const wi = b.right - b.left, hi = b.bottom - b.top;
    double const w = wi, h = hi;
    double const sx = s.whole_trend_grid ? double(wi / 8) : w / 8, sy = s.whole_trend_grid ? double(hi / 5) : h / 5;
    double const mx = s.whole_trend_grid ? double(wi / 2) : w / 2, my = s.whole_trend_grid ? double(hi / 2) : h / 2;
    g.save_state();
    g.translate(b.left, b.top);
    g.line_width(0.4);
    g.line_color(hl::rgbt(0, 0, 0));
    g.line(mx, 0, mx, h);
    g.line(0, my, w, my);
    auto curve = [&](hl::color c, std::initializer_list<std::pair<int, int>> points) {
        g.line_width(1.7);
        g.line_color(c);
        g.no_fill();
        g.path_begin();
        bool first = true;
        for (auto [x, y] : points) {
            if (first)
                g.path_move_to(x * sx, y * sy);
            else
                g.path_line_to(x * sx, y * sy);
            first = false;
        }
        g.path_draw(hl::DRAW_STROKE);
    };
    curve(hl::rgbt(255, 0, 0), {{1, 1}, {3, 4}, {4, 2}, {5, 3}, {7, 1}});
    curve(hl::rgbt(0, 0, 255), {{1, 4}, {3, 2}, {4, 3}, {7, 2}});
    g.restore_state();
    g.line_width(2);
    g.line_color(to_color(color));
    g.no_fill();
    g.rectangle(b.left, b.top, b.right, b.bottom);
}

} // namespace kit
