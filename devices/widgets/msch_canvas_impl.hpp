#pragma once
// The member definitions of the scheme canvas, for the module that instantiates it with its types.

#include "widgets/msch_canvas.hpp"

#include "common/converter.hpp"
#include "common/exception.hpp"
#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace kit {

namespace canvas_detail {

namespace hl = ::htmlayout;

inline std::unique_ptr<hl::image> picture_of(std::vector<unsigned char> const& bytes)
{
    if (bytes.empty())
        return nullptr;
    return hl::image::load(std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()));
}

inline void outline(hl::graphics& g, canvas_box const& b, hl::color c, double inset, double width = 1)
{
    g.line_width(width);
    g.line_color(c);
    g.no_fill();
    g.rectangle(b.left + inset, b.top + inset, b.right - inset, b.bottom - inset);
}

inline hl::color band_color()
{
    return hl::rgbt(25, 20, 200);
}

} // namespace canvas_detail

using namespace canvas_detail;

template <class S, class D>
basic_msch_canvas<S, D>::basic_msch_canvas(profile_type const& profile, host_type& host)
    : profile_(profile), host_(host)
{}

template <class S, class D>
basic_msch_canvas<S, D>::~basic_msch_canvas() = default;

template <class S, class D>
void basic_msch_canvas<S, D>::set_scheme(D const& dev, S const& s, int index, int element)
{
    dev_ = &dev;
    scheme_ = s;
    if (profile_.adopt)
        profile_.adopt(scheme_, s);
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

template <class S, class D>
S const& basic_msch_canvas<S, D>::take_scheme()
{
    return scheme_;
}

template <class S, class D>
void basic_msch_canvas<S, D>::clear()
{
    selection_.clear();
    hovered_ = -1;
    scheme_.resize(0);
    host_.list_elements(scheme_);
    host_.show_props(nullptr);
}

template <class S, class D>
void basic_msch_canvas<S, D>::fit(unsigned i)
{
    if (dev_ && profile_.fit && i < scheme_.size())
        profile_.fit(*dev_, scheme_[i]);
}

template <class S, class D>
void basic_msch_canvas<S, D>::fit_selection()
{
    for (unsigned i : selection_)
        fit(i);
}

template <class S, class D>
void basic_msch_canvas<S, D>::refit()
{
    for (unsigned i = 0; i < scheme_.size(); ++i)
        fit(i);
}

template <class S, class D>
void basic_msch_canvas<S, D>::refit_selected()
{
    if (single_selected())
        fit(selection_.front());
}

template <class S, class D>
void basic_msch_canvas<S, D>::refit_selected_from(element const& was)
{
    if (!single_selected())
        return;
    element const& e = scheme_[selection_.front()];
    if (e == was && e.left() == was.left() && e.top() == was.top() && e.width() == was.width()
        && e.height() == was.height())
        return;
    fit(selection_.front());
}

template <class S, class D>
void basic_msch_canvas<S, D>::zorder_selected(msch_zorder how)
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
}

template <class S, class D>
void basic_msch_canvas<S, D>::align_selected(msch_align how, bool to_plan)
{
    if (scheme_.size() == 0 || selection_.empty() || (selection_.size() == 1 && !to_plan))
        return;
    element const r = scheme_[selection_.back()];
    int const rx = r.left(), ry = r.top(), rw = int(r.width()), rh = int(r.height());
    for (unsigned i : selection_) {
        element& e = scheme_[i];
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
    fit_selection();
}

template <class S, class D>
bool basic_msch_canvas<S, D>::is_selected(unsigned i) const
{
    return std::find(selection_.begin(), selection_.end(), i) != selection_.end();
}

template <class S, class D>
typename basic_msch_canvas<S, D>::element const* basic_msch_canvas<S, D>::selected_element() const
{
    return single_selected() ? &scheme_[selection_.front()] : nullptr;
}

template <class S, class D>
typename basic_msch_canvas<S, D>::element const* basic_msch_canvas<S, D>::last_selected() const
{
    return multi_selected() ? &scheme_[selection_.back()] : nullptr;
}

template <class S, class D>
void basic_msch_canvas<S, D>::select(int e, bool add)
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

template <class S, class D>
int basic_msch_canvas<S, D>::element_at(hl::point p) const
{
    for (unsigned i = scheme_.size(); i-- > 0;)
        if (boxes_[i].contains(p))
            return int(i);
    return -1;
}

template <class S, class D>
canvas_box basic_msch_canvas<S, D>::handle_rect(unsigned i, unsigned corner) const
{
    canvas_box const& b = boxes_[selection_[i]];
    int const x = corner == 0 || corner == 3 ? b.left : b.right;
    int const y = corner < 2 ? b.top : b.bottom;
    return {x - HANDLE_HALF, y - HANDLE_HALF, x + HANDLE_HALF, y + HANDLE_HALF};
}

template <class S, class D>
bool basic_msch_canvas<S, D>::hit_handle(hl::point p)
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

template <class S, class D>
bool basic_msch_canvas<S, D>::press(hl::point p, bool main_button, bool shift_only)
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
    dragged_ = false;
    start_ = last_ = p;
    return true;
}

template <class S, class D>
bool basic_msch_canvas<S, D>::leaves_plan(element const& e) const
{
    auto const l = unsigned(e.left()), t = unsigned(e.top());
    auto const w = unsigned(profile_.width), h = unsigned(profile_.height);
    return l + e.width() > w || l > w || t + e.height() > h || t > h;
}

template <class S, class D>
bool basic_msch_canvas<S, D>::move(hl::point p)
{
    if (!mouse_down_) {
        last_ = p;
        return false;
    }
    int const dx = p.x - last_.x, dy = p.y - last_.y;
    for (unsigned i : selection_) {
        element& e = scheme_[i];
        element const before = e;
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
        // Only what the drag moved or resized is fitted; a click leaves the element as it was.
        if (e.left() != before.left() || e.top() != before.top() || e.width() != before.width()
            || e.height() != before.height()) {
            dragged_ = true;
            fit(i);
        }
    }
    last_ = p;
    return true;
}

template <class S, class D>
void basic_msch_canvas<S, D>::turn_around_and_limit()
{
    for (unsigned i : selection_) {
        element& e = scheme_[i];
        int w = int(e.width()), h = int(e.height());
        if (w < 0)
            e.set_left(e.left() + w), w = -w;
        if (h < 0)
            e.set_top(e.top() + h), h = -h;
        e.set_width(unsigned(std::clamp(w, 1, profile_.width)));
        e.set_height(unsigned(std::clamp(h, 1, profile_.height)));
    }
}

template <class S, class D>
bool basic_msch_canvas<S, D>::release()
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
    } else if (dragged_) {
        turn_around_and_limit();
        fit_selection();
    }
    dragged_ = false;
    show_single();
    return true;
}

template <class S, class D>
void basic_msch_canvas<S, D>::show_single()
{
    if (single_selected())
        host_.show_box(scheme_[selection_.front()]);
}

template <class S, class D>
bool basic_msch_canvas<S, D>::key(unsigned code, bool ctrl, bool shift)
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
                element& e = scheme_[i];
                if (shift && selection_.size() == 1) {
                    e.set_width(unsigned(int(e.width()) + dx));
                    e.set_height(unsigned(int(e.height()) + dy));
                } else {
                    e.set_left(e.left() + dx);
                    e.set_top(e.top() + dy);
                }
            }
            // A size the keys took below 1 or past the plan is put right as a drag's release does.
            if (shift && selection_.size() == 1)
                turn_around_and_limit();
            fit_selection();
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
        unsigned const first = scheme_.size();
        for (element e : clipboard_) {
            if (scheme_.size() >= profile_.max_elements(*dev_)) {
                host_.notify(MSCH_LIMIT_TEXT);
                break;
            }
            shift_by += 20;
            e.set_left(e.left() + shift_by);
            e.set_top(e.top() + shift_by);
            scheme_.push_back(e);
        }
        for (unsigned i = first; i < scheme_.size(); ++i)
            fit(i);
        host_.list_elements(scheme_);
        if (scheme_.size() > 0)
            select(int(scheme_.size()) - 1, false);
        return true;
    }
    return false;
}

template <class S, class D>
bool basic_msch_canvas<S, D>::set_hover(int e)
{
    if (e == hovered_)
        return false;
    hovered_ = e;
    return true;
}

template <class S, class D>
std::wstring basic_msch_canvas<S, D>::hint() const
{
    if (hovered_ < 0 || unsigned(hovered_) >= scheme_.size())
        return {};
    element const& e = scheme_[unsigned(hovered_)];
    std::wstring const extra = hover_text(e);
    return extra.empty() ? e.name() : e.name() + L" (" + extra + L")";
}

template <class S, class D>
bool basic_msch_canvas<S, D>::frames(int scheme) const
{
    return scheme >= 0 && unsigned(scheme) < props_.size() && props_[unsigned(scheme)].frames;
}

template <class S, class D>
void basic_msch_canvas<S, D>::set_frames(int scheme, bool on)
{
    if (scheme >= 0 && unsigned(scheme) < props_.size())
        props_[unsigned(scheme)].frames = on;
}

template <class S, class D>
std::wstring const& basic_msch_canvas<S, D>::back_path(int scheme) const
{
    static std::wstring const none;
    return scheme >= 0 && unsigned(scheme) < props_.size() ? props_[unsigned(scheme)].back_path : none;
}

template <class S, class D>
void basic_msch_canvas<S, D>::set_back_path(int scheme, std::wstring const& path)
{
    if (scheme >= 0 && unsigned(scheme) < props_.size())
        props_[unsigned(scheme)].back_path = path;
}

template <class S, class D>
bool basic_msch_canvas<S, D>::reload_background()
{
    back_ = picture_of(scheme_.back());
    return scheme_.back().empty() || back_;
}

template <class S, class D>
bool basic_msch_canvas<S, D>::set_background(std::wstring const& path)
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

template <class S, class D>
bool basic_msch_canvas<S, D>::save_background(std::wstring const& path) const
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

template <class S, class D>
void basic_msch_canvas<S, D>::draw_element(hl::graphics& g, unsigned i)
{
    element const& e = scheme_[i];
    boxes_[i] = {e.left(), e.top(), e.left() + int(e.width()), e.top() + int(e.height())};
    if (unsigned(e.type().value()) == 0)
        return;
    g.save_state();
    if (auto const d = profile_.drawers[unsigned(e.type().value())]) {
        basic_element_drawing<S, D> what{g, dev_, e, boxes_[i], *this};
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

template <class S, class D>
void basic_msch_canvas<S, D>::paint(hl::image& target)
{
    target.clear();
    hl::graphics g(target);
    for (unsigned i = 0; i < scheme_.size(); ++i)
        draw_element(g, i);
    if (mouse_down_ && selection_.empty())
        outline(g, {start_.x, start_.y, last_.x, last_.y}, band_color(), 0);
    for (unsigned k = 0; k < selection_.size(); ++k) {
        canvas_box const& b = boxes_[selection_[k]];
        bool const last = selection_.size() >= 2 && k + 1 == selection_.size();
        if (last)
            outline(g, b, hl::rgbt(205, 20, 20), 0.5, profile_.reference_frame_width);
        else
            outline(g, b, band_color(), 0.5);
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
        outline(g, u, band_color(), 0);
    }
    if (hovered_ >= 0 && unsigned(hovered_) < scheme_.size() && !(single_selected() && int(selection_[0]) == hovered_))
        outline(g, boxes_[unsigned(hovered_)], profile_.hover_color, 0.5);
}

template <class S, class D>
void basic_msch_canvas<S, D>::drop(bool is_elem, int kind, hl::point p)
{
    if (!dev_)
        return;
    if (scheme_.size() >= profile_.max_elements(*dev_)) {
        host_.notify(MSCH_LIMIT_TEXT);
        return;
    }
    if (!is_elem)
        return;
    element e;
    if (profile_.make_dropped)
        profile_.make_dropped(*dev_, e, kind);
    e.set_left(p.x);
    e.set_top(p.y);
    scheme_.push_back(e);
    fit(scheme_.size() - 1);
    host_.list_elements(scheme_);
    select(int(scheme_.size()) - 1, false);
}

template <class S, class D>
std::wstring basic_msch_canvas<S, D>::hover_text(element const& e) const
{
    return profile_.describe ? profile_.describe(dev_, e) : std::wstring();
}

template <class S, class D>
unsigned basic_msch_canvas<S, D>::preview_states() const
{
    element const* e = selected_element();
    return e && profile_.preview_states ? profile_.preview_states(*e) : 0;
}

template <class S, class D>
unsigned basic_msch_canvas<S, D>::preview_state() const
{
    element const* e = selected_element();
    return e && profile_.preview_state ? profile_.preview_state(*e) : 0;
}

template <class S, class D>
void basic_msch_canvas<S, D>::set_preview(unsigned state)
{
    if (single_selected() && profile_.set_preview_state)
        profile_.set_preview_state(scheme_[selection_.front()], state);
}

template <class S, class D>
std::wstring basic_msch_canvas<S, D>::sample_value_text(element const& e) const
{
    return profile_.sample_text ? profile_.sample_text(dev_, e) : std::wstring();
}

} // namespace kit
