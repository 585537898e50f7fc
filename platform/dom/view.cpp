#include "platform/dom/view.hpp"

#include "platform/dom/control.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/dom/html.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <cwctype>

namespace htmlayout {

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

namespace {

constexpr const char* default_css = R"css(
input, input[type=text], input[type=password], widget[type=text] { behavior: edit; }
input[type=number], widget[type=number], input[type=integer], input[type=decimal] { behavior: number; }
textarea, widget[type=textarea], plaintext { behavior: textarea; }
button, input[type=button], widget[type=button] { behavior: button; }
button[type=checkbox], input[type=checkbox], widget[type=checkbox] { behavior: check; }
button[type=radio], input[type=radio], widget[type=radio] { behavior: radio; }
select, widget[type=select] { behavior: select; }
widget[type=select-dropdown], select[type=select-dropdown] { behavior: dropdown; }
input[type=time], widget[type=time] { behavior: time; }
input[type=hslider], widget[type=hslider], input[type=vslider], widget[type=vslider] { behavior: slider; }
input[type=masked], widget[type=masked] { behavior: masked; }
a[href] { behavior: hyperlink; }
menu { behavior: menu; }
frameset { behavior: frame-set; }
input[type=hidden], head, script, style, title { display: none; }
)css";

style_sheet& master_sheet() {
    static style_sheet sheet = [] {
        style_sheet s;
        parse_style_sheet(default_css, s, {});
        return s;
    }();
    return sheet;
}

void for_each_node(node* n, const std::function<void(node*)>& f) {
    f(n);
    auto kids = n->children;
    for (auto& c : kids) for_each_node(c.get(), f);
}

bool inside(const node* n, const node* ancestor) {
    for (const node* p = n; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

std::vector<std::string> split_names(const std::wstring& text) {
    std::vector<std::string> out;
    std::string cur;
    for (wchar_t c : text) {
        if (std::iswspace(c) || c == L',') {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += wide_to_utf8(std::wstring(1, c));
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

int css_pixels(const std::wstring& v) {
    if (v.empty()) return -1;
    std::size_t used = 0;
    double d = 0;
    try { d = std::stod(v, &used); } catch (...) { return -1; }
    std::wstring unit = v.substr(used);
    if (unit.empty() || unit == L"px" || unit == L"dip") return static_cast<int>(d);
    if (unit == L"em") return static_cast<int>(d * 16);
    if (unit == L"pt") return static_cast<int>(d * 4 / 3);
    return -1;
}

} // namespace

view::view(host* h) : host_(h) {}

view::~view() { reset_document(); }

void view::append_master_css(std::string_view css) { parse_style_sheet(css, master_sheet(), {}); }

void view::reset_document() {
    posted_.clear();
    timers_.clear();
    popups_.clear();
    focus_ = capture_ = hover_ = {};
    surfaces_.clear();
    journal_.clear();
    journaled_.clear();
    if (root_) {
        node_ref old = root_;
        for_each_node(old.get(), [&](node* n) { detach_all(n); });
        for_each_node(old.get(), [&](node* n) { n->id = 0; });
        old->owner = nullptr;
        root_ = {};
    }
    menus_.clear();
    ids_.clear();
    sheet_ = {};
    ++style_generation_;
}

std::optional<std::string> view::load_data(const std::string& url) {
    if (!host_ || !is_allowed_url(utf8_to_wide(url)) || url.rfind("#", 0) == 0) return std::nullopt;
    auto data = host_->load_data(*this, url);
    if (data && data->empty()) return std::nullopt;
    return data;
}

bool view::load_html(std::string_view html) {
    reset_document();
    root_ = parse_document(html);
    if (!root_) return false;
    root_->owner = this;
    // Includes pull other documents in place of the include element.
    for (int depth = 0; depth < 8; ++depth) {
        std::vector<node*> includes;
        for_each_node(root_.get(), [&](node* n) { if (n->is_element() && n->tag == "include") includes.push_back(n); });
        if (includes.empty()) break;
        for (node* inc : includes) {
            node_ref keep(inc);
            node* parent = inc->parent;
            if (!parent) continue;
            std::vector<node_ref> content;
            if (const std::wstring* src = inc->find_attribute("src"))
                if (auto data = load_data(wide_to_utf8(*src))) content = parse_fragment(*data, parent->tag);
            std::size_t at = static_cast<std::size_t>(inc->position());
            parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(at));
            inc->parent = nullptr;
            for (auto& c : content) c->parent = parent;
            parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), content.begin(), content.end());
        }
    }
    load_styles(root_.get());
    adopt(root_.get());
    ++input_depth_;
    bind_behaviors(root_.get());
    if (host_) host_->document_complete(*this);
    send_event(root(), DOCUMENT_COMPLETE, root());
    document_changed_ = true;
    end_input();
    return true;
}

void view::load_styles(node* n) {
    auto loader = [this](const std::string& url) { return load_data(url); };
    for_each_node(n, [&](node* e) {
        if (!e->is_element()) return;
        if (e->tag == "style") {
            std::wstring css;
            for (auto& c : e->children) css += c->text;
            parse_style_sheet(wide_to_utf8(css), sheet_, loader);
        } else if (e->tag == "link") {
            const std::wstring* rel = e->find_attribute("rel");
            const std::wstring* href = e->find_attribute("href");
            if (rel && href && *rel == L"stylesheet")
                if (auto data = load_data(wide_to_utf8(*href))) parse_style_sheet(*data, sheet_, loader);
        }
    });
    ++style_generation_;
}

element view::root() const { return element(root_.get()); }

element view::get_element_by_id(std::uint64_t node_id) const {
    auto it = ids_.find(node_id);
    return it == ids_.end() ? element() : element(it->second);
}

element view::focus_element() const { return element(focus_.get()); }

std::shared_ptr<const selector_list> view::selector(std::string_view text) {
    auto it = selectors_.find(std::string(text));
    if (it != selectors_.end()) return it->second;
    auto s = selector_list::parse(text);
    if (selectors_.size() > 4096) selectors_.clear();
    selectors_.emplace(std::string(text), s);
    return s;
}

std::shared_ptr<const computed_style> view::style_of(const node* n) {
    node* m = const_cast<node*>(n);
    if (m->style && m->style_generation == style_generation_) return m->style;
    std::shared_ptr<const computed_style> parent_style;
    if (m->parent) parent_style = style_of(m->parent);
    m->style = compute_style(m, master_sheet(), sheet_, parent_style.get());
    m->style_generation = style_generation_;
    return m->style;
}

// ---- tree bookkeeping ----

void view::adopt(node* subtree) {
    for_each_node(subtree, [&](node* n) {
        if (!n->is_element()) return;
        if (n->id == 0 || ids_.count(n->id)) n->id = next_id_++;
        ids_[n->id] = n;
    });
}

void view::forget(node* subtree) {
    for_each_node(subtree, [&](node* n) {
        if (n->id) ids_.erase(n->id);
        surfaces_.erase(n->id);
    });
    if (focus_ && inside(focus_.get(), subtree)) focus_ = {};
    if (capture_ && inside(capture_.get(), subtree)) capture_ = {};
    if (hover_ && inside(hover_.get(), subtree)) hover_ = {};
    std::erase_if(popups_, [&](auto& p) { return inside(p.popup.get(), subtree); });
}

void view::journal(change_kind k, node* n, const std::string& name) {
    if (!mirror_ || !n) return;
    if (document_changed_ && k != change_kind::canvas && k != change_kind::popup) return;
    if (n->id == 0 || n->get_view() != this) return;
    if (journaled_.insert({static_cast<int>(k), n, name}).second) journal_.push_back({k, node_ref(n), name});
}

std::vector<change> view::take_changes() {
    std::vector<change> batch;
    if (document_changed_) {
        // The markup, then what it does not carry: states, control values, focus, popups, pictures.
        document_changed_ = false;
        if (!root_) {
            journal_.clear();
            journaled_.clear();
            return batch;
        }
        change c;
        c.kind = change_kind::document;
        c.node = root_->id;
        c.data = mirror_html();
        batch.push_back(std::move(c));
        auto pending = std::move(journal_);
        journal_.clear();
        journaled_.clear();
        for_each_node(root_.get(), [&](node* n) {
            if (!n->is_element()) return;
            if (n->state) journal_.push_back({change_kind::state, node_ref(n), {}});
            if (n->ctl) journal_.push_back({change_kind::value, node_ref(n), {}});
        });
        if (focus_) journal_.push_back({change_kind::focus, root_, {}});
        for (auto& e : pending) journal_.push_back(std::move(e));
        auto rest = take_changes();
        batch.insert(batch.end(), rest.begin(), rest.end());
        return batch;
    }
    std::set<const node*> replaced;
    for (auto& e : journal_)
        if (e.kind == change_kind::children || e.kind == change_kind::text) replaced.insert(e.n.get());
    auto covered = [&](const node* n) {
        for (const node* a = n->parent; a; a = a->parent)
            if (replaced.count(a)) return true;
        return false;
    };
    for (auto& e : journal_) {
        node* n = e.n.get();
        bool in_doc = n->get_view() == this && n->id != 0;
        if (e.kind != change_kind::popup && e.kind != change_kind::focus && (!in_doc || covered(n))) continue;
        change c;
        c.kind = e.kind;
        c.node = n->id;
        c.name = e.name;
        switch (e.kind) {
        case change_kind::document: break;
        case change_kind::attribute:
            if (const std::wstring* v = n->find_attribute(e.name)) c.data = wide_to_utf8(*v);
            else c.removed = true;
            break;
        case change_kind::text: c.data = wide_to_utf8(element(n).text()); break;
        case change_kind::children: c.data = serialize(n, false, true); break;
        case change_kind::state: c.state = n->state; break;
        case change_kind::value:
            c.data = get_value(element(n)).to_json();
            c.text = wide_to_utf8(element(n).text());
            break;
        case change_kind::focus: c.node = focus_ ? focus_->id : 0; break;
        case change_kind::popup: {
            auto it = std::find_if(popups_.begin(), popups_.end(), [&](auto& p) { return p.popup.get() == n; });
            if (it == popups_.end() || !in_doc) c.removed = true;
            else {
                c.anchor = it->anchor ? it->anchor->id : 0;
                c.pos = it->pos;
            }
            break;
        }
        case change_kind::scroll: c.state = e.name == "top" ? 1 : 0; break;
        case change_kind::canvas: {
            auto it = surfaces_.find(n->id);
            if (it == surfaces_.end()) continue;
            c.data = it->second->png();
            break;
        }
        }
        batch.push_back(std::move(c));
    }
    journal_.clear();
    journaled_.clear();
    return batch;
}

void view::flush_changes() {
    if (!mirror_) return;
    auto batch = take_changes();
    if (!batch.empty()) mirror_->take(*this, batch);
}

std::string view::mirror_html() const { return serialize(root_.get(), true, true); }

// ---- behaviours and handlers ----

void view::bind_behaviors(node* subtree) {
    if (!subtree || subtree->get_view() != this) return;
    std::vector<node_ref> order;
    for_each_node(subtree, [&](node* n) { if (n->is_element()) order.push_back(node_ref(n)); });
    for (auto& ref : order) {
        node* n = ref.get();
        if (n->get_view() != this) continue;
        const std::wstring* b = style_of(n)->find("behavior");
        std::string names = b ? wide_to_utf8(*b) : std::string();
        if (names == n->bound_behaviors) continue;
        // Handlers that came with the old style go.
        auto old = n->handlers;
        for (auto& h : old)
            if (h.from_style) detach_handler(n, h.handler);
        n->ctl.reset();
        n->bound_behaviors = names;
        std::vector<std::string> list;
        if (b && b->size() >= 2 && (b->front() == L'"' || b->front() == L'\'') && b->back() == b->front())
            list.push_back(wide_to_utf8(b->substr(1, b->size() - 2)));
        else
            list = split_names(b ? *b : std::wstring());
        for (auto& name : list) {
            if (auto c = make_control(name, *n)) {
                if (!n->ctl) {
                    n->ctl = std::move(c);
                    n->ctl->attached(*this, *n);
                }
                continue;
            }
            attach_request r{element(n), name};
            if (host_ && host_->attach_behavior(*this, r) && r.handler)
                attach_handler(n, r.handler, r.groups ? r.groups : r.handler->subscription(), true);
        }
    }
}

void view::attach_handler(node* n, event_handler* h, unsigned groups, bool from_style) {
    for (auto& e : n->handlers)
        if (e.handler == h) { e.groups = groups; return; }
    link_handler(n, h, groups, from_style);
    h->attached(element(n));
}

void view::detach_handler(node* n, event_handler* h) {
    if (unlink_handler(n, h)) h->detached(element(n));
}

void view::detach_all(node* subtree) {
    for_each_node(subtree, [&](node* n) {
        while (!n->handlers.empty()) {
            event_handler* h = n->handlers.back().handler;
            unlink_handler(n, h);
            h->detached(element(n));
        }
        n->ctl.reset();
        n->bound_behaviors.clear();
        std::erase_if(timers_, [&](auto& t) { return t.target.get() == n; });
    });
}

// ---- dispatch ----

std::vector<node_ref> view::chain(node* target) const {
    std::vector<node_ref> up;
    int guard = 0;
    for (node* p = target; p && guard < 100000; ++guard) {
        up.push_back(node_ref(p));
        auto it = std::find_if(popups_.begin(), popups_.end(), [&](auto& e) { return e.popup.get() == p; });
        p = it != popups_.end() && it->anchor ? it->anchor.get() : p->parent;
    }
    std::reverse(up.begin(), up.end());
    return up;
}

template <class P, class Call>
bool view::dispatch(node* target, unsigned group, P& p, unsigned code, Call call, bool sink, bool bubble) {
    auto path = chain(target);
    auto visit = [&](node* n) {
        auto snapshot = n->handlers;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (!(it->groups & group)) continue;
            bool still = std::any_of(n->handlers.begin(), n->handlers.end(), [&](auto& e) { return e.handler == it->handler; });
            if (still && call(*it->handler, element(n), p)) return true;
        }
        return false;
    };
    if (sink)
        for (auto& n : path) {
            p.cmd = code | SINKING;
            if (visit(n.get())) { p.cmd |= HANDLED; return true; }
        }
    if (bubble)
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            p.cmd = code;
            if (visit(it->get())) { p.cmd |= HANDLED; return true; }
        }
    p.cmd = code;
    return false;
}

bool view::run_default(node* target, const std::function<bool(control&, node&)>& f) {
    for (auto& n : [&] { auto c = chain(target); std::reverse(c.begin(), c.end()); return c; }())
        if (n->ctl && f(*n->ctl, *n)) return true;
    return false;
}

void view::end_input() {
    if (--input_depth_ > 0) return;
    input_depth_ = 0;
    ++input_depth_;
    deliver_posted();
    --input_depth_;
    flush_changes();
}

bool view::send_event(element target, unsigned code, element source, std::uintptr_t reason) {
    node* t = target.get_node();
    if (!t || t->get_view() != this) return false;
    ++input_depth_;
    behavior_event_params p;
    p.target = target;
    p.source = source ? source : target;
    p.reason = reason;
    bool handled = dispatch(t, HANDLE_BEHAVIOR_EVENT, p, code,
                            [](event_handler& h, element he, behavior_event_params& q) { return h.handle_event(he, q); });
    if (!handled) {
        p.cmd = code;
        handled = run_default(t, [&](control& c, node& n) { return c.event(*this, n, p); });
    }
    end_input();
    return handled;
}

void view::post_event(element target, unsigned code, element source, std::uintptr_t reason) {
    if (!target || target.get_node()->get_view() != this) return;
    posted_.push_back({node_ref(target.get_node()), node_ref(source.get_node()), code, reason});
}

bool view::deliver_posted() {
    bool any = false;
    while (!posted_.empty()) {
        posted e = std::move(posted_.front());
        posted_.pop_front();
        any = true;
        if (e.target->get_view() == this) send_event(element(e.target.get()), e.code, element(e.source.get()), e.reason);
    }
    return any;
}

void view::pump() {
    ++input_depth_;
    end_input();
}

bool view::call_method(element he, method_params& p) {
    node* n = he.get_node();
    if (!n || n->get_view() != this) return false;
    auto snapshot = n->handlers;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!(it->groups & HANDLE_METHOD_CALL)) continue;
        bool still = std::any_of(n->handlers.begin(), n->handlers.end(), [&](auto& e) { return e.handler == it->handler; });
        if (still && it->handler->handle_method_call(he, p)) return true;
    }
    if (!n->ctl) return false;
    if (auto* x = dynamic_cast<xcall_params*>(&p)) return n->ctl->xcall(*this, *n, *x);
    if (auto* v = dynamic_cast<value_params*>(&p)) {
        if (p.method_id == GET_VALUE) v->val = n->ctl->get_value(*this, *n);
        else {
            n->ctl->set_value(*this, *n, v->val);
            journal(change_kind::value, n);
        }
        return true;
    }
    return false;
}

value view::get_value(element he) {
    value_params p(false);
    if (call_method(he, p)) return p.val;
    node* n = he.get_node();
    if (!n) return {};
    return value(he.text());
}

void view::set_value(element he, const value& v) {
    value_params p(true, v);
    if (call_method(he, p)) return;
    he.set_text(v.get(L""));
}

bool view::text_changed(node* n, bool by_user) {
    if (n->ctl) {
        journal(change_kind::value, n);
        unsigned t = n->ctl->type();
        if (t == CTL_EDIT || t == CTL_NUMERIC || t == CTL_TEXTAREA || t == CTL_PASSWORD || t == CTL_TIME || t == CTL_MASKED) {
            bool empty = element(n).text().empty();
            if (empty != bool(n->state & STATE_EMPTY)) set_state(n, empty ? STATE_EMPTY : 0u, empty ? 0u : STATE_EMPTY);
        }
    }
    if (n->ctl && !by_user) n->ctl->text_set(*this, *n);
    if (by_user) return send_event(element(n), EDIT_VALUE_CHANGED, element(n), 0);
    return false;
}

// ---- states and focus ----

void view::set_state(node* n, unsigned to_set, unsigned to_clear) {
    if ((to_set & STATE_FOCUS) && focus_.get() != n) focus_to(n, false);
    else if ((to_clear & STATE_FOCUS) && focus_.get() == n) focus_to(nullptr, false);
    to_set &= ~STATE_FOCUS;
    to_clear &= ~STATE_FOCUS;
    unsigned old = n->state;
    n->state = (n->state & ~to_clear) | to_set;
    if ((to_clear & STATE_DISABLED) && n->find_attribute("disabled")) element(n).remove_attribute("disabled");
    if (n->state != old) {
        invalidate_styles();
        journal(change_kind::state, n);
    }
}

void view::focus_to(node* n, bool by_mouse) {
    if (focus_.get() == n) return;
    ++input_depth_;
    node_ref old = focus_;
    if (old) {
        focus_params p;
        p.target = element(old.get());
        p.by_mouse_click = by_mouse;
        bool handled = dispatch(old.get(), HANDLE_FOCUS, p, FOCUS_LOST,
                                [](event_handler& h, element he, focus_params& q) { return h.handle_focus(he, q); });
        if (!handled) run_default(old.get(), [&](control& c, node& m) { p.cmd = FOCUS_LOST; return c.focus(*this, m, p); });
        if (old->state & STATE_FOCUS) {
            old->state &= ~STATE_FOCUS;
            journal(change_kind::state, old.get());
        }
    }
    focus_ = node_ref(n);
    if (n) {
        n->state |= STATE_FOCUS;
        journal(change_kind::state, n);
        focus_params p;
        p.target = element(n);
        p.by_mouse_click = by_mouse;
        bool handled = dispatch(n, HANDLE_FOCUS, p, FOCUS_GOT,
                                [](event_handler& h, element he, focus_params& q) { return h.handle_focus(he, q); });
        if (!handled && focus_.get() == n)
            run_default(n, [&](control& c, node& m) { p.cmd = FOCUS_GOT; return c.focus(*this, m, p); });
    }
    invalidate_styles();
    if (root_) journal(change_kind::focus, root_.get());
    end_input();
}

void view::set_focus(element e, bool by_mouse) {
    node* n = e.get_node();
    if (n && n->get_view() != this) return;
    focus_to(n, by_mouse);
}

void view::move_focus(bool backward) {
    std::vector<node*> all;
    if (root_)
        for_each_node(root_.get(), [&](node* n) {
            if (n->is_element() && is_focusable(n) && !is_disabled(n)) {
                const std::wstring* ti = n->find_attribute("tabindex");
                if (ti && *ti == L"-1") return;
                all.push_back(n);
            }
        });
    if (all.empty()) return;
    auto it = std::find(all.begin(), all.end(), focus_.get());
    node* next;
    if (it == all.end()) next = backward ? all.back() : all.front();
    else if (backward) next = it == all.begin() ? all.back() : *(it - 1);
    else next = it + 1 == all.end() ? all.front() : *(it + 1);
    focus_to(next, false);
}

// ---- input ----

bool view::mouse(element target, unsigned cmd, point pos, unsigned buttons, unsigned alt) {
    node* t = capture_ ? capture_.get() : target.get_node();
    if (!t || t->get_view() != this) return false;
    ++input_depth_;
    node_ref keep(t);
    mouse_params p;
    p.target = element(t);
    p.pos = pos;
    rect r = location(t, ROOT_RELATIVE | BORDER_BOX);
    p.pos_document = {r.left + pos.x, r.top + pos.y};
    p.button_state = buttons;
    p.alt_state = alt;
    if (cmd == MOUSE_DOWN) {
        // A press outside the shown popups closes them.
        std::vector<element> close;
        for (auto& pe : popups_)
            if (!inside(t, pe.popup.get())) close.push_back(element(pe.popup.get()));
        for (auto& c : close) hide_popup(c);
    }
    if (cmd == MOUSE_MOVE && hover_.get() != t) {
        if (hover_) set_state(hover_.get(), 0, STATE_HOVER);
        hover_ = node_ref(t);
        set_state(t, STATE_HOVER, 0);
    }
    bool handled = dispatch(t, HANDLE_MOUSE, p, cmd,
                            [](event_handler& h, element he, mouse_params& q) { return h.handle_mouse(he, q); });
    if (!handled) {
        if (cmd == MOUSE_DOWN && (buttons & MAIN_MOUSE_BUTTON)) {
            for (node* f = t; f; f = f->parent)
                if (is_focusable(f)) {
                    if (!is_disabled(f)) focus_to(f, true);
                    break;
                }
        }
        handled = run_default(t, [&](control& c, node& n) { p.cmd = cmd; return c.mouse(*this, n, p); });
    }
    end_input();
    return handled;
}

void view::click(element target, point pos, unsigned alt) {
    ++input_depth_;
    mouse(target, MOUSE_DOWN, pos, MAIN_MOUSE_BUTTON, alt);
    mouse(target, MOUSE_UP, pos, MAIN_MOUSE_BUTTON, alt);
    end_input();
}

void view::double_click(element target, point pos, unsigned alt) {
    ++input_depth_;
    click(target, pos, alt);
    mouse(target, MOUSE_DCLICK, pos, MAIN_MOUSE_BUTTON, alt);
    mouse(target, MOUSE_UP, pos, MAIN_MOUSE_BUTTON, alt);
    end_input();
}

void view::context_click(element target, point pos) {
    ++input_depth_;
    mouse(target, MOUSE_DOWN, pos, PROP_MOUSE_BUTTON, 0);
    if (!mouse(target, MOUSE_UP, pos, PROP_MOUSE_BUTTON, 0)) {
        rect r = location(target.get_node(), ROOT_RELATIVE | BORDER_BOX);
        open_context_menu(target.get_node(), {r.left + pos.x, r.top + pos.y});
    }
    end_input();
}

bool view::open_context_menu(node* target, point pos) {
    if (!target) return false;
    for (node* n = target; n; n = n->parent) {
        if (!n->is_element()) continue;
        const std::wstring* cm = style_of(n)->find("context-menu");
        if (!cm || cm->empty() || *cm == L"none") continue;
        element menu;
        std::wstring v = *cm;
        if (v.rfind(L"url(", 0) == 0) {
            std::wstring url = v.substr(4, v.rfind(L')') - 4);
            if (!url.empty() && (url.front() == L'"' || url.front() == L'\'')) url = url.substr(1, url.size() - 2);
            menu = load_menu(url);
        } else if (v.rfind(L"selector(", 0) == 0) {
            menu = root().find_first(v.substr(9, v.rfind(L')') - 9));
        }
        behavior_event_params p;
        p.target = element(target);
        p.source = menu;
        p.reason = 0;
        // The request lets handlers give their own menu.
        dispatch(n, HANDLE_BEHAVIOR_EVENT, p, CONTEXT_MENU_REQUEST,
                 [](event_handler& h, element he, behavior_event_params& q) { return h.handle_event(he, q); });
        menu = p.source;
        if (!menu || menu.get_node() == target) return false;
        send_event(menu, CONTEXT_MENU_SETUP, element(n));
        show_popup(menu, element(n), pos, 0);
        return true;
    }
    return false;
}

element view::load_menu(const std::wstring& url) {
    if (auto it = menus_.find(url); it != menus_.end() && it->second->get_view() == this) return element(it->second.get());
    auto data = load_data(wide_to_utf8(url));
    if (!data || !root_) return {};
    element body = root().find_first("body");
    if (!body) body = root();
    auto nodes = parse_fragment(*data, "div");
    node* menu = nullptr;
    for (auto& n : nodes) {
        if (n->is_element() && n->tag == "menu") { menu = n.get(); break; }
        for_each_node(n.get(), [&](node* m) { if (!menu && m->is_element() && m->tag == "menu") menu = m; });
        if (menu) break;
    }
    if (!menu) return {};
    element m(menu);
    body.append(m);
    menus_[url] = node_ref(menu);
    return m;
}

void view::wheel(element target, bool forward, point pos) {
    mouse(target, MOUSE_WHEEL, pos, forward ? WHEEL_FORWARD : WHEEL_BACK, 0);
}

bool view::key(unsigned cmd, unsigned code, unsigned alt) {
    node* t = focus_ ? focus_.get() : root_.get();
    if (!t) return false;
    ++input_depth_;
    node_ref keep(t);
    key_params p;
    p.target = element(t);
    p.key_code = code;
    p.alt_state = alt;
    bool handled = dispatch(t, HANDLE_KEY, p, cmd,
                            [](event_handler& h, element he, key_params& q) { return h.handle_key(he, q); });
    if (!handled && t->get_view() == this)
        handled = run_default(t, [&](control& c, node& n) { p.cmd = cmd; return c.key(*this, n, p); });
    if (!handled && cmd == KEY_DOWN && code == VK_TAB && !(alt & CONTROL_KEY_PRESSED)) {
        move_focus(alt & SHIFT_KEY_PRESSED);
        handled = true;
    }
    end_input();
    return handled;
}

namespace {
unsigned vk_of(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c;
    if (c >= L'a' && c <= L'z') return c - L'a' + L'A';
    if (c >= L'A' && c <= L'Z') return c;
    switch (c) {
    case L'-': return VK_OEM_MINUS;
    case L',': return VK_OEM_COMMA;
    case L'.': return VK_OEM_PERIOD;
    case L' ': return VK_SPACE;
    case L'\b': return VK_BACK;
    case L'\t': return VK_TAB;
    case L'\r':
    case L'\n': return VK_RETURN;
    default: return 0;
    }
}
} // namespace

void view::key_press(unsigned vk, unsigned ch, unsigned alt) {
    ++input_depth_;
    key(KEY_DOWN, vk, alt);
    if (ch) key(KEY_CHAR, ch, alt);
    end_input();
    key(KEY_UP, vk, alt);
}

void view::type_text(const std::wstring& text) {
    for (wchar_t c : text) {
        unsigned alt = (c >= L'A' && c <= L'Z') ? unsigned(SHIFT_KEY_PRESSED) : 0u;
        key_press(vk_of(c), static_cast<unsigned>(c), alt);
    }
}

void view::press(unsigned vk, unsigned alt) {
    unsigned ch = 0;
    if (vk == VK_BACK) ch = 8;
    else if ((alt & CONTROL_KEY_PRESSED) && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
    key_press(vk, ch, alt);
}

void view::field_key(element field, const std::wstring& text, int sel_start, int sel_end, unsigned vk, unsigned ch,
                     unsigned alt) {
    node* n = field.get_node();
    if (!n || n->get_view() != this) return;
    ++input_depth_;
    focus_to(n, false);
    if (field.text() != text) field.set_text(text);
    field.xcall("setSelection", {value(sel_start), value(sel_end)});
    key_press(vk, ch, alt);
    end_input();
}

void view::user_value(element he, const value& v) {
    node* n = he.get_node();
    if (!n || n->get_view() != this) return;
    ++input_depth_;
    set_value(he, v);
    unsigned type = n->ctl ? n->ctl->type() : CTL_NO;
    unsigned code = EDIT_VALUE_CHANGED;
    if (type == CTL_CHECKBOX || type == CTL_RADIO || type == CTL_SLIDER || type == CTL_MENUBUTTON) code = BUTTON_STATE_CHANGED;
    else if (type == CTL_SELECT_SINGLE || type == CTL_SELECT_MULTIPLE || type == CTL_DD_SELECT) code = SELECT_SELECTION_CHANGED;
    send_event(he, code, he);
    end_input();
}

bool view::drag(element source, element target, point pos, bool copy) {
    node* s = source.get_node();
    node* t = target.get_node();
    if (!s || !t || s->get_view() != this || t->get_view() != this) return false;
    ++input_depth_;
    // The dragged element: the source or its nearest draggable ancestor.
    node* dragged = nullptr;
    std::wstring mode;
    for (node* n = s; n; n = n->parent) {
        const std::wstring* d = n->is_element() ? style_of(n)->find("draggable") : nullptr;
        if (d && !d->empty() && *d != L"none") { dragged = n; mode = *d; break; }
    }
    bool result = false;
    if (dragged) {
        bool copying = mode == L"only-copy" || (mode == L"copy-move" && copy);
        node_ref keep_dragged(dragged);
        // The drop target: the nearest element under the point whose accept-drop takes the dragged element.
        node* drop_target = nullptr;
        std::wstring drop_mode;
        for (node* n = t; n; n = n->parent) {
            if (!n->is_element()) continue;
            auto cs = style_of(n);
            const std::wstring* accept = cs->find("accept-drop");
            if (!accept || accept->rfind(L"selector(", 0) != 0) continue;
            std::wstring sel = accept->substr(9, accept->rfind(L')') - 9);
            auto list = selector(wide_to_utf8(sel));
            if (list && list->matches(dragged)) {
                drop_target = n;
                const std::wstring* dm = cs->find("drop");
                drop_mode = dm ? *dm : L"append";
                break;
            }
        }
        if (drop_target && !inside(drop_target, dragged)) {
            node_ref keep_target(drop_target);
            set_state(dragged, STATE_DRAG_SOURCE, 0);
            // With drop:insert a copy stands at the drop position as the marker while the drop is told.
            element marker;
            if (drop_mode == L"insert") {
                marker = element(dragged).clone();
                marker.get_node()->state |= STATE_DROP_MARKER;
                std::size_t at = drop_target->children.size();
                node* over = t;
                while (over && over->parent != drop_target) over = over->parent;
                if (over) {
                    at = static_cast<std::size_t>(over->position());
                    rect r = location(over, ROOT_RELATIVE | BORDER_BOX);
                    if (r.height() > 0 && pos.y >= r.height() / 2) ++at;
                }
                insert_children(drop_target, {node_ref(marker.get_node())}, at);
            }
            mouse_params p;
            p.target = target;
            p.pos = pos;
            p.button_state = MAIN_MOUSE_BUTTON;
            p.alt_state = copy ? unsigned(CONTROL_KEY_PRESSED) : 0u;
            p.dragging = element(dragged);
            p.dragging_mode = copying ? DRAGGING_COPY : DRAGGING_MOVE;
            bool handled = dispatch(t, HANDLE_MOUSE, p, MOUSE_UP | DRAGGING,
                                    [](event_handler& h, element he, mouse_params& q) { return h.handle_mouse(he, q); });
            if (marker) {
                node* m = marker.get_node();
                if (m->parent == drop_target) {
                    set_state(m, 0, STATE_DROP_MARKER);
                    if (!copying && dragged != m) element(dragged).destroy();
                    result = true;
                }
            } else if (!handled) {
                if (drop_mode == L"recycle") {
                    if (!copying || mode == L"copy-move") element(dragged).destroy();
                } else if (drop_mode == L"append") {
                    element moved = copying ? element(dragged).clone() : element(dragged);
                    element(drop_target).append(moved);
                }
                result = true;
            } else {
                result = true;
            }
            if (dragged->get_view() == this) set_state(dragged, 0, STATE_DRAG_SOURCE);
        }
    }
    end_input();
    return result;
}

// ---- timers ----

void view::start_timer(element he, unsigned ms, std::uintptr_t id) {
    node* n = he.get_node();
    if (!n || n->get_view() != this) return;
    stop_timer(he, id);
    if (ms == 0) return;
    timers_.push_back({node_ref(n), id, ms, now_ + ms});
}

void view::stop_timer(element he, std::uintptr_t id) {
    std::erase_if(timers_, [&](auto& t) { return t.target.get() == he.get_node() && t.id == id; });
}

std::optional<unsigned> view::next_timer_due() const {
    std::optional<unsigned> best;
    for (auto& t : timers_) {
        unsigned in = t.due > now_ ? static_cast<unsigned>(t.due - now_) : 0;
        if (!best || in < *best) best = in;
    }
    return best;
}

void view::advance_time(unsigned ms) {
    unsigned long long end = now_ + ms;
    ++input_depth_;
    while (true) {
        auto it = std::min_element(timers_.begin(), timers_.end(), [](auto& a, auto& b) { return a.due < b.due; });
        if (it == timers_.end() || it->due > end) break;
        now_ = it->due;
        timer t = *it;
        it->due += t.interval;
        node* n = t.target.get();
        timer_params p;
        p.timer_id = t.id;
        bool keep = false;
        auto snapshot = n->handlers;
        for (auto h = snapshot.rbegin(); h != snapshot.rend(); ++h)
            if ((h->groups & HANDLE_TIMER) && h->handler->handle_timer(element(n), p)) { keep = true; break; }
        if (!keep) stop_timer(element(n), t.id);
    }
    now_ = end;
    end_input();
}

// ---- capture and popups ----

void view::set_capture(element he) {
    if (he && he.get_node()->get_view() == this) capture_ = node_ref(he.get_node());
}
void view::release_capture() { capture_ = {}; }
element view::capture() const { return element(capture_.get()); }

void view::show_popup(element popup, element anchor, point pos, unsigned /*placement*/) {
    node* p = popup.get_node();
    if (!p || p->get_view() != this) return;
    ++input_depth_;
    hide_popup(popup);
    popups_.push_back({node_ref(p), node_ref(anchor.get_node()), pos});
    set_state(p, STATE_POPUP, 0);
    if (anchor) set_state(anchor.get_node(), STATE_OWNS_POPUP, 0);
    journal(change_kind::popup, p);
    send_event(popup, POPUP_READY, anchor);
    end_input();
}

void view::hide_popup(element popup) {
    node* p = popup.get_node();
    auto it = std::find_if(popups_.begin(), popups_.end(), [&](auto& e) { return e.popup.get() == p; });
    if (it == popups_.end()) return;
    ++input_depth_;
    popup_entry e = *it;
    popups_.erase(it);
    set_state(p, 0, STATE_POPUP);
    if (e.anchor) set_state(e.anchor.get(), 0, STATE_OWNS_POPUP);
    journal(change_kind::popup, p);
    send_event(popup, POPUP_DISMISSED, element(e.anchor.get()));
    end_input();
}

void view::hide_popups() {
    while (!popups_.empty()) hide_popup(element(popups_.back().popup.get()));
}

element view::popup() const { return popups_.empty() ? element() : element(popups_.back().popup.get()); }

element view::popup_owner(element popup) const {
    for (auto& e : popups_)
        if (e.popup.get() == popup.get_node()) return element(e.anchor.get());
    return {};
}

// ---- geometry and drawing ----

void view::set_size(int width, int height) {
    width_ = width;
    height_ = height;
}

void view::set_clipboard_text(const std::wstring& t) {
    if (clipboard_) clipboard_->set_text(t);
    else own_clipboard_ = t;
}

void view::set_element_box(std::uint64_t node_id, rect border_box) {
    auto it = ids_.find(node_id);
    if (it == ids_.end()) return;
    node* n = it->second;
    // The first box the page reports is where the element starts, not a change.
    const bool resized = n->has_box && (n->box.width() != border_box.width() || n->box.height() != border_box.height());
    n->box = border_box;
    n->has_box = true;
    if (!resized) return;
    // The element's own size handlers hear it; none of them may outlive the call.
    node_ref keep(n);
    for (const auto& h : std::vector<handler_entry>(n->handlers)) {
        if (!keep || keep->get_view() != this) break;
        if (std::none_of(n->handlers.begin(), n->handlers.end(), [&](const handler_entry& e) { return e.handler == h.handler; })) continue;
        if (!(h.groups & h.handler->subscription() & HANDLE_SIZE)) continue;
        h.handler->handle_size(element(n));
    }
}

rect view::location(const node* n, unsigned kind) const {
    if (!n) return {};
    rect r;
    if (!n->parent) r = {0, 0, width_, height_};
    else if (n->has_box) r = n->box;
    else {
        // Headless: the size the style gives, at the origin.
        auto cs = const_cast<view*>(this)->style_of(n);
        int w = cs->find("width") ? css_pixels(*cs->find("width")) : -1;
        int h = cs->find("height") ? css_pixels(*cs->find("height")) : -1;
        r = {0, 0, w < 0 ? 100 : w, h < 0 ? 20 : h};
    }
    switch (kind & 0x0F) {
    case SELF_RELATIVE: return {0, 0, r.width(), r.height()};
    case CONTAINER_RELATIVE: {
        rect pr = n->parent ? location(n->parent, ROOT_RELATIVE) : rect{};
        return {r.left - pr.left, r.top - pr.top, r.right - pr.left, r.bottom - pr.top};
    }
    default: return r;
    }
}

void view::update(element he, unsigned flags) {
    node* n = he.get_node();
    if (!n || n->get_view() != this) return;
    ++input_depth_;
    if (flags & (RESET_STYLE_DEEP | RESET_STYLE_THIS | MEASURE_DEEP)) {
        invalidate_styles();
        bind_behaviors(n);
    }
    if (flags & REDRAW_NOW) {
        // Elements that draw get their layers drawn now, into their picture.
        std::vector<node_ref> drawers;
        for_each_node(n, [&](node* m) {
            if (std::any_of(m->handlers.begin(), m->handlers.end(), [](auto& h) { return h.groups & HANDLE_DRAW; }))
                drawers.push_back(node_ref(m));
        });
        for (auto& d : drawers) {
            rect r = location(d.get(), ROOT_RELATIVE | CONTENT_BOX);
            int w = std::max(1, r.width()), h = std::max(1, r.height());
            auto& surface = surfaces_[d->id];
            if (!surface || surface->width() != w || surface->height() != h) surface = std::make_unique<image>(w, h);
            surface->clear(rgbt(255, 255, 255, 255));
            graphics gfx(*surface);
            for (unsigned layer : {DRAW_BACKGROUND, DRAW_CONTENT, DRAW_FOREGROUND}) {
                draw_params p;
                p.cmd = layer;
                p.gfx = &gfx;
                p.surface = surface.get();
                p.area = {0, 0, w, h};
                auto snapshot = d->handlers;
                for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
                    if ((it->groups & HANDLE_DRAW) && it->handler->handle_draw(element(d.get()), p)) break;
            }
            journal(change_kind::canvas, d.get());
        }
    }
    end_input();
}

const image* view::surface_of(element he) const {
    auto it = surfaces_.find(he.node_id());
    return it == surfaces_.end() ? nullptr : it->second.get();
}

} // namespace htmlayout
