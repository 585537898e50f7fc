/*
 * Implements the counted node tree and the element handle through which it is read and edited. A
 * parent owns its children by counted references, while the link back to the parent is a plain
 * pointer that must be cut by hand. The view is found through the root's owner: with one, edits
 * also tell it which nodes came or went, which styles to redo and what to journal; without one,
 * only the tree changes. Values, events, timers and popups are passed to the view and do nothing
 * without it.
 */
#include "platform/dom/element.hpp"

#include "platform/dom/control.hpp"
#include "platform/dom/event_handler.hpp"
#include "platform/dom/html.hpp"
#include "platform/dom/node.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/sys/text.hpp"

#include <algorithm>
#include <cwctype>

namespace htmlayout {

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

// ---- node ----

node_ref::node_ref(node* n) : p_(n)
{
    if (p_)
        ++p_->refs;
}

node_ref::~node_ref()
{
    // The last reference deletes the node, whether held here or by an element; both use the same
    // count.
    if (p_ && --p_->refs == 0)
        delete p_;
}

node::node(node_kind k) : kind(k)
{}

node::~node()
{
    // Handlers list the nodes they sit on, so the dying node takes itself off each list and leaves
    // no dangling pointer.
    for (auto& e : handlers) {
        auto& list = e.handler->nodes_;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end())
            list.erase(it);
    }
    // A child may outlive its parent when someone else holds it. Its link is cleared only if it
    // still points here, as it may have moved elsewhere.
    for (auto& c : children)
        if (c->parent == this)
            c->parent = nullptr;
}

// Compares the case exactly, so callers pass a lower-case name.
const std::wstring* node::find_attribute(std::string_view name) const
{
    for (auto& [k, v] : attributes)
        if (k == name)
            return &v;
    return nullptr;
}

// The real slot among all children, blank text included, or -1 for a root. It can differ from
// element::index, which counts only what the API shows.
int node::position() const
{
    if (!parent)
        return -1;
    auto& sib = parent->children;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

node* node::root()
{
    node* r = this;
    while (r->parent)
        r = r->parent;
    return r;
}

view* node::get_view()
{
    // Only the root's owner counts, so a node cut from its tree no longer finds the view it was
    // in. Code that needs the view after a removal must fetch it before.
    return root()->owner;
}

view* view_of(const node* n)
{
    return n ? const_cast<node*>(n)->get_view() : nullptr;
}

namespace {
using platform::sys::ascii_lower;

bool blank(const std::wstring& t)
{
    // A no-break space counts as content, so a run of them is still shown; an empty text is blank.
    return std::all_of(t.begin(), t.end(), [](wchar_t c) { return std::iswspace(c) && c != 0xA0; });
}

// Children the API shows: elements, and text runs only beside elements.
std::vector<node*> api_children(const node* n)
{
    std::vector<node*> out;
    if (!n)
        return out;
    // An element with text alone reports no children. In "a<b>c</b> " the API shows two: the text
    // "a" and the b element; the blank end is left out.
    bool has_element = std::any_of(n->children.begin(), n->children.end(), [](auto& c) { return c->is_element(); });
    if (!has_element)
        return out;
    for (auto& c : n->children)
        if (c->is_element() || !blank(c->text))
            out.push_back(c.get());
    return out;
}

// Joins the runs in document order with nothing between them, so two paragraphs "a" and "b" give
// "ab".
void collect_text(const node* n, std::wstring& out)
{
    if (n->is_text()) {
        out += n->text;
        return;
    }
    for (auto& c : n->children)
        collect_text(c.get(), out);
}

// Copies tag, attributes, text and the listed state bits. Handlers and the control are not copied,
// nor are passing states outside the mask, and the top copy has no parent.
node_ref deep_clone(const node* n)
{
    node_ref c(new node(n->kind));
    c->tag = n->tag;
    c->attributes = n->attributes;
    c->text = n->text;
    c->state =
        n->state & (STATE_CHECKED | STATE_DISABLED | STATE_CURRENT | STATE_EXPANDED | STATE_COLLAPSED | STATE_READONLY);
    for (auto& k : n->children) {
        node_ref kc = deep_clone(k.get());
        kc->parent = c.get();
        c->children.push_back(std::move(kc));
    }
    return c;
}

void remove_from_parent(node* n)
{
    node* p = n->parent;
    if (!p)
        return;
    // The view is found and told to forget the node while the node is still linked. keep holds it
    // meanwhile, since erasing the child may drop the last other reference.
    view* v = view_of(p);
    node_ref keep(n);
    if (v)
        v->forget(n);
    auto& sib = p->children;
    sib.erase(std::remove_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == n; }), sib.end());
    n->parent = nullptr;
    if (v) {
        v->journal(change_kind::children, p);
        // The siblings' places and the parent's emptiness change: the parent's styles on.
        v->invalidate_styles_from(p);
    }
}

} // namespace

// Expects nodes that are already out of any other parent; it only overwrites their parent link.
// nodes holds a reference to each through all the calls into the view.
void insert_children(node* parent, std::vector<node_ref> nodes, std::size_t at)
{
    // A place past the end means append.
    at = std::min(at, parent->children.size());
    for (auto& c : nodes)
        c->parent = parent;
    // Read before the insertion, as afterwards the parent is no longer empty and the view could
    // not be told that its emptiness changed.
    const bool was_empty = parent->children.empty();
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), nodes.begin(), nodes.end());
    if (view* v = view_of(parent)) {
        v->invalidate_styles_below(parent, was_empty);
        for (auto& c : nodes)
            v->adopt(c.get());
        v->journal(change_kind::children, parent);
        // Behaviours are bound in a loop of their own, so the first one bound already finds all
        // new siblings adopted and the change journalled.
        for (auto& c : nodes)
            v->bind_behaviors(c.get());
    }
}

// ---- element ----

element::element(node* n) : n_(n)
{
    if (n_)
        ++n_->refs;
}
element::element(const element& o) : element(o.n_)
{}
// The reference moves over without touching the count, and the source is left empty.
element::element(element&& o) noexcept : n_(std::exchange(o.n_, nullptr))
{}
// The argument is already a copy, so swapping is enough: the old node is released when o goes out
// of scope, and assigning an element to itself works.
element& element::operator=(element o) noexcept
{
    std::swap(n_, o.n_);
    return *this;
}
element::~element()
{
    if (n_ && --n_->refs == 0)
        delete n_;
}

// The new element has no parent, and the returned handle holds it. A null tag makes a div, and an
// empty text adds no text node.
element element::create(const char* tag, const std::wstring& text)
{
    node* n = new node(node::element_node);
    n->tag = ascii_lower(tag ? tag : "div");
    if (!text.empty()) {
        node_ref t(new node(node::text_node));
        t->text = text;
        t->parent = n;
        n->children.push_back(std::move(t));
    }
    return element(n);
}

element element::root() const
{
    return n_ ? element(n_->root()) : element();
}
element element::parent() const
{
    return n_ ? element(n_->parent) : element();
}

unsigned element::children_count() const
{
    return static_cast<unsigned>(api_children(n_).size());
}

element element::child(unsigned index) const
{
    auto kids = api_children(n_);
    return index < kids.size() ? element(kids[index]) : element();
}

element element::last_child() const
{
    auto kids = api_children(n_);
    return kids.empty() ? element() : element(kids.back());
}

// 0 can mean the first child, no parent, or a node the API does not show, such as the text in an
// element without child elements.
unsigned element::index() const
{
    if (!n_ || !n_->parent)
        return 0;
    auto kids = api_children(n_->parent);
    auto it = std::find(kids.begin(), kids.end(), n_);
    return it == kids.end() ? 0 : static_cast<unsigned>(it - kids.begin());
}

element element::next_sibling() const
{
    if (!n_ || !n_->parent)
        return {};
    auto kids = api_children(n_->parent);
    auto it = std::find(kids.begin(), kids.end(), n_);
    // A node the API does not show has no neighbours here, even if it has some in the tree.
    return it == kids.end() || it + 1 == kids.end() ? element() : element(*(it + 1));
}

element element::prev_sibling() const
{
    if (!n_ || !n_->parent)
        return {};
    auto kids = api_children(n_->parent);
    auto it = std::find(kids.begin(), kids.end(), n_);
    return it == kids.end() || it == kids.begin() ? element() : element(*(it - 1));
}

std::string element::get_element_type() const
{
    if (!n_)
        return {};
    return n_->is_text() ? "text" : n_->tag;
}

bool element::is_text() const
{
    return n_ && n_->is_text();
}

void element::insert(const element& e, unsigned idx)
{
    if (!n_ || !e.n_ || e.n_ == n_ || !n_->is_element())
        return;
    // Climbs from the target to the root; inserting an ancestor below itself would make a loop of
    // owning references.
    for (node* a = n_; a; a = a->parent)
        if (a == e.n_)
            return; // never under itself
    node_ref keep(e.n_);
    // Removed before the index is read, so the index counts the children left. Moving a within a,
    // b, c to index 1 gives b, a, c, and index 2 gives b, c, a.
    remove_from_parent(e.n_);
    // The index counts the children the API shows.
    std::size_t at = n_->children.size();
    // The API index is turned into a real slot, as blank text may lie between. An index past the
    // shown children appends.
    if (idx != APPEND_INDEX) {
        auto kids = api_children(n_);
        if (idx < kids.size())
            at = static_cast<std::size_t>(kids[idx]->position());
        else if (kids.empty() && idx == 0 && !n_->children.empty())
            at = 0;
    }
    insert_children(n_, {keep}, at);
}

element element::clone() const
{
    if (!n_)
        return {};
    node_ref c = deep_clone(n_);
    return element(c.get());
}

void element::detach()
{
    if (n_)
        remove_from_parent(n_);
}

void element::destroy()
{
    if (!n_)
        return;
    node_ref keep(n_);
    // Fetched before the removal, after which the node can't reach the view. detach, unlike this,
    // makes no detach_all call.
    view* v = view_of(n_);
    remove_from_parent(n_);
    if (v)
        v->detach_all(n_);
}

void element::clear()
{
    if (!n_)
        return;
    view* v = view_of(n_);
    // The children are moved out first, so the element is already empty while the view handles
    // each one; old keeps them alive until the end.
    std::vector<node_ref> old = std::move(n_->children);
    n_->children.clear();
    for (auto& c : old) {
        // forget runs while the child still has its parent link, detach_all after it is cut.
        if (v)
            v->forget(c.get());
        c->parent = nullptr;
        if (v)
            v->detach_all(c.get());
    }
    if (v) {
        // One restyle and one journal entry cover all the removed children.
        v->invalidate_styles_from(n_);
        v->journal(change_kind::children, n_);
    }
}

element element::find_first(std::string_view sel) const
{
    element found;
    // Returning true from the callback ends the walk at the first match in document order.
    select(sel, [&](element e) {
        found = e;
        return true;
    });
    return found;
}

element element::find_first(const std::wstring& sel) const
{
    return find_first(wide_to_utf8(sel));
}

std::vector<element> element::find_all(std::string_view sel) const
{
    std::vector<element> out;
    select(sel, [&](element e) {
        out.push_back(e);
        return false;
    });
    return out;
}

namespace {
bool walk(node* n, const selector_list& s, const std::function<bool(element)>& each)
{
    // Each child is offered before its own descendants, and a true result passes up through every
    // level to stop the whole walk. Text nodes are skipped.
    for (std::size_t i = 0; i < n->children.size(); ++i) {
        node* c = n->children[i].get();
        if (!c->is_element())
            continue;
        if (s.matches(c) && each(element(c)))
            return true;
        if (walk(c, s, each))
            return true;
    }
    return false;
}
} // namespace

void element::select(std::string_view sel, const std::function<bool(element)>& each) const
{
    // The element itself is not tested, only what lies below it. A selector that gives no list
    // makes no calls, so find_first is empty and find_all has no entries.
    if (!n_)
        return;
    view* v = view_of(n_);
    auto s = v ? v->selector(sel) : selector_list::parse(sel);
    if (!s)
        return;
    walk(n_, *s, each);
}

bool element::test(std::string_view sel) const
{
    if (!n_)
        return false;
    view* v = view_of(n_);
    auto s = v ? v->selector(sel) : selector_list::parse(sel);
    return s && s->matches(n_);
}

// The search starts with the element itself. depth limits how many levels are tested: 1 is the
// element alone, 2 adds its parent, and 0 goes up to the root.
element element::select_parent(std::string_view sel, unsigned depth) const
{
    if (!n_)
        return {};
    view* v = view_of(n_);
    auto s = v ? v->selector(sel) : selector_list::parse(sel);
    if (!s)
        return {};
    unsigned level = 0;
    for (node* p = n_; p; p = p->parent, ++level) {
        if (depth && level >= depth)
            break;
        if (s->matches(p))
            return element(p);
    }
    return {};
}

unsigned element::get_attribute_count() const
{
    return n_ ? static_cast<unsigned>(n_->attributes.size()) : 0;
}

std::string element::get_attribute_name(unsigned n) const
{
    return n_ && n < n_->attributes.size() ? n_->attributes[n].first : std::string();
}

std::wstring element::get_attribute(unsigned n) const
{
    return n_ && n < n_->attributes.size() ? n_->attributes[n].second : std::wstring();
}

// def is returned only when the attribute is absent; one that is present but empty gives an empty
// string. A null def also gives an empty string.
std::wstring element::get_attribute(const char* name, const wchar_t* def) const
{
    if (n_ && name)
        if (const std::wstring* v = n_->find_attribute(ascii_lower(name)))
            return *v;
    return def ? def : L"";
}

bool element::has_attribute(const char* name) const
{
    return n_ && name && n_->find_attribute(ascii_lower(name));
}

int element::get_attribute_int(const char* name, int def) const
{
    value v = get_attribute_value(name);
    // An attribute whose text is not read as an int gives def, the same as a missing one.
    return v.is_int() ? v.get(def) : def;
}

value element::get_attribute_value(const char* name) const
{
    if (!n_ || !name)
        return {};
    const std::wstring* v = n_->find_attribute(ascii_lower(name));
    return v ? value::from_string(*v) : value();
}

// A null v removes the attribute, while an empty string keeps it with an empty value. The name is
// stored in lower case, which find_attribute relies on.
void element::set_attribute(const char* name, const wchar_t* v)
{
    if (!n_ || !name || !n_->is_element())
        return;
    std::string key = ascii_lower(name);
    auto& attrs = n_->attributes;
    auto it = std::find_if(attrs.begin(), attrs.end(), [&](auto& a) { return a.first == key; });
    if (!v) {
        if (it == attrs.end())
            return;
        attrs.erase(it);
    } else if (it != attrs.end()) {
        // Setting the same text again returns before the view is told, so it costs no restyle and
        // leaves no journal entry.
        if (it->second == v)
            return;
        it->second = v;
    } else {
        attrs.emplace_back(key, v);
    }
    if (view* vw = view_of(n_)) {
        vw->invalidate_styles_from(n_);
        vw->journal(change_kind::attribute, n_, key);
    }
}

void element::clear_attributes()
{
    if (!n_)
        return;
    // Works on a copy, because each call erases from the list being walked. Each attribute gets
    // its own journal entry.
    auto names = n_->attributes;
    for (auto& a : names)
        set_attribute(a.first.c_str(), nullptr);
}

std::wstring element::get_style_attribute(const char* name) const
{
    if (!n_ || !name)
        return {};
    // Holds the style until the end, since s points into it.
    std::shared_ptr<const computed_style> cs;
    if (view* v = view_of(n_))
        cs = v->style_of(n_);
    else {
        // Without a view there are no style sheets, so two empty ones stand in.
        style_sheet none;
        cs = compute_style(n_, none, none, nullptr);
    }
    const std::wstring* s = cs->find(ascii_lower(name));
    if (!s)
        return {};
    // One pair of matching quotes is taken off, so a quoted abc comes back as plain abc. The size
    // test keeps a lone quote from counting as both ends.
    if (s->size() >= 2 && (s->front() == L'"' || s->front() == L'\'') && s->back() == s->front())
        return s->substr(1, s->size() - 2);
    return *s;
}

// Edits the text of the style attribute: parse, change one declaration, write back. Restyling and
// journalling follow from set_attribute, and a null v removes the declaration.
void element::set_style_attribute(const char* name, const wchar_t* v)
{
    if (!n_ || !name)
        return;
    std::string key = ascii_lower(name);
    auto decls = parse_declarations(get_attribute("style"));
    auto it = std::find_if(decls.begin(), decls.end(), [&](auto& d) { return d.name == key; });
    if (!v) {
        if (it == decls.end())
            return;
        decls.erase(it);
    } else if (it != decls.end()) {
        it->value = v;
    } else {
        decls.push_back({key, v});
    }
    // Removing the last declaration removes the attribute too, rather than leaving an empty one.
    if (decls.empty())
        remove_attribute("style");
    else
        set_attribute("style", write_declarations(decls));
}

std::wstring element::text() const
{
    std::wstring out;
    if (n_)
        collect_text(n_, out);
    return out;
}

void element::set_text(const std::wstring& t)
{
    if (!n_)
        return;
    if (n_->is_text()) {
        n_->text = t;
        // The change is journalled on the parent element; a text node without a parent has nowhere
        // to report it.
        if (view* v = view_of(n_); v && n_->parent)
            v->journal(change_kind::text, n_->parent);
        return;
    }
    view* v = view_of(n_);
    // All children, elements included, give way to a single text node, or to none when t is empty.
    std::vector<node_ref> old = std::move(n_->children);
    n_->children.clear();
    for (auto& c : old) {
        if (v)
            v->forget(c.get());
        c->parent = nullptr;
        if (v)
            v->detach_all(c.get());
    }
    if (!t.empty()) {
        node_ref tn(new node(node::text_node));
        tn->text = t;
        tn->parent = n_;
        n_->children.push_back(std::move(tn));
    }
    if (v) {
        // The text changes the element's emptiness alone.
        v->invalidate_styles_from(n_);
        v->journal(change_kind::text, n_);
        v->text_changed(n_, false);
    }
}

std::string element::get_html(bool outer) const
{
    return serialize(n_, outer);
}

void element::set_html(std::string_view html, unsigned where)
{
    if (!n_ || !n_->is_element())
        return;
    // For SOH_REPLACE the new nodes land in the parent, so the fragment is parsed in the parent's
    // context. A root has none and stays as it is.
    node* host = where == SOH_REPLACE ? n_->parent : n_;
    if (!host)
        return;
    auto nodes = parse_fragment(html, host->tag);
    switch (where) {
    case SIH_REPLACE_CONTENT:
        clear();
        insert_children(n_, std::move(nodes), 0);
        break;
    case SIH_INSERT_AT_START: insert_children(n_, std::move(nodes), 0); break;
    case SIH_APPEND_AFTER_LAST: insert_children(n_, std::move(nodes), n_->children.size()); break;
    case SOH_REPLACE: {
        node_ref keep(n_);
        // The slot is read before destroy, when it is still known. Replacing b in a, b, c gives 1;
        // b goes, and the new nodes enter at 1, between a and c.
        std::size_t at = static_cast<std::size_t>(n_->position());
        destroy();
        insert_children(host, std::move(nodes), at);
        break;
    }
    }
}

unsigned element::get_state() const
{
    return n_ ? n_->state : 0;
}

void element::set_state(unsigned to_set, unsigned to_clear, bool /*update*/)
{
    if (!n_)
        return;
    if (view* v = view_of(n_)) {
        v->set_state(n_, to_set, to_clear);
        return;
    }
    // Bits are cleared before others are set, so a bit in both masks ends up set.
    n_->state = (n_->state & ~to_clear) | to_set;
}

bool element::enabled() const
{
    return n_ && !is_disabled(n_);
}

bool element::visible() const
{
    // Both properties are tested at every level, so a hidden ancestor hides the element whatever
    // its own style says. An empty handle is not visible.
    for (node* p = n_; p; p = p->parent) {
        element e(p);
        if (e.get_style_attribute("display") == L"none" || e.get_style_attribute("visibility") == L"hidden")
            return false;
    }
    return n_ != nullptr;
}

value element::get_value() const
{
    if (!n_)
        return {};
    if (view* v = view_of(n_))
        return v->get_value(*this);
    return {};
}

void element::set_value(const value& val)
{
    if (!n_)
        return;
    // Without a view the value is dropped, and get_value would give an empty one.
    if (view* v = view_of(n_))
        v->set_value(*this, val);
}

unsigned element::get_ctl_type() const
{
    return n_ && n_->ctl ? n_->ctl->type() : CTL_NO;
}

void element::attach_event_handler(event_handler* h, unsigned groups)
{
    if (!n_ || !h)
        return;
    if (view* v = view_of(n_)) {
        v->attach_handler(n_, h, groups, false);
        return;
    }
    // Without a view the handler is linked directly. One that is already there is left alone,
    // keeping its old groups and getting no second attached call.
    for (auto& e : n_->handlers)
        if (e.handler == h)
            return;
    link_handler(n_, h, groups, false);
    h->attached(*this);
}

void element::detach_event_handler(event_handler* h)
{
    if (!n_ || !h)
        return;
    if (view* v = view_of(n_)) {
        v->detach_handler(n_, h);
        return;
    }
    // detached is called only if the handler really was linked here.
    if (unlink_handler(n_, h))
        h->detached(*this);
}

bool element::call_behavior_method(method_params& p) const
{
    if (!n_)
        return false;
    if (view* v = view_of(n_))
        return v->call_method(*this, p);
    return false;
}

value element::xcall(const char* name, std::vector<value> args) const
{
    xcall_params p(name ? name : "", std::move(args));
    // An empty result means either that nothing handled the call or that the handler returned
    // nothing; call_behavior_method tells the two apart.
    if (!call_behavior_method(p))
        return {};
    return p.retval;
}

bool element::send_event(unsigned code, element source, std::uintptr_t reason) const
{
    if (!n_)
        return false;
    if (view* v = view_of(n_))
        return v->send_event(*this, code, source, reason);
    return false;
}

void element::post_event(unsigned code, element source, std::uintptr_t reason) const
{
    if (!n_)
        return;
    if (view* v = view_of(n_))
        v->post_event(*this, code, source, reason);
}

void element::start_timer(unsigned ms, std::uintptr_t id) const
{
    // view_of takes null, so an empty handle needs no test of its own and the call does nothing.
    if (view* v = view_of(n_))
        v->start_timer(*this, ms, id);
}

void element::stop_timer(std::uintptr_t id) const
{
    if (view* v = view_of(n_))
        v->stop_timer(*this, id);
}

void element::show_popup(const element& anchor, unsigned placement) const
{
    if (view* v = view_of(n_)) {
        // The popup is placed from the anchor's bottom left corner in root coordinates; without an
        // anchor that point is 0, 0.
        rect r = anchor ? v->location(anchor.n_, ROOT_RELATIVE | BORDER_BOX) : rect{};
        v->show_popup(*this, anchor, {r.left, r.bottom}, placement);
    }
}

void element::show_popup_at(point pos, unsigned placement) const
{
    if (view* v = view_of(n_))
        v->show_popup(*this, {}, pos, placement);
}

void element::hide_popup() const
{
    if (view* v = view_of(n_))
        v->hide_popup(*this);
}

view* element::get_view() const
{
    return view_of(n_);
}

rect element::get_location(unsigned kind) const
{
    if (view* v = view_of(n_))
        return v->location(n_, kind);
    return {};
}

void element::update(unsigned flags) const
{
    if (view* v = view_of(n_))
        v->update(*this, flags);
}

void element::scroll_to_view(bool to_top) const
{
    // No scrolling happens here: the wish is only journalled, with "top" or an empty detail.
    if (view* v = view_of(n_))
        v->journal(change_kind::scroll, n_, to_top ? "top" : "");
}

void element::set_capture() const
{
    if (view* v = view_of(n_))
        v->set_capture(*this);
}

void element::release_capture() const
{
    // Released only if this element holds the capture, so one element can't end another's.
    if (view* v = view_of(n_); v && v->capture() == *this)
        v->release_capture();
}

std::uint64_t element::node_id() const
{
    // 0 stands for an empty handle.
    return n_ ? n_->id : 0;
}

} // namespace htmlayout
