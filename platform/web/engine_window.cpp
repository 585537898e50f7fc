#include "platform/web/engine_window.hpp"

#include "platform/dom/control.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/dom/node.hpp"
#include "platform/dom/selector.hpp"
#include "platform/sys/text.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/web/css_dialect.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace platform::web {

namespace hl = htmlayout;

namespace {

constexpr std::array<std::pair<unsigned, const char*>, 21> state_table{{
    {hl::STATE_LINK, "link"},
    {hl::STATE_HOVER, "hover"},
    {hl::STATE_ACTIVE, "active"},
    {hl::STATE_FOCUS, "focus"},
    {hl::STATE_VISITED, "visited"},
    {hl::STATE_CURRENT, "current"},
    {hl::STATE_CHECKED, "checked"},
    {hl::STATE_DISABLED, "disabled"},
    {hl::STATE_READONLY, "readonly"},
    {hl::STATE_EXPANDED, "expanded"},
    {hl::STATE_COLLAPSED, "collapsed"},
    {hl::STATE_INCOMPLETE, "incomplete"},
    {hl::STATE_FOCUSABLE, "focusable"},
    {hl::STATE_OWNS_POPUP, "owns-popup"},
    {hl::STATE_EMPTY, "empty"},
    {hl::STATE_DRAG_OVER, "drag-over"},
    {hl::STATE_DROP_TARGET, "drop-target"},
    {hl::STATE_DRAG_SOURCE, "drag-source"},
    {hl::STATE_DROP_MARKER, "drop-marker"},
    {hl::STATE_PRESSED, "pressed"},
    {hl::STATE_POPUP, "popup"},
}};

constexpr std::string_view void_tags[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                          "input", "link", "meta", "param", "source", "track", "wbr"};
constexpr std::string_view marks[] = {"data-node",    "data-state", "data-keys", "data-echo", "data-mouse",
                                      "data-measure", "data-nav",   "data-off",  "data-tab"};
constexpr std::string_view form_tags[] = {"input", "button", "select", "textarea", "option", "fieldset"};

template <class List>
bool one_of(const List& list, std::string_view s)
{
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

unsigned control_type(const hl::node* n)
{
    return n && n->ctl ? n->ctl->type() : hl::CTL_NO;
}

// Fields whose text, caret and undo the program owns: the page sends their keys.
bool edits_text(const hl::node* n)
{
    switch (control_type(n)) {
    case hl::CTL_EDIT:
    case hl::CTL_NUMERIC:
    case hl::CTL_TEXTAREA:
    case hl::CTL_PASSWORD:
    case hl::CTL_DECIMAL:
    case hl::CTL_CURRENCY:
    case hl::CTL_MASKED:
    case hl::CTL_TIME:
    case hl::CTL_DATE: return true;
    default: return false;
    }
}

// The caption of an editable drop-down list: typed into, the list's behaviour edits it.
bool typed_caption(const hl::node* n)
{
    return n->tag == "caption" && n->parent && control_type(n->parent) == hl::CTL_DD_SELECT
           && n->parent->find_attribute("editable");
}

// The node the page focuses for an element the engine focused: an editable drop-down list is
// typed into at its caption.
node_id focused_in_page(hl::element e, node_id id)
{
    if (hl::node* n = e.get_node())
        for (const auto& c : n->children)
            if (c->is_element() && typed_caption(c.get()))
                return c->id;
    return id;
}

// Whether a handler of the element or of one around it takes Tab itself.
bool takes_tab(const hl::node* n)
{
    for (const hl::node* p = n; p; p = p->parent)
        for (const auto& h : p->handlers)
            if ((h.groups & h.handler->subscription() & hl::HANDLE_KEY) != 0 && h.handler->takes_tab())
                return true;
    return false;
}

// The engine's Tab order as the page follows it: it moves its focus along the marked elements at
// once, but not from one whose handler decides where Tab goes ("own").
std::optional<std::string_view> tab_mark(const hl::node* n)
{
    if (!hl::tab_stop(n))
        return std::nullopt;
    return takes_tab(n) ? std::string_view("own") : std::string_view();
}

bool is_check(const hl::node* n)
{
    auto t = control_type(n);
    return t == hl::CTL_CHECKBOX || t == hl::CTL_RADIO;
}

// Lists, grids and drop-down lists the engine runs itself (not the page's own select): the page
// sends their navigation keys and typed letters; "popup" ones (drop-down lists, popup selectors)
// also take the wheel.
std::string_view navigation(const hl::node* n)
{
    if (n->tag == "select" || edits_text(n))
        return {};
    switch (control_type(n)) {
    case hl::CTL_DD_SELECT:
    case hl::CTL_MENUBUTTON: return "popup";
    case hl::CTL_SELECT_SINGLE:
    case hl::CTL_SELECT_MULTIPLE: return "list";
    default: break;
    }
    bool keys = std::any_of(n->handlers.begin(), n->handlers.end(), [](const hl::handler_entry& h) {
        return h.from_style && (h.groups & h.handler->subscription() & hl::HANDLE_KEY) != 0;
    });
    return keys ? "list" : "";
}

// Elements that draw themselves (canvases): the program follows the mouse on them and needs their size.
bool draws(const hl::node* n)
{
    return std::any_of(n->handlers.begin(), n->handlers.end(), [](const hl::handler_entry& h) {
        return (h.groups & h.handler->subscription() & hl::HANDLE_DRAW) != 0;
    });
}

// A name the page's XML parser takes as it is: no namespace prefixes, nothing reserved.
bool valid_name(std::string_view name)
{
    if (name.empty() || sys::starts_with_any_case(name, "xml"))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_';
}

// Text as XML takes it: markup characters as references, characters XML cannot carry dropped;
// line breaks inside attributes kept as references (a parser would make them spaces).
void escape(std::string& out, std::string_view text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\n':
        case '\r':
        case '\t':
            if (attribute)
                out += c == '\n' ? "&#10;" : c == '\r' ? "&#13;" : "&#9;";
            else
                out += c;
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
                out += c;
        }
    }
}

void attribute(std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    escape(out, value, true);
    out += '"';
}

std::wstring text_of(const hl::node* n)
{
    return hl::element(const_cast<hl::node*>(n)).text();
}

// A URL of the document as the page loads it: "res:" names under PREFIX; nullopt drops it.
std::optional<std::string> page_url(std::string_view url, std::string_view prefix)
{
    if (sys::starts_with_any_case(url, "res:")) {
        auto name = resource_name(url.substr(4));
        if (prefix.empty() || !name)
            return std::nullopt;
        return resource_url(prefix, *name);
    }
    return std::string(url);
}

// Tooltips break their lines with "\n\r" (or "\r\n"): one line break each, never a blank line.
std::string single_line_breaks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '\n' || c == '\r') && i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')
            && text[i + 1] != c)
            ++i;
        out += c == '\r' ? '\n' : c;
    }
    return out;
}

// An attribute as the page gets it: styles in the browser's dialect, resources by their URLs.
std::optional<std::string> page_attribute(std::string_view name, std::string_view value, std::string_view prefix)
{
    if (name == "style")
        return browser_declarations(value, prefix);
    if (name == "src" || name == "background" || name == "href")
        return page_url(value, prefix);
    if (name == "title")
        return single_line_breaks(value);
    return std::string(value);
}

// The engine's style value of a node, empty when none.
std::wstring style_value(const hl::node* n, std::string_view property)
{
    hl::view* v = const_cast<hl::node*>(n)->get_view();
    if (!v)
        return {};
    const std::wstring* found = v->style_of(n)->find(property);
    return found ? *found : std::wstring();
}

// Whether the page may show letters typed into a field before the program answers: a plain
// text field that no handler of its own (unless its style says "-echo: typed": the handler only
// refuses some keys, and the answer corrects what the page showed) and no read-only state keeps
// letters from; the page filters them as the field does.
// The most characters it takes (0: any); -1 when the page shows only what the program answers.
int echo_limit(const hl::node* n)
{
    auto type = control_type(n);
    if ((type != hl::CTL_EDIT && type != hl::CTL_TEXTAREA) || n->find_attribute("readonly")
        || (n->state & hl::STATE_READONLY) != 0 || hl::is_disabled(n))
        return -1;
    if (std::any_of(
            n->handlers.begin(), n->handlers.end(),
            [](const hl::handler_entry& h) { return (h.groups & h.handler->subscription() & hl::HANDLE_KEY) != 0; })
        && style_value(n, "-echo") != L"typed")
        return -1;
    const std::wstring* given = n->find_attribute("maxlength");
    std::wstring limit = given ? *given : style_value(n, "-maxlength");
    int most = 0;
    for (wchar_t c : limit) {
        if (c < L'0' || c > L'9')
            return -1;
        most = std::min(most * 10 + (c - L'0'), 1000000);
    }
    return most;
}

// The style set an element is the root of, as the page marks it: the set's name, and whether its
// rules come from the master sheet (the page applies a master set only where the document has no
// set of that name, as the engine does).
struct set_root {
    std::optional<std::string> name;
    bool master = false;
    bool operator==(const set_root&) const = default;
};

set_root set_mark(const hl::node* n)
{
    hl::view* v = const_cast<hl::node*>(n)->get_view();
    if (!v || !n->is_element())
        return {};
    auto [name, master] = v->style_set_root(n);
    if (name.empty())
        return {};
    return {sys::wide_to_utf8(name), master};
}

void set_attributes(std::string& out, const set_root& set)
{
    attribute(out, "data-set", *set.name);
    if (set.master)
        out += " data-set-master=\"\"";
}

// What the page needs to drag: draggable sources and the targets that take drops, with the
// selector of what they take and how.
void drag_marks(std::string& out, const hl::node* n)
{
    auto draggable = style_value(n, "draggable");
    if (!draggable.empty() && draggable != L"none")
        out += " draggable=\"true\" data-drag=\"\"";
    auto accept = style_value(n, "accept-drop");
    if (accept.rfind(L"selector(", 0) == 0 && accept.size() > 10 && accept.back() == L')') {
        attribute(out, "data-accept", sys::wide_to_utf8(accept.substr(9, accept.size() - 10)));
        auto drop = style_value(n, "drop");
        attribute(out, "data-drop", drop.empty() ? "append" : sys::wide_to_utf8(drop));
    }
}

// The first row of a table, nullptr when it has none.
const hl::node* first_row(const hl::node* n)
{
    for (const auto& c : n->children) {
        if (!c->is_element())
            continue;
        if (c->tag == "tr")
            return c.get();
        if (c->tag == "thead" || c->tag == "tbody")
            if (auto row = first_row(c.get()))
                return row;
    }
    return nullptr;
}

// What the engine moves borders of by a drag: a frame-set by its gaps and splitters (the panes
// are measured), a column-resizer table by the cells of its first row.
enum class border_role { none, frame_set, pane, splitter, cell };

border_role border_of(const hl::node* n)
{
    if (control_type(n) == hl::CTL_FRAMESET)
        return border_role::frame_set;
    const hl::node* p = n->parent;
    if (p && control_type(p) == hl::CTL_FRAMESET)
        return n->tag == "splitter" ? border_role::splitter : border_role::pane;
    if ((n->tag == "td" || n->tag == "th") && p) {
        const hl::node* table = p;
        while (table && table->tag != "table")
            table = table->parent;
        if (table && first_row(table) == p
            && style_value(table, "behavior").find(L"column-resizer") != std::wstring::npos)
            return border_role::cell;
    }
    return border_role::none;
}

// An option of a tree list (holding options or held by one), or an option of a list made of
// elements (a caption in a span): the page lays out nothing inside an option, so it gets an
// element of its own. Options of drop-down lists keep their form.
bool tree_option(const hl::node* n)
{
    if (n->tag != "option")
        return false;
    if (n->parent && n->parent->tag == "option")
        return true;
    if (std::any_of(n->children.begin(), n->children.end(), [](const auto& c) { return c->tag == "option"; }))
        return true;
    return n->parent && n->parent->tag != "popup"
           && std::any_of(n->children.begin(), n->children.end(), [](const auto& c) { return c->is_element(); });
}

// Elements the page sends every press, move and release of the mouse.
bool follows_mouse(const hl::node* n)
{
    auto border = border_of(n);
    return draws(n) || border == border_role::frame_set || border == border_role::splitter
           || border == border_role::cell;
}

// Raw text of a style element that cannot close its element.
std::string without_end_tags(std::string text)
{
    std::size_t at = 0;
    while ((at = text.find("</", at)) != std::string::npos)
        text.replace(at, 2, "<\\/");
    return text;
}

// A style element's sheet in the browser's dialect.
std::string style_text(const hl::node* n, std::string_view prefix)
{
    std::string css;
    for (const auto& c : n->children)
        if (c->is_text())
            css += sys::wide_to_utf8(c->text);
    return without_end_tags(browser_css(css, prefix));
}

// The markup of a node as well-formed XHTML, so that the page builds exactly these nodes
// (an HTML parser would move or drop elements that its context rules do not allow there).
void write(std::string& out, const hl::node* n, std::string_view prefix)
{
    if (n->is_text()) {
        escape(out, sys::wide_to_utf8(n->text), false);
        return;
    }
    if (!valid_name(n->tag))
        return;
    if (n->tag == "link") {
        // A linked sheet of the document's resources is imported by a style element in its place.
        const std::wstring* rel = n->find_attribute("rel");
        const std::wstring* href = n->find_attribute("href");
        std::optional<std::string> url;
        if (rel && href && *rel == L"stylesheet" && sys::starts_with_any_case(sys::wide_to_utf8(*href), "res:"))
            url = page_url(sys::wide_to_utf8(*href), prefix);
        out += "<style";
        attribute(out, "data-node", std::to_string(n->id));
        out += '>';
        if (url)
            out += "@import url(\"" + *url + "\");";
        out += "</style>";
        return;
    }
    if (n->tag == "style") {
        out += "<style";
        attribute(out, "data-node", std::to_string(n->id));
        out += '>';
        escape(out, style_text(n, prefix), false);
        out += "</style>";
        return;
    }
    bool edit = edits_text(n);
    bool check = is_check(n);
    bool option = n->tag == "option";
    bool form = one_of(form_tags, n->tag);
    // A slider is the page's range input; other fields the engine edits are plain text
    // fields (a browser's number or time field would refuse or blank the engine's texts).
    bool slider = control_type(n) == hl::CTL_SLIDER;
    // An input a behaviour filled with parts of its own (the groups of an IP field) is a widget.
    const bool composite =
        n->tag == "input" && !slider
        && std::any_of(n->children.begin(), n->children.end(), [](const auto& c) { return c->is_element(); });
    std::string_view tag = slider           ? std::string_view("input")
                           : composite      ? std::string_view("widget")
                           : tree_option(n) ? std::string_view("ordik-option")
                                            : std::string_view(n->tag);
    out += '<';
    out += tag;
    for (const auto& [name, value] : n->attributes) {
        if (!valid_name(name) || one_of(marks, name) || name.rfind("on", 0) == 0)
            continue;
        if ((edit && name == "value" && n->tag == "input") || (check && name == "checked")
            || (option && name == "selected") || (form && name == "disabled") || name == "contenteditable"
            || name == "draggable")
            continue;
        if (name == "type" && (slider || (edit && n->tag == "input"))) {
            attribute(out, "data-type", sys::wide_to_utf8(value));
            continue;
        }
        if (auto shown = page_attribute(name, sys::wide_to_utf8(value), prefix))
            attribute(out, name, *shown);
    }
    if (slider)
        attribute(out, "type", "range");
    else if (edit && n->tag == "input")
        attribute(out, "type", control_type(n) == hl::CTL_PASSWORD ? "password" : "text");
    attribute(out, "data-node", std::to_string(n->id));
    if (auto states = state_names(n->state); !states.empty())
        attribute(out, "data-state", states);
    if (edit && n->tag == "input")
        attribute(out, "value", sys::wide_to_utf8(text_of(n)));
    if (check && (n->state & hl::STATE_CHECKED))
        out += " checked=\"checked\"";
    if (option && (n->state & (hl::STATE_CURRENT | hl::STATE_CHECKED)))
        out += " selected=\"selected\"";
    // Disabled as the engine counts it: by its own state or attribute or by an element around it.
    if (hl::is_disabled(n)) {
        out += " data-off=\"\"";
        if (form)
            out += " disabled=\"disabled\"";
    }
    if (edit || typed_caption(n)) {
        out += " data-keys=\"\"";
        if (int echo = edit ? echo_limit(n) : -1; echo >= 0)
            attribute(out, "data-echo", std::to_string(echo));
        // The characters a field takes, when it filters them: the page shows no others typed.
        if (auto filter = edit ? style_value(n, "-filter") : std::wstring(); !filter.empty())
            attribute(out, "data-filter", sys::wide_to_utf8(filter));
        // Fields that are not the page's own (widgets, cells) edit in place.
        if (n->tag != "input" && n->tag != "textarea")
            out += " contenteditable=\"plaintext-only\" spellcheck=\"false\"";
    }
    bool canvas = draws(n);
    auto border = border_of(n);
    if (follows_mouse(n))
        out += " data-mouse=\"\" data-measure=\"\"";
    else if (n->find_attribute("measure") || border == border_role::pane)
        out += " data-measure=\"\"";
    if (border == border_role::frame_set)
        attribute(out, "data-frame",
                  n->find_attribute("rows") || style_value(n, "flow") == L"vertical" ? "rows" : "cols");
    else if (border == border_role::cell)
        out += " data-resize=\"\"";
    auto nav = navigation(n);
    if (!nav.empty())
        attribute(out, "data-nav", nav);
    if (auto tab = tab_mark(n))
        attribute(out, "data-tab", *tab);
    // Canvases, lists and drop-down lists take the keyboard when they are clicked.
    if ((canvas || !nav.empty()) && !n->find_attribute("tabindex"))
        attribute(out, "tabindex", "0");
    drag_marks(out, n);
    // The root of a style set: the page applies the set's rules from here down.
    if (auto set = set_mark(n); set.name)
        set_attributes(out, set);
    if (slider || (one_of(void_tags, n->tag) && !composite)) {
        out += " />";
        return;
    }
    out += '>';
    if (n->tag != "script")
        for (const auto& c : n->children)
            write(out, c.get(), prefix);
    out += "</";
    out += tag;
    out += '>';
}

// UTF-16 offsets (the page's) and code-point offsets (the engine's) of a text.
int to_code_points(const std::wstring& text, int utf16)
{
    int units = 0;
    int i = 0;
    for (; i < static_cast<int>(text.size()) && units < utf16; ++i)
        units += text[i] > 0xFFFF ? 2 : 1;
    return i;
}

int to_utf16(const std::wstring& text, int code_points)
{
    int units = 0;
    for (int i = 0; i < code_points && i < static_cast<int>(text.size()); ++i)
        units += text[i] > 0xFFFF ? 2 : 1;
    return units;
}

unsigned alt_state(const key_modifiers& m)
{
    return (m.ctrl ? hl::CONTROL_KEY_PRESSED : 0u) | (m.shift ? hl::SHIFT_KEY_PRESSED : 0u)
           | (m.alt ? hl::ALT_KEY_PRESSED : 0u);
}

unsigned buttons(int button)
{
    switch (button) {
    case 0: return hl::MAIN_MOUSE_BUTTON;
    case 1: return hl::MIDDLE_MOUSE_BUTTON;
    case 2: return hl::PROP_MOUSE_BUTTON;
    default: return 0;
    }
}

// A control value as the page's field shows it.
std::string shown_value(std::string_view json)
{
    auto v = nlohmann::json::parse(json, nullptr, false);
    if (v.is_discarded() || v.is_null())
        return {};
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_boolean())
        return v.get<bool>() ? "1" : "0";
    return v.dump();
}

// Where a popup shown at POS sits next to its anchor as the engine puts one (below it or at
// its right, as a submenu); the page then places it so as the page lays the anchor out.
std::optional<popup_place> anchor_place(hl::view& v, std::uint64_t anchor, hl::point pos)
{
    auto a = v.get_element_by_id(anchor);
    if (!a)
        return std::nullopt;
    auto r = v.location(a.get_node(), hl::ROOT_RELATIVE | hl::BORDER_BOX);
    if (pos == hl::point{r.left, r.bottom})
        return popup_place::below;
    if (pos == hl::point{r.right, r.top})
        return popup_place::right;
    return std::nullopt;
}

} // namespace

std::string state_names(unsigned state)
{
    std::string out;
    for (auto [bit, name] : state_table) {
        if (!(state & bit))
            continue;
        if (!out.empty())
            out += ' ';
        out += name;
    }
    if (state & hl::STATE_INVALID)
        out += out.empty() ? "invalid" : " invalid";
    return out;
}

std::string mirror_markup(const hl::node* n, bool outer, std::string_view resources)
{
    std::string out;
    if (!n)
        return out;
    if (outer) {
        write(out, n, resources);
    } else if (n->tag == "style") {
        out = style_text(n, resources);
    } else {
        for (const auto& c : n->children)
            write(out, c.get(), resources);
    }
    return out;
}

engine_window::engine_window(client_link& link, hl::view& view, const window_desc& desc)
    : link_(link), view_(view), id_(desc.id)
{
    view_.take_changes(); // what happened before the window was shown is in its markup
    view_.set_mirror(this);
    link_.create_window(desc, *this);
}

engine_window::~engine_window()
{
    view_.set_mirror(nullptr);
    link_.destroy_window(id_);
}

namespace {

std::string set_key(const set_root& set)
{
    return set.name ? (set.master ? "\1" : "") + *set.name : std::string();
}

template <typename F>
void each_element(const hl::node* n, const F& f)
{
    if (!n || !n->is_element())
        return;
    f(n);
    for (const auto& c : n->children)
        each_element(c.get(), f);
}

} // namespace

void engine_window::note_marks(const hl::node* n) const
{
    const bool sets = view_.has_style_sets();
    each_element(n, [&](const hl::node* e) {
        if (sets) {
            if (auto key = set_key(set_mark(e)); !key.empty())
                sets_[e->id] = std::move(key);
            else
                sets_.erase(e->id);
        }
        if (hl::is_disabled(e))
            off_.insert(e->id);
        else
            off_.erase(e->id);
        if (tree_option(e))
            trees_.insert(e->id);
        else
            trees_.erase(e->id);
    });
}

void engine_window::update_off(const hl::node* n)
{
    // The elements below take a change only when this one's own flips.
    if (hl::is_disabled(n) == off_.contains(n->id))
        return;
    each_element(n, [&](const hl::node* e) {
        const bool off = hl::is_disabled(e);
        if (off == off_.contains(e->id))
            return;
        link_.set_attribute(id_, e->id, "data-off", off ? std::optional<std::string_view>("") : std::nullopt);
        if (off)
            off_.insert(e->id);
        else
            off_.erase(e->id);
    });
}

void engine_window::update_sets(const hl::node* n)
{
    each_element(n, [&](const hl::node* e) {
        const set_root now = set_mark(e);
        auto key = set_key(now);
        auto it = sets_.find(e->id);
        if (it == sets_.end() ? key.empty() : it->second == key)
            return;
        link_.set_attribute(id_, e->id, "data-set", now.name);
        link_.set_attribute(id_, e->id, "data-set-master", now.master ? std::optional<std::string>("") : std::nullopt);
        if (key.empty())
            sets_.erase(e->id);
        else
            sets_[e->id] = std::move(key);
    });
}

std::string engine_window::do_html() const
{
    // The master style sheet comes first: every document rule weighs more.
    std::string out;
    const auto prefix = link_.resource_prefix(id_);
    if (const auto& master = hl::view::master_css(); !master.empty()) {
        out = "<style data-master=\"\">";
        escape(out, without_end_tags(browser_master_css(master, prefix)), false);
        out += "</style>";
    }
    sets_.clear();
    off_.clear();
    trees_.clear();
    note_marks(view_.root().get_node());
    return out + mirror_markup(view_.root().get_node(), true, prefix);
}

std::optional<std::string> engine_window::do_resource(const std::string& name) const
{
    return view_.load_data("res:" + name);
}

void engine_window::send_value(hl::element e, const hl::change* c)
{
    hl::node* n = e.get_node();
    if (!n || !n->id)
        return;
    if (edits_text(n)) {
        auto text = e.text();
        int a = e.xcall("selectionStart").get(0);
        int b = e.xcall("selectionEnd").get(a);
        link_.set_value(id_, n->id, sys::wide_to_utf8(text), std::pair(to_utf16(text, a), to_utf16(text, b)),
                        echo_limit(n));
    } else if (is_check(n)) {
        link_.set_value(id_, n->id, (n->state & hl::STATE_CHECKED) ? "1" : "0");
    } else if (c) {
        link_.set_value(id_, n->id, shown_value(c->data));
    } else {
        link_.set_value(id_, n->id, shown_value(view_.get_value(e).to_json()));
    }
}

void engine_window::do_take(hl::view&, const std::vector<hl::change>& batch)
{
    using k = hl::change_kind;
    for (const auto& c : batch) {
        switch (c.kind) {
        case k::document: link_.reload_document(id_); break;
        case k::attribute: {
            if (one_of(marks, c.name) || c.name.rfind("on", 0) == 0)
                break;
            hl::node* n = view_.get_element_by_id(c.node).get_node();
            if (n && edits_text(n) && c.name == "value" && n->tag == "input")
                break;
            // The page's own disabled mark of a field follows "data-off".
            if (n && c.name == "disabled" && one_of(form_tags, n->tag))
                break;
            if (n && c.name == "tabindex")
                link_.set_attribute(id_, c.node, "data-tab", tab_mark(n));
            if (c.removed) {
                link_.set_attribute(id_, c.node, c.name, std::nullopt);
                break;
            }
            if (auto shown = page_attribute(c.name, c.data, link_.resource_prefix(id_)))
                link_.set_attribute(id_, c.node, c.name, *shown);
            break;
        }
        case k::text: {
            auto e = view_.get_element_by_id(c.node);
            if (edits_text(e.get_node()))
                send_value(e, &c);
            else
                link_.set_text(id_, c.node, c.data);
            break;
        }
        case k::children:
            if (auto e = view_.get_element_by_id(c.node)) {
                // An option that came to hold options, or lost its last one, changes its form in
                // the page: its parent's children go again.
                const hl::node* n = e.get_node();
                if (n->tag == "option" && n->parent && tree_option(n) != trees_.contains(n->id))
                    n = n->parent;
                link_.set_children(id_, n->id, mirror_markup(n, false, link_.resource_prefix(id_)));
                for (const auto& child : n->children)
                    note_marks(child.get());
            }
            break;
        case k::state: {
            link_.set_states(id_, c.node, state_names(c.state));
            // A field enabled or made read-only may now show typed letters at once, or no longer.
            hl::node* n = view_.get_element_by_id(c.node).get_node();
            if (n && edits_text(n)) {
                int echo = echo_limit(n);
                auto limit = std::to_string(echo);
                link_.set_attribute(id_, c.node, "data-echo",
                                    echo >= 0 ? std::optional<std::string_view>(limit) : std::nullopt);
            }
            break;
        }
        case k::value: send_value(view_.get_element_by_id(c.node), &c); break;
        case k::focus:
            if (c.node)
                link_.set_focus(id_, focused_in_page(view_.get_element_by_id(c.node), c.node));
            break;
        case k::popup:
            if (c.removed)
                link_.hide_popup(id_, c.node);
            else if (auto place = c.anchor ? anchor_place(view_, c.anchor, c.pos) : std::nullopt)
                link_.show_popup(id_, c.node, c.anchor, *place);
            else
                link_.show_popup(id_, c.node, 0, popup_place::point, c.pos.x, c.pos.y);
            break;
        case k::canvas:
            if (const hl::image* picture = view_.surface_of(view_.get_element_by_id(c.node)))
                link_.canvas_image(id_, c.node, picture->width(), picture->height(), picture->argb());
            break;
        case k::scroll: link_.scroll_into_view(id_, c.node, c.state == 1); break;
        }
    }
    // An element whose state or "disabled" attribute changed may now be disabled or enabled, and
    // so may the elements below it.
    for (const auto& c : batch)
        if (c.kind == k::state || (c.kind == k::attribute && c.name == "disabled"))
            if (auto e = view_.get_element_by_id(c.node))
                update_off(e.get_node());
    // An element whose attributes or states changed may now name another style set, and so may
    // the elements below it.
    if (view_.has_style_sets()) {
        std::vector<std::uint64_t> restyled;
        for (const auto& c : batch)
            if ((c.kind == k::attribute || c.kind == k::state)
                && std::find(restyled.begin(), restyled.end(), c.node) == restyled.end())
                restyled.push_back(c.node);
        for (auto id : restyled)
            if (auto e = view_.get_element_by_id(id))
                update_sets(e.get_node());
    }
}

void engine_window::key(hl::element field, const input_event& e, bool own_text)
{
    unsigned alt = alt_state(e.modifiers);
    unsigned vk = e.key_code;
    auto typed = sys::utf8_to_wide(e.key);
    unsigned ch = 0;
    if (typed.size() == 1 && !e.modifiers.ctrl && !e.modifiers.alt)
        ch = static_cast<unsigned>(typed[0]);
    else if (e.key == "Backspace")
        ch = 8;
    else if (e.key == "Enter")
        ch = 13;
    else if (e.modifiers.ctrl && vk >= 'A' && vk <= 'Z')
        ch = vk - 'A' + 1;
    hl::node* n = field.get_node();
    if (edits_text(n)) {
        // The field takes the selection the page showed (the caret may have moved there) when the
        // page showed the field's own text. A key typed before an answer of the program reached
        // the page goes where the program's text and caret are: the page may have shown letters
        // the program refused, or not known where a key before moved the caret.
        auto text = sys::utf8_to_wide(e.text);
        if (!e.behind && !own_text && text == field.text())
            view_.field_key(field, text, to_code_points(text, e.selection_start), to_code_points(text, e.selection_end),
                            vk, ch, alt);
        else
            view_.field_key(field, field.text(), field.xcall("selectionStart").get(0),
                            field.xcall("selectionEnd").get(0), vk, ch, alt);
        // The page waits for the field as the program left it, caret included.
        if (n->get_view() == &view_)
            send_value(field, nullptr);
        return;
    }
    if (field && view_.focus_element() != field)
        view_.set_focus(field, true);
    view_.key_press(vk, ch, alt);
}

void engine_window::take_selection(hl::element field, const input_event& e)
{
    // The page knows where a click in a field put the caret; the engine has no layout to tell.
    hl::node* n = field.get_node();
    if (!n || !edits_text(n) || view_.focus_element() != field)
        return;
    auto text = sys::utf8_to_wide(e.text);
    if (text == field.text())
        field.xcall("setSelection", {hl::value(to_code_points(text, e.selection_start)),
                                     hl::value(to_code_points(text, e.selection_end))});
}

void engine_window::value(hl::element el, const input_event& e)
{
    hl::node* n = el.get_node();
    // Only a field the user may change takes a value from the page.
    if (!n || !el.enabled() || (n->state & hl::STATE_READONLY) != 0)
        return;
    if (n->tag == "select" || control_type(n) == hl::CTL_SELECT_SINGLE || control_type(n) == hl::CTL_DD_SELECT) {
        // A choice in the page's list is a click on that option here.
        auto wanted = sys::utf8_to_wide(e.text);
        hl::element chosen;
        for (auto& o : el.find_all("option")) {
            auto v = o.has_attribute("value") ? o.get_attribute("value") : o.text();
            if (v == wanted) {
                chosen = o;
                break;
            }
        }
        if (chosen)
            view_.click(chosen);
        else
            send_value(el, nullptr);
    } else if (is_check(n)) {
        bool want = e.text == "1";
        if (((n->state & hl::STATE_CHECKED) != 0) != want)
            view_.click(el);
        else
            send_value(el, nullptr);
    } else if (control_type(n) == hl::CTL_SLIDER) {
        int position = 0;
        auto [end, error] = std::from_chars(e.text.data(), e.text.data() + e.text.size(), position);
        if (error == std::errc() && end == e.text.data() + e.text.size())
            view_.user_value(el, hl::value(position));
        else
            send_value(el, nullptr);
    } else if (edits_text(n)) {
        view_.user_value(el, hl::value(sys::utf8_to_wide(e.text)));
    }
}

void engine_window::do_input(const input_event& e)
{
    using k = input_kind;
    hl::element el = e.node ? view_.get_element_by_id(e.node) : view_.root();
    if (!el && e.kind != k::window_close && e.kind != k::window_size && e.kind != k::window_move)
        return;
    hl::point pos{e.x, e.y};
    unsigned alt = alt_state(e.modifiers);
    switch (e.kind) {
    case k::click:
        tab_guess_ = 0;
        // On a canvas or a border the presses and releases came already; a slider the page
        // moved sends its value.
        if (!el || (!follows_mouse(el.get_node()) && control_type(el.get_node()) != hl::CTL_SLIDER))
            view_.click(el, pos, alt);
        take_selection(el, e);
        break;
    case k::double_click:
        view_.mouse(el, hl::MOUSE_DCLICK, pos, hl::MAIN_MOUSE_BUTTON, alt);
        view_.mouse(el, hl::MOUSE_UP, pos, hl::MAIN_MOUSE_BUTTON, alt);
        take_selection(el, e);
        break;
    case k::key: {
        hl::element focus = view_.focus_element();
        node_id focused = focus ? focused_in_page(focus, focus.get_node()->id) : 0;
        // A key the page sent for the element it moved its focus to on a Tab goes where the
        // engine's focus is: the engine may have kept the focus or put it elsewhere.
        const bool strayed = tab_guess_ && e.node == tab_guess_ && focus && focused != tab_guess_;
        if (e.node != tab_guess_)
            tab_guess_ = 0;
        // The field the page moved its focus to on Tab keeps its caret there, as the page shows it.
        const bool tab = e.key == "Tab" && e.target;
        hl::element guessed = tab ? view_.get_element_by_id(e.target) : hl::element();
        const bool keeps_caret = guessed && edits_text(guessed.get_node());
        const hl::value start = keeps_caret ? guessed.xcall("selectionStart") : hl::value();
        const hl::value end = keeps_caret ? guessed.xcall("selectionEnd") : hl::value();
        key(focus && (!e.node || strayed) ? focus : el, e, strayed);
        if (tab) {
            tab_guess_ = e.target;
            focus = view_.focus_element();
            focused = focus ? focused_in_page(focus, focus.get_node()->id) : 0;
            // The page learns where the focus is when it is not where the page put it, moved or not.
            if (focused && focused != e.target)
                link_.set_focus(id_, focused);
            else if (keeps_caret && focus == guessed)
                guessed.xcall("setSelection", {start, end});
        }
        break;
    }
    case k::value: value(el, e); break;
    case k::focus:
        tab_guess_ = 0;
        if (view_.focus_element() != el)
            view_.set_focus(el, e.by_mouse);
        break;
    case k::wheel: view_.wheel(el, e.delta > 0, pos); break;
    case k::mouse_down: view_.mouse(el, hl::MOUSE_DOWN, pos, buttons(e.button), alt); break;
    case k::mouse_up: view_.mouse(el, hl::MOUSE_UP, pos, buttons(e.button), alt); break;
    case k::mouse_move: view_.mouse(el, hl::MOUSE_MOVE, pos, buttons(e.button), alt); break;
    case k::drop:
        if (auto target = view_.get_element_by_id(e.target))
            view_.drag(el, target, pos, e.modifiers.ctrl);
        break;
    case k::context_menu: view_.context_click(el, pos); break;
    case k::window_move: break;
    case k::window_size: view_.set_size(e.width, e.height); break;
    case k::window_close:
        if (close_)
            close_();
        break;
    case k::sizes:
        for (const auto& s : e.sizes) {
            auto target = view_.get_element_by_id(s.node);
            if (!target)
                continue;
            auto old = view_.location(target.get_node(), hl::ROOT_RELATIVE | hl::BORDER_BOX);
            hl::rect box{s.x, s.y, s.x + s.width, s.y + s.height};
            view_.set_element_box(s.node, box);
            // A canvas draws itself again at its new size.
            if (draws(target.get_node())
                && (old.width() != box.width() || old.height() != box.height() || !view_.surface_of(target)))
                view_.update(target, hl::REDRAW_NOW);
        }
        break;
    case k::sync: break;
    }
}

} // namespace platform::web
