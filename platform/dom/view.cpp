// The view: its document, style sheets, behaviours, control values, geometry and drawing.

#include "platform/dom/view_parts.hpp"

#include "platform/dom/control.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/dom/html.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <array>
#include <cwctype>

namespace htmlayout {

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

namespace {

// The bare input rule makes edit the fallback; the later rules with a type attribute give other
// inputs their own behavior.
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

// One sheet shared by all views, parsed on first use. The loader is empty, so this text must not
// depend on loading other sheets.
style_sheet& master_sheet()
{
    static style_sheet sheet = [] {
        style_sheet s;
        parse_style_sheet(default_css, s, {});
        return s;
    }();
    return sheet;
}

// Splits at white space and commas, and runs of them give no empty names: "edit, , my-list" gives
// "edit" and "my-list".
std::vector<std::string> split_names(const std::wstring& text)
{
    std::vector<std::string> out;
    std::string cur;
    for (wchar_t c : text) {
        if (std::iswspace(c) || c == L',') {
            if (!cur.empty())
                out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += wide_to_utf8(std::wstring(1, c));
        }
    }
    if (!cur.empty())
        out.push_back(std::move(cur));
    return out;
}

// Gives whole pixels, cut toward zero, or -1 for what it cannot read. An em is a fixed 16 pixels
// whatever the font, so "1.5em" is 24; "12pt" is 12 * 4 / 3 = 16; "50%" and "auto" give -1.
int css_pixels(const std::wstring& v)
{
    if (v.empty())
        return -1;
    std::size_t used = 0;
    double d = 0;
    try {
        d = std::stod(v, &used);
    } catch (...) {
        return -1;
    }
    std::wstring unit = v.substr(used);
    if (unit.empty() || unit == L"px" || unit == L"dip")
        return static_cast<int>(d);
    if (unit == L"em")
        return static_cast<int>(d * 16);
    if (unit == L"pt")
        return static_cast<int>(d * 4 / 3);
    return -1;
}

} // namespace

view::view(host* h) : host_(h)
{}

// Handlers are told they are detached while the view's members still exist.
view::~view()
{
    reset_document();
}

namespace {
std::string& appended_master_css()
{
    static std::string text;
    return text;
}
} // namespace

void view::append_master_css(std::string_view css)
{
    parse_style_sheet(css, master_sheet(), {});
    // Only appended text is kept here, not the built-in rules. The newline keeps the end of one
    // piece from running into the start of the next.
    appended_master_css().append(css).append("\n");
}

const std::string& view::master_css()
{
    return appended_master_css();
}

bool view::has_style_sets() const
{
    return !sheet_.sets.empty() || !master_sheet().sets.empty();
}

std::pair<std::wstring, bool> view::style_set_root(const node* n)
{
    const style_sheet& master = master_sheet();
    if (naming_from_ != std::pair{master.rules.size(), sheet_.rules.size()}) {
        master_naming_ = set_naming_rules(master);
        document_naming_ = set_naming_rules(sheet_);
        naming_from_ = {master.rules.size(), sheet_.rules.size()};
    }
    std::wstring name = named_style_set(n, master_naming_, document_naming_);
    if (name.empty())
        return {};
    std::string const key = wide_to_utf8(name);
    // The document's set hides a master set of the same name, so the flag is true only when the
    // master sheet alone defines it. A name defined in neither is still returned, with false.
    bool const from_master = !sheet_.sets.contains(key) && master.sets.contains(key);
    return {std::move(name), from_master};
}

void view::reset_document()
{
    posted_.clear();
    timers_.clear();
    popups_.clear();
    focus_ = capture_ = hover_ = {};
    surfaces_.clear();
    journal_.clear();
    journaled_.clear();
    if (root_) {
        // This reference keeps the tree alive while handlers are told to leave. They are detached
        // before the ids and the owner are cleared, so that their detached call still sees an
        // element of this view.
        node_ref old = root_;
        for_each_node(old.get(), [&](node* n) { detach_all(n); });
        for_each_node(old.get(), [&](node* n) { n->id = 0; });
        old->owner = nullptr;
        root_ = {};
    }
    menus_.clear();
    ids_.clear();
    sheet_ = {};
    sibling_rules_from_ = {};
    any_sibling_ = true;
    // An index recognises its list by address and size, which the next document's rules could
    // happen to share, so the old indexes must go with the old sheet.
    rule_indexes_.clear();
    ++style_generation_;
}

// Gives no data without a host, for a refused URL and for one that starts with "#". An empty
// answer counts as no data too, so callers need only one test.
std::optional<std::string> view::load_data(const std::string& url)
{
    if (!host_ || !is_allowed_url(utf8_to_wide(url)) || url.rfind("#", 0) == 0)
        return std::nullopt;
    auto data = host_->load_data(*this, url);
    if (data && data->empty())
        return std::nullopt;
    return data;
}

// The order matters: includes are expanded first so that style elements inside them are found, the
// sheets are read before behaviors are bound from them, and nodes get their ids before any handler
// meets them. On a failed parse the previous document is already gone.
bool view::load_html(std::string_view html)
{
    reset_document();
    root_ = parse_document(html);
    if (!root_)
        return false;
    root_->owner = this;
    auto within_document = [this](const node* n) {
        while (n && n != root_.get())
            n = n->parent;
        return n != nullptr;
    };
    // Includes pull other documents in place of the include element.
    for (int depth = 0; depth < 8; ++depth) {
        // Held, as an include inside another one goes with the outer one's removal.
        std::vector<node_ref> includes;
        for_each_node(root_.get(), [&](node* n) {
            if (n->is_element() && n->tag == "include")
                includes.emplace_back(n);
        });
        if (includes.empty())
            break;
        for (node_ref& inc : includes) {
            node* parent = inc->parent;
            // The walk up from an include nested in one already replaced ends at the removed outer
            // element, whose parent is null, so the nested one is skipped.
            if (!parent || !within_document(parent))
                continue;
            // Without a src or without data this stays empty, and the include element just
            // disappears.
            std::vector<node_ref> content;
            if (const std::wstring* src = inc->find_attribute("src"))
                if (auto data = load_data(wide_to_utf8(*src)))
                    content = parse_fragment(*data, parent->tag);
            // The position is read before the erase, and the content goes in at that same index.
            // With the include at 2, the sibling that was at 3 moves to 2 and then ends up behind
            // the inserted nodes.
            std::size_t at = static_cast<std::size_t>(inc->position());
            parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(at));
            inc->parent = nullptr;
            for (auto& c : content)
                c->parent = parent;
            parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), content.begin(),
                                    content.end());
        }
    }
    load_styles(root_.get());
    adopt(root_.get());
    input_scope scope(*this);
    bind_behaviors(root_.get());
    if (host_)
        host_->document_complete(*this);
    send_event(root(), DOCUMENT_COMPLETE, root());
    document_changed_ = true;
    return true;
}

// Style elements and links are read in document order, so rules of later ones come later in the
// sheet. A link counts only if its rel is exactly "stylesheet". The new generation makes styles
// computed before this stale.
void view::load_styles(node* n)
{
    auto loader = [this](const std::string& url) { return load_data(url); };
    for_each_node(n, [&](node* e) {
        if (!e->is_element())
            return;
        if (e->tag == "style") {
            std::wstring css;
            for (auto& c : e->children)
                css += c->text;
            parse_style_sheet(wide_to_utf8(css), sheet_, loader);
        } else if (e->tag == "link") {
            const std::wstring* rel = e->find_attribute("rel");
            const std::wstring* href = e->find_attribute("href");
            if (rel && href && *rel == L"stylesheet")
                if (auto data = load_data(wide_to_utf8(*href)))
                    parse_style_sheet(*data, sheet_, loader);
        }
    });
    ++style_generation_;
}

element view::root() const
{
    return element(root_.get());
}

element view::get_element_by_id(std::uint64_t node_id) const
{
    auto it = ids_.find(node_id);
    return it == ids_.end() ? element() : element(it->second);
}

element view::focus_element() const
{
    return element(focus_.get());
}

// Parsed selectors are cached by their text. When the cache has passed 4096 entries it is emptied
// whole; lists still in use live on through the callers' shared pointers.
std::shared_ptr<const selector_list> view::selector(std::string_view text)
{
    auto it = selectors_.find(std::string(text));
    if (it != selectors_.end())
        return it->second;
    auto s = selector_list::parse(text);
    if (selectors_.size() > 4096)
        selectors_.clear();
    selectors_.emplace(std::string(text), s);
    return s;
}

namespace {

void stale_styles(node* n)
{
    // Zero marks the cached style as out of date for style_of. The whole subtree is marked because
    // a child's style is computed from its parent's.
    n->style_generation = 0;
    for (auto& c : n->children)
        stale_styles(c.get());
}

} // namespace

// Collects the tags that stand before a "+" or "~" in the rules of both sheets and their sets. For
// "li + p" the tag li is noted, so a change to a p alone need not reach its later siblings. A
// compound without a tag, as in ".on ~ p", could be any element and sets any_sibling_, which makes
// the answer true for every node.
bool view::joins_later_siblings(const node* n)
{
    const style_sheet& master = master_sheet();
    const std::array<std::size_t, 4> from{master.rules.size(), master.sets.size(), sheet_.rules.size(),
                                          sheet_.sets.size()};
    if (sibling_rules_from_ != from) {
        sibling_tags_.clear();
        any_sibling_ = false;
        const auto take = [&](const std::vector<style_rule>& rules) {
            for (const style_rule& r : rules)
                if (r.selectors)
                    for (const complex_selector& c : r.selectors->items())
                        for (std::size_t i = 0; i < c.combinators.size() && i < c.parts.size(); ++i)
                            if (c.combinators[i] == '+' || c.combinators[i] == '~') {
                                const std::string& tag = c.parts[i].tag;
                                if (tag.empty() || tag == "*")
                                    any_sibling_ = true;
                                else
                                    sibling_tags_.insert(tag);
                            }
        };
        for (const style_sheet* sheet : {&master, static_cast<const style_sheet*>(&sheet_)}) {
            take(sheet->rules);
            for (const auto& set : sheet->sets)
                take(set.second);
        }
        sibling_rules_from_ = from;
    }
    return any_sibling_ || sibling_tags_.contains(n->tag);
}

// A node without a parent stales the whole view. Otherwise the node's subtree is enough, unless
// sibling rules may look back at it; then the later siblings go too. With five items and "li +
// li", a change to the second stales items two to five. Earlier siblings are left alone, since "+"
// and "~" only look backward.
void view::invalidate_styles_from(node* n)
{
    if (!n->parent) {
        invalidate_styles();
        return;
    }
    // Where no rule joins an element such as N to a later sibling, the later siblings' styles do
    // not look at N.
    if (!joins_later_siblings(n)) {
        stale_styles(n);
        return;
    }
    auto& siblings = n->parent->children;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == n; });
    for (; at != siblings.end(); ++at)
        stale_styles(at->get());
}

void view::invalidate_styles_below(node* parent, bool was_empty)
{
    // The parent's :empty changes with its first child.
    if (was_empty) {
        invalidate_styles_from(parent);
        return;
    }
    // With other children present before, the parent keeps its own style and only the subtrees of
    // its children are staled.
    for (auto& c : parent->children)
        stale_styles(c.get());
}

// Recomputes only when the cached style is missing or of another generation, going up to the
// parent first. Staling works downward through whole subtrees, which is why a current style can be
// returned without checking the ancestors. The const_cast is there to fill the cache in the node.
std::shared_ptr<const computed_style> view::style_of(const node* n)
{
    node* m = const_cast<node*>(n);
    if (m->style && m->style_generation == style_generation_)
        return m->style;
    // Held as a shared pointer so that the parent's style stays alive while compute_style uses the
    // raw pointer.
    std::shared_ptr<const computed_style> parent_style;
    if (m->parent)
        parent_style = style_of(m->parent);
    m->style = compute_style(m, master_sheet(), sheet_, parent_style.get(), &rule_indexes_);
    m->style_generation = style_generation_;
    return m->style;
}

// ---- tree bookkeeping ----

void view::adopt(node* subtree)
{
    for_each_node(subtree, [&](node* n) {
        if (!n->is_element())
            return;
        // A node that comes back with its old id keeps it if the id is free; a new node, or one
        // whose id is in the table, takes the next number. A subtree still registered must
        // therefore go through forget first, or its nodes would be renumbered.
        if (n->id == 0 || ids_.count(n->id))
            n->id = next_id_++;
        ids_[n->id] = n;
    });
}

// Drops what the view holds on a subtree: ids, pictures, focus, capture, hover and popups. The
// nodes keep their id, so a later adopt can give them the same one. Handlers are not touched;
// detach_all does that.
void view::forget(node* subtree)
{
    for_each_node(subtree, [&](node* n) {
        if (n->id)
            ids_.erase(n->id);
        surfaces_.erase(n->id);
    });
    if (focus_ && inside(focus_.get(), subtree))
        focus_ = {};
    if (capture_ && inside(capture_.get(), subtree))
        capture_ = {};
    if (hover_ && inside(hover_.get(), subtree))
        hover_ = {};
    std::erase_if(popups_, [&](auto& p) { return inside(p.popup.get(), subtree); });
}

// ---- behaviours and handlers ----

void view::bind_behaviors(node* subtree)
{
    if (!subtree || subtree->get_view() != this)
        return;
    // The elements are listed with references before any is bound, because attaching runs handler
    // code that may change the tree.
    std::vector<node_ref> order;
    for_each_node(subtree, [&](node* n) {
        if (n->is_element())
            order.push_back(node_ref(n));
    });
    for (auto& ref : order) {
        node* n = ref.get();
        // An earlier element's handler may have taken this one out of the view.
        if (n->get_view() != this)
            continue;
        const std::wstring* b = style_of(n)->find("behavior");
        std::string names = b ? wide_to_utf8(*b) : std::string();
        // Unchanged names leave controls and handlers as they are, so binding the same subtree
        // again is cheap and keeps their state.
        if (names == n->bound_behaviors)
            continue;
        // Handlers that came with the old style go.
        auto old = n->handlers;
        for (auto& h : old)
            if (h.from_style)
                detach_handler(n, h.handler);
        n->ctl.reset();
        // Recorded before anything attaches, so a nested bind during an attached call finds this
        // element already done.
        n->bound_behaviors = names;
        std::vector<std::string> list;
        // A value wholly in quotes is one name, spaces included: "my list" in quotes is a single
        // behavior, without quotes it is two.
        if (b && b->size() >= 2 && (b->front() == L'"' || b->front() == L'\'') && b->back() == b->front())
            list.push_back(wide_to_utf8(b->substr(1, b->size() - 2)));
        else
            list = split_names(b ? *b : std::wstring());
        for (auto& name : list) {
            // The first name that gives a control fills the element's one control slot. Further
            // control names are used up without effect, so "edit number" gives an edit; only names
            // that make no control are offered to the host.
            if (auto c = make_control(name, *n)) {
                if (!n->ctl) {
                    n->ctl = std::move(c);
                    n->ctl->attached(*this, *n);
                    // A control sets its element's first states (checked, empty, read-only).
                    invalidate_styles_from(n);
                }
                continue;
            }
            attach_request r{element(n), name};
            // Groups of 0 from the host mean the handler's own subscription. The last argument
            // marks the handler as coming from the style, so that a later change of behavior
            // removes it.
            if (host_ && host_->attach_behavior(*this, r) && r.handler)
                attach_handler(n, r.handler, r.groups ? r.groups : r.handler->subscription(), true);
        }
    }
}

// Attaching the same handler twice only replaces its groups; it is not linked again and gets no
// second attached call.
void view::attach_handler(node* n, event_handler* h, unsigned groups, bool from_style)
{
    for (auto& e : n->handlers)
        if (e.handler == h) {
            e.groups = groups;
            return;
        }
    link_handler(n, h, groups, from_style);
    h->attached(element(n));
}

void view::detach_handler(node* n, event_handler* h)
{
    if (unlink_handler(n, h))
        h->detached(element(n));
}

void view::detach_all(node* subtree)
{
    for_each_node(subtree, [&](node* n) {
        // The list is read anew on each turn and the entry unlinked before the call, since a
        // detached handler may itself change the list.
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

// A control or handler that answers the value method has the first say; otherwise the element's
// text is the value.
value view::get_value(element he)
{
    value_params p(false);
    if (call_method(he, p))
        return p.val;
    node* n = he.get_node();
    if (!n)
        return {};
    return value(he.text());
}

void view::set_value(element he, const value& v)
{
    value_params p(true, v);
    if (call_method(he, p))
        return;
    he.set_text(v.get(L""));
}

// Keeps the empty state in step with the text for the text-like controls, touching it only when it
// flips. A change made by code is passed on to the control; a change by the user is sent as an
// event instead, and the result is that of the event.
bool view::text_changed(node* n, bool by_user)
{
    if (n->ctl) {
        journal(change_kind::value, n);
        unsigned t = n->ctl->type();
        if (t == CTL_EDIT || t == CTL_NUMERIC || t == CTL_TEXTAREA || t == CTL_PASSWORD || t == CTL_TIME
            || t == CTL_MASKED) {
            bool empty = element(n).text().empty();
            if (empty != bool(n->state & STATE_EMPTY))
                set_state(n, empty ? STATE_EMPTY : 0u, empty ? 0u : STATE_EMPTY);
        }
    }
    if (n->ctl && !by_user)
        n->ctl->text_set(*this, *n);
    if (by_user)
        return send_event(element(n), EDIT_VALUE_CHANGED, element(n), 0);
    return false;
}

// ---- geometry and drawing ----

void view::set_size(int width, int height)
{
    width_ = width;
    height_ = height;
}

void view::set_clipboard_text(const std::wstring& t)
{
    if (clipboard_)
        clipboard_->set_text(t);
    else
        own_clipboard_ = t;
}

void view::set_element_box(std::uint64_t node_id, rect border_box)
{
    auto it = ids_.find(node_id);
    if (it == ids_.end())
        return;
    // A box that only moves is stored without telling the handlers: 100 by 20 at another place is
    // no resize.
    node* n = it->second;
    // The first box the page reports is where the element starts, not a change.
    const bool resized = n->has_box && (n->box.width() != border_box.width() || n->box.height() != border_box.height());
    n->box = border_box;
    n->has_box = true;
    if (!resized)
        return;
    // The element's own size handlers hear it; none of them may outlive the call.
    node_ref keep(n);
    for (const auto& h : std::vector<handler_entry>(n->handlers)) {
        if (!keep || keep->get_view() != this)
            break;
        // The loop runs over a copy, so a handler detached by an earlier one is still in it and
        // must be skipped, as it may no longer exist.
        if (std::none_of(n->handlers.begin(), n->handlers.end(),
                         [&](const handler_entry& e) { return e.handler == h.handler; }))
            continue;
        if (!(h.groups & h.handler->subscription() & HANDLE_SIZE))
            continue;
        h.handler->handle_size(element(n));
    }
}

// The root covers the whole view, other elements use the box reported for them, and without one
// the style's size or 100 by 20 is taken. Only the low four bits of kind are looked at, to choose
// the origin. For a left edge of 30 in a parent at 10, the container-relative left is 20.
rect view::location(const node* n, unsigned kind) const
{
    if (!n)
        return {};
    rect r;
    if (!n->parent)
        r = {0, 0, width_, height_};
    else if (n->has_box)
        r = n->box;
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

void view::update(element he, unsigned flags)
{
    node* n = he.get_node();
    if (!n || n->get_view() != this)
        return;
    input_scope scope(*this);
    // Every change of the tree already stales the styles it reaches: a reset binds anew what they name.
    if (flags & (RESET_STYLE_DEEP | RESET_STYLE_THIS | MEASURE_DEEP))
        bind_behaviors(n);
    if (flags & REDRAW_NOW)
        redraw(n);
    else if (std::none_of(redraws_.begin(), redraws_.end(), [n](const node_ref& r) { return r.get() == n; }))
        redraws_.push_back(node_ref(n));
}

void view::redraw_pending()
{
    // Taken out of the member first, so that updates requested while drawing queue for the next
    // round and do not disturb this loop.
    auto pending = std::move(redraws_);
    redraws_.clear();
    for (auto& r : pending)
        if (r && r->get_view() == this)
            redraw(r.get());
}

// Elements that draw get their layers drawn, into their picture.
void view::redraw(node* n)
{
    std::vector<node_ref> drawers;
    for_each_node(n, [&](node* m) {
        if (std::any_of(m->handlers.begin(), m->handlers.end(), [](auto& h) { return h.groups & HANDLE_DRAW; }))
            drawers.push_back(node_ref(m));
    });
    for (auto& d : drawers) {
        rect r = location(d.get(), ROOT_RELATIVE | CONTENT_BOX);
        // A picture needs at least one pixel each way, even for an element with an empty box.
        int w = std::max(1, r.width()), h = std::max(1, r.height());
        auto& surface = surfaces_[d->id];
        if (!surface || surface->width() != w || surface->height() != h)
            surface = std::make_unique<image>(w, h);
        surface->clear(rgbt(255, 255, 255, 255));
        graphics gfx(*surface);
        for (unsigned layer : {DRAW_BACKGROUND, DRAW_CONTENT, DRAW_FOREGROUND}) {
            draw_params p;
            p.cmd = layer;
            p.gfx = &gfx;
            p.surface = surface.get();
            p.area = {0, 0, w, h};
            auto snapshot = d->handlers;
            // Handlers are asked from the end of the list, and the first that returns true
            // finishes this layer only; the next layer starts again from the end. The copy keeps
            // the iteration valid if a handler changes the list.
            for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
                if ((it->groups & HANDLE_DRAW) && it->handler->handle_draw(element(d.get()), p))
                    break;
        }
        journal(change_kind::canvas, d.get());
    }
}

// Null until the element has been drawn, and again once forget or a document reset has dropped its
// picture.
const image* view::surface_of(element he) const
{
    auto it = surfaces_.find(he.node_id());
    return it == surfaces_.end() ? nullptr : it->second.get();
}

} // namespace htmlayout
