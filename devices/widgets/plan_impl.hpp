/*
 * Turns the events of one page element into calls on the canvas and shows what comes of them.
 * Mouse, keys, menu clicks and page calls change the canvas, then refresh() marks the kept picture
 * stale, and on_draw paints it anew only when it is stale or its size has changed. In the other
 * direction the canvas calls the do_ methods, which update the page's list and fields or pass the
 * news to the callbacks. The handlers compare the element with self_, set on the first attach; the
 * object deletes itself when that element lets go, so it must be made with new.
 */
#pragma once
// The member definitions of the "plan" behaviour, for the module that instantiates it.

#include "widgets/plan.hpp"

#include "common/window_utility.hpp"
#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"

#include <iterator>

namespace kit {

namespace plan_detail {

// Rebuilds one scheme's item in the list from its name and elements; a missing list or item leaves
// the page as it is.
template <class Scheme>
void list_options(hl::element nav, Scheme const& s, int index)
{
    if (!nav)
        return;
    hl::element item = nav.find_first("option[value='" + std::to_string(msch_item_value(index, -1)) + "']");
    if (!item)
        return;
    // Read before the rebuild, so that an item the user has opened stays open afterwards.
    bool const expanded = item.get_state(hl::STATE_EXPANDED);
    item.clear();
    item.append(hl::element::create("span", s.name()));
    // Counts down without an unsigned index going below zero inside the body: three elements are
    // added as 2, 1, 0, and an empty scheme adds none.
    for (unsigned i = s.size(); i-- > 0;) {
        hl::element o = hl::element::create("option", s[i].name());
        o.set_attribute("el", L"");
        o.set_attribute("value", std::to_wstring(msch_item_value(index, int(i))));
        item.append(o);
    }
    if (s.size() > 0)
        item.set_state(expanded ? hl::STATE_EXPANDED : hl::STATE_COLLAPSED,
                       expanded ? hl::STATE_COLLAPSED : hl::STATE_EXPANDED);
}

} // namespace plan_detail

template <class S, class D>
basic_plan_canvas<S, D>::basic_plan_canvas(basic_canvas_profile<S, D> const& profile)
    : hl::event_handler(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_DRAW | hl::HANDLE_BEHAVIOR_EVENT
                        | hl::HANDLE_METHOD_CALL),
      canvas_(profile, *this)
{}

template <class S, class D>
basic_plan_canvas<S, D>::~basic_plan_canvas() = default;

// The mark alone shows nothing: update() brings on the draw in which on_draw repaints. Before the
// attach only the mark is kept.
template <class S, class D>
void basic_plan_canvas<S, D>::refresh(bool now)
{
    dirty_ = true;
    if (self_)
        self_.update(now ? unsigned(hl::REDRAW_NOW) : 0u);
}

// The first element stays the canvas's own. The same handler is later attached to the context menu
// too, and that must not replace self_ or add a second hint.
template <class S, class D>
void basic_plan_canvas<S, D>::attached(hl::element he)
{
    if (self_)
        return;
    self_ = he;
    hint_ = hl::element::create("popup");
    self_.append(hint_);
}

// Letting go of the context menu must not end the object, only letting go of self_. No member may
// be touched after the delete.
template <class S, class D>
void basic_plan_canvas<S, D>::detached(hl::element he)
{
    if (he == self_)
        delete this;
}

namespace plan_detail {

// Prefers the list inside the element named "msch" and falls back to the first one in the whole
// document.
inline hl::element nav_of(hl::element self)
{
    hl::element page = self.root().find_first("[name='msch']");
    return (page ? page : self.root()).find_first(".nav");
}

} // namespace plan_detail

template <class S, class D>
void basic_plan_canvas<S, D>::do_notify(std::wstring const& text)
{
    if (on_notify)
        on_notify(text);
    else
        ::notify(nullptr, text, {});
}

template <class S, class D>
void basic_plan_canvas<S, D>::do_sync_nav(int scheme, int element)
{
    hl::element nav = self_ ? plan_detail::nav_of(self_) : hl::element();
    if (!nav)
        return;
    int const v = msch_item_value(scheme, element);
    nav.set_value(hl::value(v));
    // Opens the scheme's item so that the chosen element can be seen: scheme 0, element 2 is
    // option 1003, inside option 1000. Where the parent is the list itself there is nothing to
    // open.
    if (hl::element o = nav.find_first("option[value='" + std::to_string(v) + "']"))
        if (hl::element parent = o.parent(); parent && parent != nav)
            parent.set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
}

template <class S, class D>
void basic_plan_canvas<S, D>::do_show_props(element const* e)
{
    if (on_props)
        on_props(e);
}

template <class S, class D>
void basic_plan_canvas<S, D>::do_fill_chan_selects()
{
    if (on_chan_selects)
        on_chan_selects();
}

template <class S, class D>
void basic_plan_canvas<S, D>::do_list_elements(S const& s)
{
    if (self_)
        plan_detail::list_options(plan_detail::nav_of(self_), s, canvas_.scheme_index());
}

template <class S, class D>
void basic_plan_canvas<S, D>::do_show_box(element const& e)
{
    if (!self_)
        return;
    // The first field of each name in the window, found in one walk of it.
    static constexpr wchar_t const* names[] = {L"pos_x", L"pos_y", L"size_x", L"size_y"};
    // In the order of names, since one index joins a name, its field and its value.
    int const values[] = {e.left(), e.top(), int(e.width()), int(e.height())};
    hl::element fields[std::size(names)];
    self_.root().select("[name='pos_x'], [name='pos_y'], [name='size_x'], [name='size_y']", [&](hl::element f) {
        std::wstring const name = f.get_attribute("name");
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (!fields[i] && name == names[i])
                fields[i] = f;
        // False keeps the walk going to the later fields; a field already found is not replaced,
        // and one the page lacks is skipped below.
        return false;
    });
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (fields[i])
            fields[i].set_value(hl::value(values[i]));
}

template <class S, class D>
void basic_plan_canvas<S, D>::show_hint()
{
    std::wstring const text = canvas_.hint();
    if (text.empty()) {
        hint_.hide_popup();
        return;
    }
    hint_.set_text(text);
    // last_ counts from the content box, so the box's corner is added, and 20 more keeps the hint
    // off the pointer: a box at (100, 50) and a mouse at (30, 40) give (150, 110).
    hl::rect const r = self_.get_location(hl::ROOT_RELATIVE | hl::CONTENT_BOX);
    hl::point const last = last_;
    hint_.show_popup_at({r.left + last.x + 20, r.top + last.y + 20});
}

template <class S, class D>
bool basic_plan_canvas<S, D>::inside_canvas(hl::element e) const
{
    for (; e; e = e.parent())
        if (e == self_)
            return true;
    return false;
}

namespace plan_detail {

// The mouse point in the canvas element's content box.
inline hl::point plan_point(hl::element he, hl::mouse_params const& p)
{
    hl::rect const r = he.get_location(hl::ROOT_RELATIVE | hl::CONTENT_BOX);
    // p.pos counts from the target, so it serves only when the target is the canvas element; over
    // a child the point is worked out from the document position.
    if (p.target == he)
        return p.pos;
    return {p.pos_document.x - r.left, p.pos_document.y - r.top};
}

} // namespace plan_detail

template <class S, class D>
bool basic_plan_canvas<S, D>::handle_mouse(hl::element he, hl::mouse_params& p)
{
    // Events of a popup shown for the canvas (its preview-state menu) pass through it on their
    // way up: a press there would take the capture and the click would never reach the menu.
    if (!(he == self_) || !inside_canvas(p.target))
        return false;
    // The phase bit is removed so that cmd can be compared; p.cmd still tells the phase. A drop is
    // taken on the way down, all other events on the way up.
    unsigned const cmd = p.cmd & ~hl::SINKING;
    if (cmd == (hl::MOUSE_UP | hl::DRAGGING)) {
        if (!(p.cmd & hl::SINKING) || !p.dragging)
            return false;
        hl::point const at = plan_detail::plan_point(he, p);
        canvas_.drop(p.dragging.get_attribute_int("is_elem", 0) != 0, p.dragging.get_attribute_int("value", -1), at);
        he.set_state(hl::STATE_FOCUS);
        refresh();
        return true;
    }
    if (p.cmd & hl::SINKING)
        return false;
    hl::point const at = plan_detail::plan_point(he, p);
    switch (cmd) {
    case hl::MOUSE_DOWN:
        if (!canvas_.press(at, p.button_state == hl::MAIN_MOUSE_BUTTON, p.alt_state == hl::SHIFT_KEY_PRESSED))
            return false;
        // Taken only for a press the canvas accepts, so that a drag goes on outside the element;
        // MOUSE_UP gives it back once release() reports true.
        he.set_capture();
        he.set_state(hl::STATE_FOCUS);
        refresh();
        return true;
    case hl::MOUSE_MOVE:
        // Stored before anything else, as show_hint() places the hint by it.
        last_ = at;
        if (canvas_.move(at)) {
            refresh();
            return true;
        }
        // While the preview menu is open, the highlighted element and the hint stay as they are.
        if (menu_ && menu_.get_state(hl::STATE_POPUP))
            return false;
        if (canvas_.set_hover(canvas_.element_at(at))) {
            refresh();
            show_hint();
        }
        return false;
    case hl::MOUSE_UP:
        if (!canvas_.release())
            return false;
        he.release_capture();
        refresh();
        return true;
    default: return false;
    }
}

template <class S, class D>
bool basic_plan_canvas<S, D>::on_key(hl::element he, hl::element, unsigned cmd, unsigned code, unsigned alt)
{
    if (cmd != hl::KEY_DOWN || !(he == self_))
        return false;
    bool const handled = canvas_.key(code, (alt & hl::CONTROL_KEY_PRESSED) != 0, (alt & hl::SHIFT_KEY_PRESSED) != 0);
    if (handled)
        refresh();
    // A key the canvas does not use is left to the page and causes no redraw.
    return handled;
}

template <class S, class D>
bool basic_plan_canvas<S, D>::handle_event(hl::element he, hl::behavior_event_params& p)
{
    if (p.cmd == hl::CONTEXT_MENU_REQUEST && he == self_) {
        unsigned const n = canvas_.preview_states();
        hl::element menu = he.root().find_first("menu.popup[name='plan_context_menu']");
        if (!n || !menu)
            return false;
        // Clicks on its items come up through the menu.
        if (!(menu == menu_)) {
            // Remembered so that repeated requests for the same menu attach the handler once;
            // attached again each time, it would hear a click more than once.
            menu_ = menu;
            menu_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        }
        fill_state_menu(menu, n, canvas_.preview_state());
        // Hands the filled menu back to the engine, which shows it for this request.
        p.source = menu;
        return true;
    }
    // The source is the element the menu was opened for, the target the clicked option. Its value
    // is the index set by fill_state_menu, so the third title gives state 2.
    if (p.cmd == hl::MENU_ITEM_CLICK && p.source == self_ && canvas_.single_selected()) {
        canvas_.set_preview(unsigned(p.target.get_attribute_int("value", 0)));
        refresh();
        return true;
    }
    return false;
}

template <class S, class D>
bool basic_plan_canvas<S, D>::handle_method_call(hl::element he, hl::method_params& p)
{
    // Parameters of another type give null here, and the call is left to other handlers.
    auto* call = dynamic_cast<call_type*>(&p);
    if (!call || !(he == self_))
        return false;
    call->behavior = this;
    switch (call->method_id) {
    case PLAN_TAKE_SCHEME:
        // A pointer to the canvas's scheme, not a copy of the caller's own.
        call->scheme = &canvas_.take_scheme();
        call->dev = canvas_.device();
        return true;
    case PLAN_SET_SCHEME:
        if (call->dev && call->scheme)
            canvas_.set_scheme(*call->dev, *call->scheme, call->index, call->element);
        refresh(true);
        return true;
    case PLAN_LIST_ELEMENTS:
        if (call->scheme)
            plan_detail::list_options(plan_detail::nav_of(self_), *call->scheme, call->index);
        return true;
    case PLAN_CLEAR: canvas_.clear(); break;
    case PLAN_ZORDER: canvas_.zorder_selected(msch_zorder(call->value & 3)); break;
    // The low seven bits are brought into 0 to 5 and bit 7 is passed apart: 0x82 is alignment 2 on
    // the plan, and 7 wraps to 1.
    case PLAN_ALIGN: canvas_.align_selected(msch_align((call->value & 0x7F) % 6), (call->value & 0x80) != 0); break;
    default: return false;
    }
    refresh();
    return true;
}

template <class S, class D>
bool basic_plan_canvas<S, D>::on_draw(hl::element he, unsigned layer, hl::graphics* gfx, hl::rect const& area)
{
    if (!gfx || !(he == self_))
        return false;
    if (layer == hl::DRAW_BACKGROUND) {
        gfx->line_width(0);
        auto const c = canvas_.scheme().color();
        // The lowest byte comes first: 0x112233 gives 0x33, 0x22, 0x11.
        gfx->fill_color(hl::rgbt(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        gfx->rectangle(area.left, area.top, area.right, area.bottom);
        if (hl::image const* back = canvas_.background()) {
            hl::rect const r = he.get_location(hl::ROOT_RELATIVE | hl::CONTENT_BOX);
            gfx->draw_image(*back, area.left, area.top, r.width(), r.height());
        }
        return true;
    }
    if (layer != hl::DRAW_CONTENT)
        return false;
    int const w = area.width(), h = area.height();
    if (w <= 0 || h <= 0)
        return false;
    if (!picture_ || picture_->width() != w || picture_->height() != h) {
        picture_ = std::make_unique<hl::image>(w, h);
        // A new image has nothing on it yet, so it must be painted even if the scheme has not
        // changed.
        dirty_ = true;
    }
    if (dirty_) {
        canvas_.paint(*picture_);
        dirty_ = false;
        ++paints_;
    }
    gfx->blit(*picture_, area.left, area.top, 0, 0, w, h);
    // False lets the engine go on to draw the element's own content; the background above returns
    // true to replace the engine's.
    return false;
}

// Only the address is kept, so the profile must outlive the factory.
template <class S, class D>
basic_plan_factory<S, D>::basic_plan_factory(profile_type const& profile)
    : behavior(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_DRAW | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL,
               "plan"),
      profile_(&profile)
{}

template <class S, class D>
basic_plan_factory<S, D>::basic_plan_factory(profile_type const& (*source)())
    : behavior(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_DRAW | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL,
               "plan"),
      source_(source)
{}

template <class S, class D>
hl::event_handler* basic_plan_factory<S, D>::do_create(hl::element)
{
    // Each constructor sets either source_ or profile_, so one is there to use. The factory keeps
    // no pointer to the canvas, which deletes itself in detached().
    return new basic_plan_canvas<S, D>(source_ ? source_() : *profile_);
}

} // namespace kit
