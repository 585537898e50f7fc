#include "widgets/msch_canvas.hpp"

#include "common/converter.hpp"
#include "common/exception.hpp"
#include "model/control_device.hpp"
#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;
using K = msch_element_definition;

namespace {

std::unique_ptr<hl::image> picture_of(std::vector<std::uint8_t> const& bytes)
{
    if (bytes.empty())
        return nullptr;
    return hl::image::load(std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()));
}

void outline(hl::graphics& g, canvas_box const& b, hl::color c, double inset)
{
    g.line_width(1);
    g.line_color(c);
    g.no_fill();
    g.rectangle(b.left + inset, b.top + inset, b.right - inset, b.bottom - inset);
}

hl::color const band_color = hl::rgbt(25, 20, 200);

} // namespace

msch_canvas::msch_canvas(canvas_profile const& profile, canvas_host& host) : profile_(profile), host_(host)
{}

msch_canvas::~msch_canvas() = default;

void msch_canvas::set_scheme(control_device const& dev, msch const& s, int index, int element)
{
    dev_ = &dev;
    scheme_ = s;
    // A new background is measured against the device's memory left for backgrounds.
    scheme_.set_back_mem(s.back_mem());
    index_ = index;
    if (index >= 0)
        scheme_.set_num(unsigned(index));
    back_ = picture_of(scheme_.back());
    selection_.clear();
    hovered_ = -1;
    mouse_down_ = false;
    handle_ = -1;
    host_.list_elements(scheme_);
    host_.show_props(nullptr);
    host_.fill_chan_selects();
    if (element >= 0 && unsigned(element) < scheme_.size())
        select(element, false);
}

msch const& msch_canvas::take_scheme()
{
    fit();
    return scheme_;
}

void msch_canvas::clear()
{
    selection_.clear();
    hovered_ = -1;
    scheme_.resize(0);
    host_.list_elements(scheme_);
    host_.show_props(nullptr);
}

void msch_canvas::fit()
{
    if (dev_ && profile_.fit)
        profile_.fit(*dev_, scheme_);
}

void msch_canvas::zorder_selected(msch_zorder how)
{
    if (single_selected()) {
        unsigned const n = scheme_.size();
        unsigned i = selection_.front();
        unsigned to = i;
        switch (how) {
        case msch_zorder::top: to = n - 1; break;
        case msch_zorder::up: to = std::min(i + 1, n - 1); break;
        case msch_zorder::down: to = i > 0 ? i - 1 : 0; break;
        case msch_zorder::bottom: to = 0; break;
        }
        if (to != i) {
            for (; i < to; ++i)
                std::swap(scheme_[i], scheme_[i + 1]);
            for (; i > to; --i)
                std::swap(scheme_[i], scheme_[i - 1]);
            selection_.clear();
            host_.list_elements(scheme_);
            select(int(to), false);
        }
    }
    fit();
}

void msch_canvas::align_selected(msch_align how, bool to_plan)
{
    if (scheme_.size() == 0 || selection_.empty() || (selection_.size() == 1 && !to_plan))
        return;
    msch_element const r = scheme_[selection_.back()];
    int const rx = r.left(), ry = r.top(), rw = int(r.width()), rh = int(r.height());
    for (unsigned i : selection_) {
        msch_element& e = scheme_[i];
        int const w = int(e.width()), h = int(e.height());
        switch (how) {
        case msch_align::left: e.set_left(to_plan ? 0 : rx); break;
        case msch_align::right: e.set_left(to_plan ? profile_.width : rx + rw - w); break;
        case msch_align::hcenter: e.set_left(to_plan ? profile_.width / 2 - w / 2 : rx + rw / 2 - w / 2); break;
        case msch_align::top: e.set_top(to_plan ? 0 : ry); break;
        case msch_align::bottom: e.set_top(to_plan ? profile_.height : ry + rh - h); break;
        case msch_align::vcenter: e.set_top(to_plan ? profile_.height / 2 - h / 2 : ry + rh / 2 - h / 2); break;
        }
    }
    fit();
}

bool msch_canvas::is_selected(unsigned i) const
{
    return std::find(selection_.begin(), selection_.end(), i) != selection_.end();
}

msch_element const* msch_canvas::selected_element() const
{
    return single_selected() ? &scheme_[selection_.front()] : nullptr;
}

msch_element const* msch_canvas::last_selected() const
{
    return multi_selected() ? &scheme_[selection_.back()] : nullptr;
}

void msch_canvas::select(int e, bool add)
{
    if (add) {
        if (e < 0 || is_selected(unsigned(e)))
            return;
        selection_.push_back(unsigned(e));
        host_.sync_nav(index_, e);
        host_.show_props(selection_.size() == 1 ? &scheme_[unsigned(e)] : nullptr);
        if (selection_.size() == 1)
            host_.fill_chan_selects();
        return;
    }
    if ((e < 0 && selection_.empty()) || (selection_.size() == 1 && int(selection_.front()) == e))
        return;
    selection_.clear();
    if (e >= 0)
        selection_.push_back(unsigned(e));
    host_.sync_nav(index_, e);
    if (e >= 0)
        host_.fill_chan_selects();
    host_.show_props(e >= 0 ? &scheme_[unsigned(e)] : nullptr);
}

int msch_canvas::element_at(hl::point p) const
{
    for (unsigned i = scheme_.size(); i-- > 0;)
        if (boxes_[i].contains(p))
            return int(i);
    return -1;
}

canvas_box msch_canvas::handle_rect(unsigned i, unsigned corner) const
{
    canvas_box const& b = boxes_[selection_[i]];
    int const x = corner == 0 || corner == 3 ? b.left : b.right;
    int const y = corner < 2 ? b.top : b.bottom;
    return {x - HANDLE_HALF, y - HANDLE_HALF, x + HANDLE_HALF, y + HANDLE_HALF};
}

bool msch_canvas::hit_handle(hl::point p)
{
    handle_ = -1;
    if (selection_.size() != 1)
        return false;
    for (unsigned n = 0; n < 4; ++n)
        if (handle_rect(0, n).contains(p)) {
            handle_ = int(n);
            return true;
        }
    return false;
}

bool msch_canvas::press(hl::point p, bool main_button, bool shift_only)
{
    if (!main_button)
        return false;
    if (!hit_handle(p)) {
        int const e = element_at(p);
        if (!(selection_.size() >= 2 && e >= 0 && is_selected(unsigned(e)))) {
            if (e >= 0)
                fresh_click_ = true;
            select(e, shift_only);
        }
    }
    mouse_down_ = true;
    start_ = last_ = p;
    return true;
}

bool msch_canvas::leaves_plan(msch_element const& e) const
{
    auto const l = unsigned(e.left()), t = unsigned(e.top());
    auto const w = unsigned(profile_.width), h = unsigned(profile_.height);
    return l + e.width() > w || l > w || t + e.height() > h || t > h;
}

bool msch_canvas::move(hl::point p)
{
    if (!mouse_down_) {
        last_ = p;
        return false;
    }
    int const dx = p.x - last_.x, dy = p.y - last_.y;
    for (unsigned i : selection_) {
        msch_element& e = scheme_[i];
        msch_element const before = e;
        auto grow = [](unsigned v, int d) { return unsigned(int(v) + d); };
        switch (handle_) {
        case 0:
            e.set_left(e.left() + dx), e.set_top(e.top() + dy);
            e.set_width(grow(e.width(), -dx)), e.set_height(grow(e.height(), -dy));
            break;
        case 1: e.set_width(grow(e.width(), dx)), e.set_top(e.top() + dy), e.set_height(grow(e.height(), -dy)); break;
        case 2: e.set_width(grow(e.width(), dx)), e.set_height(grow(e.height(), dy)); break;
        case 3: e.set_height(grow(e.height(), dy)), e.set_left(e.left() + dx), e.set_width(grow(e.width(), -dx)); break;
        default:
            if (fresh_click_ && std::abs(p.x - start_.x) < DEAD_ZONE && std::abs(p.y - start_.y) < DEAD_ZONE)
                continue;
            fresh_click_ = false;
            e.set_left(e.left() + dx), e.set_top(e.top() + dy);
            break;
        }
        if (handle_ >= 0 && leaves_plan(e))
            e = before;
    }
    last_ = p;
    fit();
    return true;
}

void msch_canvas::turn_around_and_limit()
{
    for (unsigned i : selection_) {
        msch_element& e = scheme_[i];
        int w = int(e.width()), h = int(e.height());
        if (w < 0)
            e.set_left(e.left() + w), w = -w;
        if (h < 0)
            e.set_top(e.top() + h), h = -h;
        e.set_width(unsigned(std::clamp(w, 1, profile_.width)));
        e.set_height(unsigned(std::clamp(h, 1, profile_.height)));
    }
}

bool msch_canvas::release()
{
    if (!mouse_down_)
        return false;
    mouse_down_ = false;
    if (selection_.empty()) {
        canvas_box const band{std::min(start_.x, last_.x), std::min(start_.y, last_.y), std::max(start_.x, last_.x),
                              std::max(start_.y, last_.y)};
        for (unsigned i = scheme_.size(); i-- > 0;)
            if (band.contains({boxes_[i].left, boxes_[i].top}) && band.contains({boxes_[i].right, boxes_[i].bottom}))
                select(int(i), true);
    } else {
        turn_around_and_limit();
        fit();
    }
    show_single();
    return true;
}

void msch_canvas::show_single()
{
    if (single_selected())
        host_.show_box(scheme_[selection_.front()]);
}

void msch_canvas::refit_and_list()
{
    fit();
    host_.list_elements(scheme_);
}

void msch_canvas::drop(bool is_elem, int kind, hl::point p)
{
    if (!dev_)
        return;
    if (scheme_.size() >= profile_.max_elements(*dev_)) {
        host_.notify(MSCH_LIMIT_TEXT);
        return;
    }
    if (!is_elem)
        return;
    msch_element e;
    e.set_type(msch_element::kind_t(kind));
    e.set_left(p.x);
    e.set_top(p.y);
    switch (e.type().value()) {
    case K::icon:
        e.set_chan(profile_.default_discrete_chan(*dev_));
        e.set_icon(msch_icon_definition::sensor);
        break;
    case K::stream: e.set_chan(profile_.default_discrete_chan(*dev_)); break;
    case K::control:
        e.set_chan(118);
        e.set_digits(5);
        break;
    case K::button: e.set_transparent(false); break;
    case K::cyclestage:
    case K::command: e.set_chan(0); break;
    default: break;
    }
    scheme_.push_back(e);
    refit_and_list();
    select(int(scheme_.size()) - 1, false);
}

bool msch_canvas::key(unsigned code, bool ctrl, bool shift)
{
    if (scheme_.size() > 0 && !selection_.empty()) {
        if (code == hl::VK_DELETE) {
            std::vector<unsigned> doomed = selection_;
            std::sort(doomed.rbegin(), doomed.rend());
            selection_.clear();
            hovered_ = -1;
            for (unsigned i : doomed)
                scheme_.erase(i);
            host_.list_elements(scheme_);
            host_.show_props(nullptr);
            host_.sync_nav(index_, -1);
            return true;
        }
        if (code >= hl::VK_LEFT && code <= hl::VK_DOWN) {
            int const step = ctrl ? 10 : 1;
            int const dx = code == hl::VK_LEFT ? -step : code == hl::VK_RIGHT ? step : 0;
            int const dy = code == hl::VK_UP ? -step : code == hl::VK_DOWN ? step : 0;
            for (unsigned i : selection_) {
                msch_element& e = scheme_[i];
                if (shift && selection_.size() == 1) {
                    e.set_width(unsigned(int(e.width()) + dx));
                    e.set_height(unsigned(int(e.height()) + dy));
                } else {
                    e.set_left(e.left() + dx);
                    e.set_top(e.top() + dy);
                }
            }
            fit();
            show_single();
            return true;
        }
    }
    if (!ctrl)
        return false;
    if (code == 'C') {
        if (!selection_.empty()) {
            clipboard_.clear();
            for (unsigned i : selection_)
                clipboard_.push_back(scheme_[i]);
        }
        return true;
    }
    if (code == 'V') {
        if (clipboard_.empty() || !dev_)
            return true;
        int shift_by = 0;
        for (msch_element e : clipboard_) {
            if (scheme_.size() >= profile_.max_elements(*dev_)) {
                host_.notify(MSCH_LIMIT_TEXT);
                break;
            }
            shift_by += 20;
            e.set_left(e.left() + shift_by);
            e.set_top(e.top() + shift_by);
            scheme_.push_back(e);
        }
        refit_and_list();
        if (scheme_.size() > 0)
            select(int(scheme_.size()) - 1, false);
        return true;
    }
    return false;
}

bool msch_canvas::set_hover(int e)
{
    if (e == hovered_)
        return false;
    hovered_ = e;
    return true;
}

std::wstring msch_canvas::hover_text(msch_element const& e) const
{
    switch (e.type().value()) {
    case K::none: return {};
    case K::trend: {
        std::wstring t;
        for (unsigned c : e.tr().chans)
            t += (c == 0 ? std::wstring(L"нет") : dev_ ? dev_->channel_name(int(c) - 1) : std::wstring()) + L"; ";
        return t.substr(0, t.size() - 2);
    }
    case K::cyclestage: return L"Стадия " + std::to_wstring(e.chan() + 1);
    case K::command: return L"Комнада " + std::to_wstring(e.chan() + 1);
    default: return dev_ ? dev_->channel_name(int(e.chan())) : std::wstring();
    }
}

std::wstring msch_canvas::hint() const
{
    if (hovered_ < 0 || unsigned(hovered_) >= scheme_.size())
        return {};
    msch_element const& e = scheme_[unsigned(hovered_)];
    std::wstring const extra = hover_text(e);
    return extra.empty() ? e.name() : e.name() + L" (" + extra + L")";
}

unsigned msch_canvas::preview_states() const
{
    msch_element const* e = selected_element();
    if (!e)
        return 0;
    switch (e->type().value()) {
    case K::banner: return MSCH_BANNER_STATES;
    case K::button: return MSCH_BUTTON_STATES;
    case K::icon: return e->icon().value() == msch_icon_definition::fan ? MSCH_FAN_STATES : 0;
    default: return 0;
    }
}

void msch_canvas::set_preview(unsigned state)
{
    if (single_selected())
        scheme_[selection_.front()].set_state_counter(state);
}

bool msch_canvas::frames(int scheme) const
{
    return scheme >= 0 && unsigned(scheme) < props_.size() && props_[unsigned(scheme)].frames;
}

void msch_canvas::set_frames(int scheme, bool on)
{
    if (scheme >= 0 && unsigned(scheme) < props_.size())
        props_[unsigned(scheme)].frames = on;
}

std::wstring const& msch_canvas::back_path(int scheme) const
{
    static std::wstring const none;
    return scheme >= 0 && unsigned(scheme) < props_.size() ? props_[unsigned(scheme)].back_path : none;
}

void msch_canvas::set_back_path(int scheme, std::wstring const& path)
{
    if (scheme >= 0 && unsigned(scheme) < props_.size())
        props_[unsigned(scheme)].back_path = path;
}

bool msch_canvas::reload_background()
{
    back_ = picture_of(scheme_.back());
    return scheme_.back().empty() || back_;
}

bool msch_canvas::set_background(std::wstring const& path)
{
    try {
        if (path.empty()) {
            scheme_.set_back({});
        } else {
            std::vector<unsigned char> bytes;
            converter::to_indexed_png(path, unsigned(profile_.width), unsigned(profile_.height), bytes);
            scheme_.set_back(bytes);
            set_back_path(index_, path);
        }
    } catch (std::exception const& e) {
        host_.notify(::what_text(e));
        return false;
    }
    reload_background();
    return true;
}

bool msch_canvas::save_background(std::wstring const& path) const
{
    auto const& bytes = scheme_.back();
    if (bytes.empty())
        return false;
    std::ofstream out(platform::sys::wide_to_utf8(path), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

std::wstring msch_canvas::sample_value_text(msch_element const& e) const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%-#f", -12.345678);
    std::wstring const text(buf, buf + std::char_traits<char>::length(buf));
    std::size_t n = e.digits();
    int const chan = int(e.chan());
    if (e.type().value() == K::status)
        n = e.size_mode().value() == msch_status_size_mode::large ? 6 : 7;
    else if (dev_ && dev_->is_calc_list(chan))
        n = e.vitems().type.value() == msch_list_type_definition::names ? dev_->calc_max_name(chan)
                                                                        : dev_->calc_max_val_len(chan);
    return text.substr(0, std::min(n, text.size()));
}

void msch_canvas::draw_element(hl::graphics& g, unsigned i)
{
    msch_element const& e = scheme_[i];
    boxes_[i] = {e.left(), e.top(), e.left() + int(e.width()), e.top() + int(e.height())};
    if (e.type().value() == K::none)
        return;
    g.save_state();
    if (auto const d = profile_.drawers[unsigned(e.type().value())]) {
        element_drawing what{g, dev_, e, boxes_[i], *this};
        d(what);
    }
    if (frames(index_) && !is_selected(i) && int(i) != hovered_) {
        g.line_width(1);
        g.line_color(hl::rgbt(25, 25, 25, 20));
        g.no_fill();
        g.rectangle(boxes_[i].left, boxes_[i].top, boxes_[i].right, boxes_[i].bottom);
    }
    g.restore_state();
}

void msch_canvas::paint(hl::image& target)
{
    target.clear();
    hl::graphics g(target);
    for (unsigned i = 0; i < scheme_.size(); ++i)
        draw_element(g, i);
    if (mouse_down_ && selection_.empty())
        outline(g, {start_.x, start_.y, last_.x, last_.y}, band_color, 0);
    for (unsigned k = 0; k < selection_.size(); ++k) {
        canvas_box const& b = boxes_[selection_[k]];
        bool const last = selection_.size() >= 2 && k + 1 == selection_.size();
        outline(g, b, last ? hl::rgbt(205, 20, 20) : hl::rgbt(25, 20, 200), 0.5);
        if (selection_.size() == 1 && profile_.has_handles && profile_.has_handles(scheme_[selection_[k]])) {
            g.line_width(0);
            g.fill_color(hl::rgbt(205, 20, 20));
            for (unsigned n = 0; n < 4; ++n) {
                canvas_box const h = handle_rect(k, n);
                g.rectangle(h.left + 0.5, h.top + 0.5, h.right - 0.5, h.bottom - 0.5);
            }
        }
    }
    if (selection_.size() >= 2) {
        canvas_box u = boxes_[selection_.front()];
        for (unsigned i : selection_) {
            u.left = std::min(u.left, boxes_[i].left), u.top = std::min(u.top, boxes_[i].top);
            u.right = std::max(u.right, boxes_[i].right), u.bottom = std::max(u.bottom, boxes_[i].bottom);
        }
        outline(g, u, band_color, 0);
    }
    if (hovered_ >= 0 && unsigned(hovered_) < scheme_.size() && !(single_selected() && int(selection_[0]) == hovered_))
        outline(g, boxes_[unsigned(hovered_)], hl::rgbt(230, 200, 20, 250), 0.5);
}

} // namespace ORDIK_MODULE_NS
