#include "widgets/msch_drawers.hpp"

#include "model/channel.hpp"
#include "model/control_device.hpp"
#include "model/mimic_geometry.hpp"
#include "platform/dom/graphics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <numbers>
#include <string_view>

namespace kit {

namespace hl = ::htmlayout;
using K = msch_element_definition;

namespace {

char const* const FONT = "Courier New";
constexpr double PI = std::numbers::pi;

unsigned cell_height(unsigned font)
{
    msch_cell c{};
    return msch_font_cell(font, c) ? c.height : 8;
}

int center_x(canvas_box const& b)
{
    return (b.left + b.right) / 2;
}
int center_y(canvas_box const& b)
{
    return (b.top + b.bottom) / 2;
}

void text_at(hl::graphics& g, double size, unsigned ha, unsigned va, double x, double y, std::wstring_view t)
{
    g.font(FONT, size);
    g.text_alignment(ha, va);
    g.text(x, y, t);
}

// Colour, fill and transparency of the element's background.
struct back_colors {
    colorref color, back;
    bool transparent;
};

back_colors back_of(msch_element const& e)
{
    switch (e.type().value()) {
    case K::banner: {
        msch_banner_item const& b = e.bitems()[e.state_counter() % MSCH_BANNER_STATES];
        return {b.color, b.back_color, b.is_transparent};
    }
    case K::cyclestage:
    case K::command: return {e.bitems()[0].color, e.bitems()[0].back_color, e.transparent()};
    default: return {e.color(), e.back(), e.transparent()};
    }
}

void set_box(element_drawing& d, int w, int h)
{
    d.box.right = d.box.left + w;
    d.box.bottom = d.box.top + h;
}

bool is_output(int chan)
{
    return chan >= channel::FIRST_OUT && chan < channel::FIRST_REG;
}

void draw_number_value(element_drawing& d, bool status)
{
    msch_element const& e = d.e;
    msch_box const fs = d.dev ? e.firm_size(*d.dev) : msch_box{30, 16};
    bool const large = e.size_mode().value() == msch_status_size_mode::large;
    set_box(d, status ? 136 : int(fs.width) + 6, status ? (large ? 70 : 50) : int(fs.height) + 6);
    draw_background(d);
    std::wstring t = d.canvas.sample_value_text(e);
    if (status)
        t = t.substr(0, 7);
    d.g.line_width(0.5);
    d.g.line_color(to_color(e.color()));
    d.g.fill_color(to_color(e.color()));
    double const size = status ? (large ? 18 : 14) : double(fs.height) - (e.font() == 3 ? 2 : 0);
    d.g.font(FONT, size);
    d.g.text_alignment(hl::ALIGN_START, hl::ALIGN_START);
    double const w = d.g.text_width(t);
    d.g.text(center_x(d.box) - w / 2, center_y(d.box) - (status ? 0 : 5), t);
}

void draw_contact_value(element_drawing& d, bool status, bool closed)
{
    bool const large = d.e.size_mode().value() == msch_status_size_mode::large;
    set_box(d, status ? 136 : 102, status ? (large ? 70 : 50) : 30);
    draw_background(d);
    int const x0 = center_x(d.box) - (status ? 20 : 0), y0 = center_y(d.box) + (status ? 10 : 0);
    d.g.line_width(2);
    d.g.line_color(to_color(d.e.color()));
    d.g.path_begin();
    if (closed) {
        d.g.path_move_to(x0 - 25, y0);
        d.g.path_line_to(15, 0, true);
        d.g.path_line_to(0, 7, true);
        d.g.path_move_to(x0 + 33, y0);
        d.g.path_line_to(-10, 0, true);
        d.g.path_line_to(-35, 5, true);
    } else {
        d.g.path_move_to(x0 - 25, y0 + 5);
        d.g.path_line_to(15, 0, true);
        d.g.path_line_to(0, -5, true);
        d.g.path_move_to(x0 + 33, y0 + 5);
        d.g.path_line_to(-10, 0, true);
        d.g.path_line_to(-30, -12, true);
    }
    d.g.path_draw(hl::DRAW_STROKE);
}

void draw_output_value(element_drawing& d, bool status, int out)
{
    msch_element const& e = d.e;
    bool const large = e.size_mode().value() == msch_status_size_mode::large;
    bool const inverted = out >= 0 && d.dev && d.dev->out_invers(unsigned(out));
    set_box(d, status ? 136 : 74, status ? (large ? 70 : 50) : 30);
    draw_background(d, inverted && !status);
    int const x0 = center_x(d.box) - (status ? 25 : 0), y0 = center_y(d.box);
    if (status && !(e.transparent() && !inverted)) {
        d.g.line_width(0);
        d.g.fill_color(to_color(inverted ? e.color() : e.back()));
        d.g.rectangle(x0 - 32, y0 - 15, x0 + 28, y0 + 15);
    }
    d.g.line_width(2);
    d.g.line_color(to_color(inverted ? e.back() : e.color()));
    d.g.path_begin();
    d.g.path_move_to(x0 - 30, y0 - 8);
    d.g.path_line_to(0, 16, true);
    d.g.path_line_to(56, -16, true);
    d.g.path_line_to(0, 16, true);
    d.g.path_line_to(-56, -16, true);
    d.g.path_draw(hl::DRAW_STROKE);
}

// The value and status pictures by channel; false when only the background was drawn.
bool draw_by_channel(element_drawing& d, bool status)
{
    int const chan = int(d.e.chan());
    control_device const* dev = d.dev;
    if (!dev) {
        draw_background(d);
        return false;
    }
    if (chan >= 0 && chan < channel::FIRST_CALC) {
        if (dev->is_dsc_input(chan))
            draw_contact_value(d, status, false);
        else
            draw_number_value(d, status);
        return true;
    }
    if (chan < channel::FIRST_EXTRN) {
        draw_number_value(d, status);
        return true;
    }
    if (chan < channel::FIRST_OUT) {
        if (dev->extern_type(chan) == 0)
            draw_number_value(d, status);
        else if (dev->is_ext_out(chan))
            draw_output_value(d, status, -1);
        else
            draw_contact_value(d, status, false);
        return true;
    }
    if (is_output(chan)) {
        draw_output_value(d, status, chan - channel::FIRST_OUT);
        return true;
    }
    if (!status && (chan == channel::FIRST_REG || chan == channel::FIRST_REG + 1)) {
        draw_number_value(d, false);
        return true;
    }
    draw_background(d);
    return false;
}

void circle_icon(element_drawing& d, double r)
{
    double const cx = d.box.left + r, cy = d.box.top + r;
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    if (d.e.transparent())
        d.g.no_fill();
    else
        d.g.fill_color(to_color(d.e.back()));
    d.g.ellipse(cx, cy, r, r);
}

void draw_sensor(element_drawing& d)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : msch_box{17, 17};
    double const r = fs.height / 2.0;
    set_box(d, int(std::lround(2 * r)), int(std::lround(2 * r)));
    circle_icon(d, r);
    if (!d.e.text().empty()) {
        d.g.fill_color(to_color(d.e.color()));
        text_at(d.g, cell_height(d.e.font() ? 1 : 0), hl::ALIGN_CENTER, hl::ALIGN_CENTER, d.box.left + r, d.box.top + r,
                std::wstring_view(d.e.text()).substr(0, 1));
    }
}

void draw_pump(element_drawing& d)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : msch_box{33, 33};
    draw_pump_symbol({d.g, d.box, d.e.color(), d.e.back(), d.e.transparent(), d.e.text(), unsigned(d.e.dir().value())},
                     fs.height / 2.0);
}

void draw_valve(element_drawing& d, bool regulator)
{
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : msch_box{23, 29};
    double const W = fs.width, H = fs.height;
    unsigned const dir = unsigned(d.e.dir().value());
    bool const lying = dir == 1 || dir == 3;
    set_box(d, int(lying ? H : W), int(lying ? W : H));
    double const a = double(unsigned(W) / 3), t = 0.3 * H, L = H - 0.15 * H - 2 * a;
    int const cx = center_x(d.box), cy = center_y(d.box);
    double const left = d.box.left, top = d.box.top, right = d.box.right, bottom = d.box.bottom;
    d.g.save_state();
    if (dir >= 2)
        d.g.rotate(PI, cx, cy);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    if (regulator) {
        if (lying)
            d.g.rectangle(right - 2 * a, cy - a, right, cy + a);
        else
            d.g.rectangle(cx - a, top, cx + a, top + 2 * a);
    } else if (lying)
        d.g.ellipse(right - a, cy, a, a);
    else
        d.g.ellipse(cx, top + a, a, a);
    d.g.fill_color(to_color(d.e.back()));
    d.g.path_begin();
    if (lying) {
        d.g.path_move_to(left, top);
        d.g.path_line_to(t, 0, true), d.g.path_line_to(-t, W, true);
        d.g.path_line_to(t, 0, true), d.g.path_line_to(-t, -W, true);
    } else {
        d.g.path_move_to(left, bottom);
        d.g.path_line_to(0, -t, true), d.g.path_line_to(W, t, true);
        d.g.path_line_to(0, -t, true), d.g.path_line_to(-W, t, true);
    }
    d.g.path_draw(hl::DRAW_FILL);
    bool const inv = d.e.invers().value() != msch_invers_definition::normal;
    d.g.path_begin();
    if (lying) {
        d.g.path_move_to(left + 0.15 * H, cy);
        d.g.path_line_to(L, 0, true);
        if (inv) {
            d.g.path_move_to(-L, 0, true);
            d.g.path_line_to(L / 2, 2, true), d.g.path_line_to(0, -4, true), d.g.path_line_to(-L / 2, 2, true);
        } else {
            d.g.path_line_to(-L / 2, 2, true), d.g.path_line_to(0, -4, true), d.g.path_line_to(L / 2, 2, true);
        }
    } else {
        d.g.path_move_to(cx, bottom - 0.15 * H);
        d.g.path_line_to(0, -L, true);
        if (inv) {
            d.g.path_move_to(0, L, true);
            d.g.path_line_to(2, -L / 2, true), d.g.path_line_to(-4, 0, true), d.g.path_line_to(2, L / 2, true);
        } else {
            d.g.path_line_to(2, L / 2, true), d.g.path_line_to(-4, 0, true), d.g.path_line_to(2, -L / 2, true);
        }
    }
    d.g.path_close();
    d.g.path_draw(hl::DRAW_FILL);
    d.g.restore_state();
    if (d.e.text().empty())
        return;
    d.g.fill_color(to_color(d.e.color()));
    double const x = dir == 0 || dir == 2 ? cx : dir == 1 ? right - a : left + a;
    double const y = dir == 1 || dir == 3 ? cy : dir == 0 ? top + a : bottom - a;
    text_at(d.g, 2 * a, hl::ALIGN_CENTER, hl::ALIGN_CENTER, x, y, std::wstring_view(d.e.text()).substr(0, 1));
}

void draw_fan(element_drawing& d)
{
    msch_banner_item const& item = d.e.bitems()[d.e.state_counter() % MSCH_FAN_STATES];
    double const r = d.e.width() / 2.0, cx = d.box.left + r, cy = d.box.top + r;
    if (!d.e.transparent()) {
        d.g.line_width(1);
        d.g.line_color(to_color(item.color));
        d.g.fill_color(to_color(item.back_color));
        d.g.ellipse(cx, cy, r - 1, r - 1);
    }
    d.g.line_color(to_color(item.color));
    d.g.no_fill();
    d.g.line_width(2);
    d.g.path_begin();
    double const hub = d.e.font() == 0 ? 2 : 4;
    d.g.path_ellipse(cx, cy, hub, hub);
    d.g.path_ellipse(cx, cy, r - 1, r - 1);
    d.g.path_draw(hl::DRAW_STROKE);
    // Three blades in a 480-unit grid, y upwards.
    double const s = d.e.font() == 0 ? 1.0 / 15 : 1.0 / 10, n = d.e.font() == 0 ? 32 : 48;
    struct pt {
        double x, y;
    };
    pt const starts[3] = {{186, 414}, {99, 231}, {302, 191}};
    pt const turns[3][2] = {{{60, -40}, {-60, -120}}, {{40, 60}, {140, 20}}, {{-80, 20}, {-60, 140}}};
    for (unsigned b = 0; b < 3; ++b) {
        d.g.path_begin();
        d.g.path_move_to(d.box.left + starts[b].x * s, d.box.top + n - starts[b].y * s);
        for (pt const& t : turns[b])
            d.g.path_bezier_curve_to(t.x * s / 2, -t.y * s / 2, t.x * s, -t.y * s, t.x * s, -t.y * s, true);
        d.g.path_close();
        d.g.path_draw(hl::DRAW_FILL_AND_STROKE);
    }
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

colorref parse_color(std::wstring const& text)
{
    std::wstring_view t = text;
    if (!t.empty() && t.front() == L'#')
        t.remove_prefix(1);
    if (t.size() != 6 || t.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring_view::npos)
        return 0;
    unsigned long const rgb = std::wcstoul(std::wstring(t).c_str(), nullptr, 16);
    return colorref(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

void show_color(hl::element cell, colorref c)
{
    if (!cell)
        return;
    std::wstring const text = color_text(c);
    cell.set_attribute("value", text);
    cell.set_html("<img style=\"background-color: " + std::string(text.begin(), text.end()) + "\">",
                  hl::SIH_REPLACE_CONTENT);
}

colorref cell_color(hl::element const& cell)
{
    return parse_color(cell.get_attribute("value"));
}

void draw_pump_symbol(symbol_drawing const& d, double r)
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
    d.g.fill_color(to_color(d.color));
    text_at(d.g, r, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy, d.text);
    if (!d.transparent)
        d.g.fill_color(to_color(d.back));
    d.g.rotate(int(d.dir) * PI / 2, cx, cy);
    double const k = std::sqrt(3.0) / 2 * r / 3;
    d.g.path_begin();
    d.g.path_move_to(cx, d.box.top);
    d.g.path_line_to(-r / 6, k, true);
    d.g.path_line_to(r / 3, 0, true);
    d.g.path_line_to(-r / 6, -k, true);
    d.g.path_close();
    d.g.path_draw(hl::DRAW_FILL_AND_STROKE);
}

void draw_background(element_drawing& d, bool use_color)
{
    back_colors const b = back_of(d.e);
    if (b.transparent)
        return;
    hl::color const c = to_color(use_color ? b.color : b.back);
    d.g.line_width(1);
    d.g.fill_color(c);
    d.g.line_color(c);
    d.g.rectangle(d.box.left + 0.5, d.box.top + 0.5, d.box.right - 0.5, d.box.bottom - 0.5);
}

void draw_value(element_drawing& d)
{
    draw_by_channel(d, false);
}

void draw_status(element_drawing& d)
{
    if (!draw_by_channel(d, true))
        return;
    if (d.dev)
        text_at(d.g, 10, hl::ALIGN_START, hl::ALIGN_START, d.box.left + 5, d.box.top + 5,
                d.dev->channel_name(int(d.e.chan())));
}

void draw_icon(element_drawing& d)
{
    int const chan = int(d.e.chan());
    bool const out = is_output(chan) || (d.dev && d.dev->is_ext_out(chan));
    if (out) {
        switch (d.e.icon().value()) {
        case msch_icon_definition::pump: draw_pump(d); break;
        case msch_icon_definition::valve: draw_valve(d, false); break;
        case msch_icon_definition::fan: draw_fan(d); break;
        default: break;
        }
    } else if (chan == channel::FIRST_REG || chan == channel::FIRST_REG + 1) {
        draw_valve(d, true);
    } else {
        draw_sensor(d);
    }
}

void draw_banner(element_drawing& d)
{
    msch_banner_item const& item = d.e.bitems()[d.e.state_counter() % MSCH_BANNER_STATES];
    std::wstring const t1 = item.text1.substr(0, MSCH_BANNER_LEN), t2 = item.text2.substr(0, MSCH_BANNER_LEN);
    draw_background(d);
    d.g.line_width(1);
    d.g.line_color(to_color(item.color));
    d.g.fill_color(to_color(item.color));
    double const h = cell_height(item.font);
    int const cx = center_x(d.box), cy = center_y(d.box);
    if (!t1.empty() && !t2.empty()) {
        text_at(d.g, h, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy - (h / 2 - 2), t1);
        text_at(d.g, h, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy + h / 2 + 2, t2);
    } else if (!t1.empty() || !t2.empty()) {
        text_at(d.g, h, hl::ALIGN_CENTER, hl::ALIGN_CENTER, cx, cy, t1.empty() ? t2 : t1);
    }
}

void draw_bar(element_drawing& d)
{
    draw_background(d);
    canvas_box b = d.box;
    int const w = b.right - b.left, h = b.bottom - b.top;
    switch (d.e.dir().value()) {
    case msch_dir_definition::up: b.top += int(std::lround(h / 4.0)); break;
    case msch_dir_definition::right: b.right -= int(std::lround(w / 4.0)); break;
    case msch_dir_definition::down: b.bottom -= int(std::lround(h / 4.0)); break;
    default: b.left += int(std::lround(w / 4.0)); break;
    }
    d.g.line_width(0);
    d.g.fill_color(to_color(d.e.color()));
    d.g.rectangle(b.left, b.top, b.right, b.bottom);
}

void draw_gauge(element_drawing& d)
{
    double const W = d.e.width(), r = W / 2 - 3, lw = std::max(r / 15, 3.0);
    double const cx = d.box.left + W / 2;
    bool const old = d.dev && d.dev->version() < modif::version::v1_1;
    double const cy = d.box.top + r + (old ? 19 : r / 15 + 3);
    draw_background(d);
    double const from = PI / 4, sweep = -1.5 * PI;
    d.g.line_width(lw);
    d.g.line_color(hl::rgbt(0, 178, 0));
    d.g.no_fill();
    d.g.arc(cx, cy, 0.95 * r, 0.95 * r, from, sweep);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    d.g.arc(cx, cy, r, r, from, sweep);
    double const start = 3 * PI / 4;
    d.g.line(cx, cy, cx + 0.9 * r * std::cos(start), cy + 0.9 * r * std::sin(start));
    for (double deg : {-23.0, -90.0, 203.0, 135.0, 45.0}) {
        double const a = deg * PI / 180, r2 = r + r / 15 + 3;
        d.g.line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r2 * std::cos(a), cy + r2 * std::sin(a));
    }
}

void draw_stream(element_drawing& d)
{
    canvas_box const b{std::min(d.box.left, d.box.right), std::min(d.box.top, d.box.bottom),
                       std::max(d.box.left, d.box.right), std::max(d.box.top, d.box.bottom)};
    bool const across =
        d.e.dir().value() == msch_dir_definition::right || d.e.dir().value() == msch_dir_definition::left;
    int const from = across ? b.left : b.top, to = across ? b.right : b.bottom;
    d.g.line_width(0);
    unsigned i = 0;
    for (int p = from; p < to; p += 3, ++i) {
        bool const lead = i % 3 == 0;
        if (!lead && d.e.transparent())
            continue;
        d.g.fill_color(to_color(lead ? d.e.color() : d.e.back()));
        int const q = std::min(p + 3, to);
        if (across)
            d.g.rectangle(p, b.top, q, b.bottom);
        else
            d.g.rectangle(b.left, p, b.right, q);
    }
}

void draw_trend(element_drawing& d)
{
    double const w = d.box.right - d.box.left, h = d.box.bottom - d.box.top, a = w / 8, b = h / 5;
    double const x = d.box.left, y = d.box.top;
    draw_background(d);
    d.g.line_width(0.4);
    d.g.line_color(hl::rgbt(0, 0, 0));
    d.g.line(x + w / 2, y, x + w / 2, y + h);
    d.g.line(x, y + h / 2, x + w, y + h / 2);
    auto polyline = [&](hl::color c, std::initializer_list<std::pair<double, double>> pts) {
        d.g.line_width(1.7);
        d.g.line_color(c);
        d.g.no_fill();
        d.g.path_begin();
        bool first = true;
        for (auto [px, py] : pts) {
            if (first)
                d.g.path_move_to(x + px, y + py);
            else
                d.g.path_line_to(x + px, y + py);
            first = false;
        }
        d.g.path_draw(hl::DRAW_STROKE);
    };
    polyline(hl::rgbt(255, 0, 0), {{a, b}, {3 * a, 4 * b}, {4 * a, 2 * b}, {5 * a, 3 * b}, {7 * a, b}});
    polyline(hl::rgbt(0, 0, 255), {{a, 4 * b}, {3 * a, 2 * b}, {4 * a, 3 * b}, {7 * a, 2 * b}});
    d.g.line_width(2);
    d.g.line_color(to_color(d.e.color()));
    d.g.no_fill();
    d.g.rectangle(d.box.left, d.box.top, d.box.right, d.box.bottom);
}

void draw_control(element_drawing& d)
{
    static msch_box const boxes[] = {{51, 16}, {65, 20}, {93, 24}, {121, 32}, {153, 44}};
    unsigned const font = d.e.font();
    msch_box const b = boxes[std::min<unsigned>(font, std::size(boxes) - 1)];
    set_box(d, int(b.width), int(b.height));
    draw_background(d);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    d.g.fill_color(to_color(d.e.color()));
    msch_box const fs = d.dev ? d.e.firm_size(*d.dev) : msch_box{8, 12};
    text_at(d.g, double(fs.height) - (font == 3 ? 2 : 0), hl::ALIGN_START, hl::ALIGN_START, d.box.left + 3,
            d.box.top + 4 + (font ? 2 : 0), L"-12.34");
}

void draw_complex_bar(element_drawing& d)
{
    bool const horizontal = d.e.dir_ex().value() == msch_compl_dir_definition::horizontal;
    canvas_box const& b = d.box;
    double const l = horizontal ? b.left + 5 : b.left + 54, t = horizontal ? b.top + 27 : b.top + 66;
    double const r = horizontal ? b.right - 5 : b.left + 79, bt = horizontal ? b.top + 39 : b.bottom - 12;
    draw_background(d);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.legend_color()));
    d.g.fill_color(to_color(d.e.color()));
    d.g.rectangle(l - 0.5, t - 0.5, r - 0.5, bt - 0.5);
    double const len = horizontal ? r - l : bt - t;
    for (int i = 0; i <= 20; ++i) {
        double const p = i * len / 20, k = i % 2 ? 2 : 5;
        if (horizontal)
            d.g.line(l + p, bt, l + p, bt + k);
        else
            d.g.line(l, bt - p, l - k, bt - p);
    }
    d.g.fill_color(to_color(d.e.color()));
    text_at(d.g, horizontal ? 20 : 45, hl::ALIGN_END, horizontal ? hl::ALIGN_START : hl::ALIGN_CENTER,
            horizontal ? b.right - 50 : b.right - 3, b.top + (horizontal ? 4 : 32), horizontal ? L"12.345" : L"12.34");
}

void draw_button(element_drawing& d)
{
    bool const pushed = d.e.state_counter() % MSCH_BUTTON_STATES != 0;
    colorref const color = pushed ? d.e.push_color() : d.e.color(), back = pushed ? d.e.push_back() : d.e.back();
    std::wstring const& text = pushed ? d.e.push_text() : d.e.text();
    unsigned const h = cell_height(d.e.font());
    double const l = d.box.left + 3, t = d.box.top + 3, r = d.box.right - 3, b = d.box.bottom - 3;
    if (!d.e.transparent()) {
        auto light = [](unsigned v, bool other) { return v == 0 && other ? 0u : std::min(v + 50, 255u); };
        auto dark = [](unsigned v) { return v > 50 ? v - 50 : 0u; };
        unsigned const cr = back & 0xFF, cg = (back >> 8) & 0xFF, cb = (back >> 16) & 0xFF;
        d.g.line_width(0.5);
        d.g.line_color(to_color(color));
        d.g.fill_linear_gradient(l, t, l, b, hl::rgbt(light(cr, cg || cb), light(cg, cr || cb), light(cb, cr || cg)),
                                 hl::rgbt(dark(cr), dark(cg), dark(cb)));
        d.g.rounded_rectangle(l, t, r, b, 5);
    }
    d.g.line_width(d.e.font() > 1 ? 1 : 0);
    d.g.line_color(to_color(color));
    d.g.fill_color(to_color(color));
    text_at(d.g, h + 2, hl::ALIGN_CENTER, hl::ALIGN_CENTER, (l + r) / 2, (t + b) / 2, text);
}

void draw_chan_param(element_drawing& d)
{
    float low = 0, high = 0;
    int const chan = int(d.e.chan());
    std::wstring text;
    switch (d.e.chan_param().value()) {
    case msch_chan_param_type_definition::name:
        text = d.dev ? d.dev->channel_name(chan).substr(0, 16) : std::wstring();
        break;
    case msch_chan_param_type_definition::eu: break;
    default: {
        if (d.dev)
            d.dev->scaled_range(chan, low, high) || d.dev->extern_range(chan, low, high);
        wchar_t buf[64];
        std::swprintf(buf, 64, L"%g : %g", double(low), double(high));
        text = std::wstring(buf).substr(0, 17);
    }
    }
    draw_background(d);
    d.g.line_width(1);
    d.g.line_color(to_color(d.e.color()));
    d.g.fill_color(to_color(d.e.color()));
    text_at(d.g, cell_height(d.e.font()), hl::ALIGN_CENTER, hl::ALIGN_CENTER, center_x(d.box), center_y(d.box), text);
}

namespace {

void draw_stage_or_command(element_drawing& d, bool stage)
{
    draw_background(d);
    unsigned const last = stage ? 19 : 199;
    if (d.e.chan() > last)
        return;
    unsigned const h = cell_height(d.e.font());
    d.g.line_width(d.e.font() > 1 ? 1 : 0);
    d.g.line_color(to_color(d.e.bitems()[0].color));
    d.g.fill_color(to_color(d.e.bitems()[0].color));
    std::wstring const name =
        d.dev ? d.dev->channel_name(int(d.e.chan()) + (stage ? channel::FIRST_STAGE : 0)) : std::wstring();
    text_at(d.g, h + 1, hl::ALIGN_CENTER, hl::ALIGN_START, center_x(d.box), d.box.top + 3, stage ? name : L"");
    if (stage) {
        text_at(d.g, h + 1, hl::ALIGN_START, hl::ALIGN_START, d.box.left + 5, d.box.bottom - double(h),
                L"Длит.  : Неогр.");
        text_at(d.g, h + 1, hl::ALIGN_START, hl::ALIGN_START, d.box.left + 5, d.box.bottom - 2.0 * h, L"Стоп");
    } else {
        text_at(d.g, h + 1, hl::ALIGN_START, hl::ALIGN_START, d.box.left + 5, d.box.bottom - double(h), L"До вып. :");
    }
}

unsigned first_discrete_input(control_device const& dev)
{
    for (int chan = 0; chan < channel::FIRST_CALC; ++chan)
        if (dev.is_dsc_input(chan) && !dev.is_aout(chan))
            return unsigned(chan);
    return 1;
}

void make_dropped(control_device const& dev, msch_element& e, int kind)
{
    e.set_type(msch_element::kind_t(kind));
    switch (e.type().value()) {
    case K::icon:
        e.set_chan(first_discrete_input(dev));
        e.set_icon(msch_icon_definition::sensor);
        break;
    case K::stream: e.set_chan(first_discrete_input(dev)); break;
    case K::control:
        e.set_chan(118);
        e.set_digits(5);
        break;
    case K::button: e.set_transparent(false); break;
    case K::cyclestage:
    case K::command: e.set_chan(0); break;
    default: break;
    }
}

std::wstring describe(control_device const* dev, msch_element const& e)
{
    switch (e.type().value()) {
    case K::none: return {};
    case K::trend: {
        std::wstring t;
        for (unsigned c : e.tr().chans)
            t += (c == 0 ? std::wstring(L"нет") : dev ? dev->channel_name(int(c) - 1) : std::wstring()) + L"; ";
        return t.substr(0, t.size() - 2);
    }
    case K::cyclestage: return L"Стадия " + std::to_wstring(e.chan() + 1);
    case K::command: return L"Комнада " + std::to_wstring(e.chan() + 1);
    default: return dev ? dev->channel_name(int(e.chan())) : std::wstring();
    }
}

unsigned preview_states(msch_element const& e)
{
    switch (e.type().value()) {
    case K::banner: return MSCH_BANNER_STATES;
    case K::button: return MSCH_BUTTON_STATES;
    case K::icon: return e.icon().value() == msch_icon_definition::fan ? MSCH_FAN_STATES : 0;
    default: return 0;
    }
}

std::wstring sample_text(control_device const* dev, msch_element const& e)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%-#f", -12.345678);
    std::wstring const text(buf, buf + std::char_traits<char>::length(buf));
    std::size_t n = e.digits();
    int const chan = int(e.chan());
    if (e.type().value() == K::status)
        n = e.size_mode().value() == msch_status_size_mode::large ? 6 : 7;
    else if (dev && dev->is_calc_list(chan))
        n = e.vitems().type.value() == msch_list_type_definition::names ? dev->calc_max_name(chan)
                                                                        : dev->calc_max_val_len(chan);
    return text.substr(0, std::min(n, text.size()));
}

} // namespace

void draw_stage_status(element_drawing& d)
{
    draw_stage_or_command(d, true);
}

void draw_command(element_drawing& d)
{
    draw_stage_or_command(d, false);
}

bool has_corner_handles(msch_element const& e)
{
    switch (e.type().value()) {
    case K::banner:
    case K::bar:
    case K::gauge:
    case K::stream:
    case K::trend:
    case K::button:
    case K::chan_param: return true;
    default: return false;
    }
}

canvas_profile const& msch_plan_profile()
{
    static canvas_profile const p = [] {
        canvas_profile p;
        p.width = MSCH_PLAN_WIDTH;
        p.height = MSCH_PLAN_HEIGHT;
        p.max_elements = &msch::max_elements;
        p.fit = &fit_elements;
        p.drawers = {nullptr,           &draw_value,  &draw_icon,       &draw_banner,       &draw_bar,
                     &draw_gauge,       &draw_stream, &draw_trend,      &draw_control,      &draw_status,
                     &draw_complex_bar, &draw_button, &draw_chan_param, &draw_stage_status, &draw_command};
        p.has_handles = &has_corner_handles;
        p.make_dropped = &make_dropped;
        p.describe = &describe;
        p.sample_text = &sample_text;
        p.preview_states = &preview_states;
        p.preview_state = [](msch_element const& e) { return e.state_counter(); };
        p.set_preview_state = [](msch_element& e, unsigned state) { e.set_state_counter(state); };
        // A new background is measured against the device's memory left for backgrounds.
        p.adopt = [](msch& copy, msch const& from) { copy.set_back_mem(from.back_mem()); };
        return p;
    }();
    return p;
}

} // namespace kit
