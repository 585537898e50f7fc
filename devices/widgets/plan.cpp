#include "widgets/plan.hpp"

#include "common/window_utility.hpp"
#include "model/control_device.hpp"
#include "platform/dom/constants.hpp"
#include "platform/dom/graphics.hpp"

namespace ORDIK_MODULE_NS {

using K = msch_element_definition;

int msch_item_value(int scheme, int element)
{
    return scheme * 1000 + element + 1001;
}

namespace {

void list_options(hl::element nav, msch const& s, int index)
{
    if (!nav)
        return;
    hl::element item = nav.find_first("option[value='" + std::to_string(msch_item_value(index, -1)) + "']");
    if (!item)
        return;
    bool const expanded = item.get_state(hl::STATE_EXPANDED);
    item.clear();
    item.append(hl::element::create("span", s.name()));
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

} // namespace

plan_canvas::plan_canvas(canvas_profile const& profile)
    : event_handler(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_DRAW | hl::HANDLE_BEHAVIOR_EVENT
                    | hl::HANDLE_METHOD_CALL),
      canvas_(profile, *this)
{}

plan_canvas::~plan_canvas() = default;

void plan_canvas::refresh(bool now)
{
    dirty_ = true;
    if (self_)
        self_.update(now ? unsigned(hl::REDRAW_NOW) : 0u);
}

void plan_canvas::attached(hl::element he)
{
    if (self_)
        return;
    self_ = he;
    hint_ = hl::element::create("popup");
    self_.append(hint_);
}

void plan_canvas::detached(hl::element he)
{
    if (he == self_)
        delete this;
}

static hl::element nav_of(hl::element self)
{
    hl::element page = self.root().find_first("[name='msch']");
    return (page ? page : self.root()).find_first(".nav");
}

void plan_canvas::do_notify(std::wstring const& text)
{
    if (on_notify)
        on_notify(text);
    else
        ::notify(nullptr, text, {});
}

void plan_canvas::do_sync_nav(int scheme, int element)
{
    hl::element nav = self_ ? nav_of(self_) : hl::element();
    if (!nav)
        return;
    int const v = msch_item_value(scheme, element);
    nav.set_value(hl::value(v));
    if (hl::element o = nav.find_first("option[value='" + std::to_string(v) + "']"))
        if (hl::element parent = o.parent(); parent && parent != nav)
            parent.set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
}

void plan_canvas::do_show_props(msch_element const* e)
{
    if (on_props)
        on_props(e);
}

void plan_canvas::do_fill_chan_selects()
{
    if (on_chan_selects)
        on_chan_selects();
}

void plan_canvas::do_list_elements(msch const& s)
{
    if (self_)
        list_options(nav_of(self_), s, canvas_.scheme_index());
}

void plan_canvas::do_show_box(msch_element const& e)
{
    if (!self_)
        return;
    hl::element root = self_.root();
    auto put = [&](char const* name, int v) {
        if (hl::element f = root.find_first(std::string("[name='") + name + "']"))
            f.set_value(hl::value(v));
    };
    put("pos_x", e.left());
    put("pos_y", e.top());
    put("size_x", int(e.width()));
    put("size_y", int(e.height()));
}

void plan_canvas::show_hint()
{
    std::wstring const text = canvas_.hint();
    if (text.empty()) {
        hint_.hide_popup();
        return;
    }
    hint_.set_text(text);
    hl::rect const r = self_.get_location(hl::ROOT_RELATIVE | hl::CONTENT_BOX);
    hl::point const last = last_;
    hint_.show_popup_at({r.left + last.x + 20, r.top + last.y + 20});
}

bool plan_canvas::inside_canvas(hl::element e) const
{
    for (; e; e = e.parent())
        if (e == self_)
            return true;
    return false;
}

namespace {

// The mouse point in the canvas element's content box.
hl::point plan_point(hl::element he, hl::mouse_params const& p)
{
    hl::rect const r = he.get_location(hl::ROOT_RELATIVE | hl::CONTENT_BOX);
    if (p.target == he)
        return p.pos;
    return {p.pos_document.x - r.left, p.pos_document.y - r.top};
}

} // namespace

bool plan_canvas::handle_mouse(hl::element he, hl::mouse_params& p)
{
    // Events of a popup shown for the canvas (its preview-state menu) pass through it on their
    // way up: a press there would take the capture and the click would never reach the menu.
    if (!(he == self_) || !inside_canvas(p.target))
        return false;
    unsigned const cmd = p.cmd & ~hl::SINKING;
    if (cmd == (hl::MOUSE_UP | hl::DRAGGING)) {
        if (!(p.cmd & hl::SINKING) || !p.dragging)
            return false;
        hl::point const at = plan_point(he, p);
        canvas_.drop(p.dragging.get_attribute_int("is_elem", 0) != 0, p.dragging.get_attribute_int("value", -1), at);
        he.set_state(hl::STATE_FOCUS);
        refresh();
        return true;
    }
    if (p.cmd & hl::SINKING)
        return false;
    hl::point const at = plan_point(he, p);
    switch (cmd) {
    case hl::MOUSE_DOWN:
        if (!canvas_.press(at, p.button_state == hl::MAIN_MOUSE_BUTTON, p.alt_state == hl::SHIFT_KEY_PRESSED))
            return false;
        he.set_capture();
        he.set_state(hl::STATE_FOCUS);
        refresh();
        return true;
    case hl::MOUSE_MOVE:
        last_ = at;
        if (canvas_.move(at)) {
            refresh();
            return true;
        }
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

bool plan_canvas::on_key(hl::element he, hl::element, unsigned cmd, unsigned code, unsigned alt)
{
    if (cmd != hl::KEY_DOWN || !(he == self_))
        return false;
    bool const handled = canvas_.key(code, (alt & hl::CONTROL_KEY_PRESSED) != 0, (alt & hl::SHIFT_KEY_PRESSED) != 0);
    if (handled)
        refresh();
    return handled;
}

bool plan_canvas::handle_event(hl::element he, hl::behavior_event_params& p)
{
    if (p.cmd == hl::CONTEXT_MENU_REQUEST && he == self_) {
        unsigned const n = canvas_.preview_states();
        hl::element menu = he.root().find_first("menu.popup[name='plan_context_menu']");
        if (!n || !menu)
            return false;
        // Clicks on its items come up through the menu.
        if (!(menu == menu_)) {
            menu_ = menu;
            menu_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        }
        menu.clear();
        unsigned const current = canvas_.selected_element()->state_counter();
        for (unsigned i = 0; i < n; ++i) {
            hl::element o = hl::element::create("option", L"Состояние " + std::to_wstring(i + 1));
            o.set_attribute("value", std::to_wstring(i));
            if (i == current)
                o.set_attribute("active", L"");
            menu.append(o);
        }
        p.source = menu;
        return true;
    }
    if (p.cmd == hl::MENU_ITEM_CLICK && p.source == self_ && canvas_.single_selected()) {
        canvas_.set_preview(unsigned(p.target.get_attribute_int("value", 0)));
        refresh();
        return true;
    }
    return false;
}

bool plan_canvas::handle_method_call(hl::element he, hl::method_params& p)
{
    auto* call = dynamic_cast<plan_call*>(&p);
    if (!call || !(he == self_))
        return false;
    call->behavior = this;
    switch (call->method_id) {
    case PLAN_TAKE_SCHEME:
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
            list_options(nav_of(self_), *call->scheme, call->index);
        return true;
    case PLAN_CLEAR: canvas_.clear(); break;
    case PLAN_ZORDER: canvas_.zorder_selected(msch_zorder(call->value & 3)); break;
    case PLAN_ALIGN: canvas_.align_selected(msch_align((call->value & 0x7F) % 6), (call->value & 0x80) != 0); break;
    default: return false;
    }
    refresh();
    return true;
}

bool plan_canvas::on_draw(hl::element he, unsigned layer, hl::graphics* gfx, hl::rect const& area)
{
    if (!gfx || !(he == self_))
        return false;
    if (layer == hl::DRAW_BACKGROUND) {
        gfx->line_width(0);
        colorref const c = canvas_.scheme().color();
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
        dirty_ = true;
    }
    if (dirty_) {
        canvas_.paint(*picture_);
        dirty_ = false;
        ++paints_;
    }
    gfx->blit(*picture_, area.left, area.top, 0, 0, w, h);
    return false;
}

plan_factory::plan_factory(canvas_profile const& profile)
    : behavior(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_DRAW | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL,
               "plan"),
      profile_(profile)
{}

hl::event_handler* plan_factory::do_create(hl::element)
{
    return new plan_canvas(profile_);
}

} // namespace ORDIK_MODULE_NS
