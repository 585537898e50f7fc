/*
 * Turns markup into a tree of nodes and writes nodes back out as markup. Input is first rewritten
 * as a string by prepare_markup and parsed by Gumbo; convert_element and convert_children then
 * copy the parser's tree, calling each other down the levels and filtering tags and attributes as
 * they go. Renamed tags and marked carriage returns from the first step are undone in the copying,
 * by tag_name and restore_cr, so both ends have to change together. The way back, from serialize
 * through write, does no filtering.
 */
#include "platform/dom/html.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/sys/text.hpp"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace htmlayout {

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

namespace {
using platform::sys::ascii_lower;

constexpr std::array void_tags{"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                               "input", "link", "meta", "param", "source", "track", "wbr"};
// Their content is text: prepare_markup copies it up to the end tag, so that a '<' in a script is
// not taken for a tag and rewritten.
constexpr std::array raw_tags{"script", "style", "textarea", "title", "xmp"};
// Tags an HTML5 parser drops outside tables; kept under another name and renamed back.
constexpr std::array hidden_tags{"caption", "frame"};
// Outside a select an option may hold options (trees); the parser would close it instead.
constexpr std::array nested_tags{"option"};
// Put before a tag name by prepare_markup and cut off again by tag_name. To the parser the result
// is an unknown tag, without the special rules of the real one.
constexpr const char* hidden_prefix = "x-ordik-";
// Carriage returns pass the parser as a private character so texts keep them.
constexpr const char* cr_mark = "\xEE\x80\x8D";
// The same code point as cr_mark, as it looks after utf8_to_wide; the two must be changed
// together.
constexpr wchar_t cr_mark_wide = 0xE00D;

std::wstring restore_cr(std::wstring s)
{
    for (auto& c : s)
        if (c == cr_mark_wide)
            c = L'\r';
    return s;
}

template <std::size_t N>
bool one_of(const std::array<const char*, N>& set, std::string_view tag)
{
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return tag == s; });
}

// Ends a name at white space, '/', '>' or a null byte. The cast is needed because isspace is
// undefined for negative values, which UTF-8 bytes can have where char is signed.
bool name_char(char c)
{
    return !std::isspace(static_cast<unsigned char>(c)) && c != '/' && c != '>' && c != '\0';
}

// Rewrites the dialect into markup an HTML5 parser reads as meant: self-closing tags of
// non-void elements get their end tag, and tags the parser would drop outside tables are renamed.
std::string prepare_markup(std::string_view in)
{
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    int table_depth = 0, select_depth = 0;
    std::size_t i = 0;
    const std::size_t n = in.size();
    while (i < n) {
        char c = in[i];
        if (c == '\r') {
            out += cr_mark;
            ++i;
            continue;
        }
        if (c != '<') {
            out += c;
            ++i;
            continue;
        }
        // Comments are copied whole, so that tags inside them are not rewritten. One without an
        // end takes the rest of the input.
        if (in.compare(i, 4, "<!--") == 0) {
            auto e = in.find("-->", i + 4);
            e = e == std::string_view::npos ? n : e + 3;
            out.append(in.substr(i, e - i));
            i = e;
            continue;
        }
        if (i + 1 < n && (in[i + 1] == '!' || in[i + 1] == '?')) {
            auto e = in.find('>', i);
            e = e == std::string_view::npos ? n : e + 1;
            out.append(in.substr(i, e - i));
            i = e;
            continue;
        }
        bool closing = i + 1 < n && in[i + 1] == '/';
        std::size_t p = i + (closing ? 2 : 1);
        // A '<' that no letter follows, as in "a < b", is text; this one character is copied and
        // scanning goes on behind it.
        if (p >= n || !std::isalpha(static_cast<unsigned char>(in[p]))) {
            out += c;
            ++i;
            continue;
        }
        std::size_t name_begin = p;
        while (p < n && name_char(in[p]))
            ++p;
        std::string tag = ascii_lower(in.substr(name_begin, p - name_begin));
        // Scan attributes up to the closing '>', minding quotes.
        std::size_t q = p;
        char quote = 0;
        while (q < n) {
            char d = in[q];
            if (quote) {
                if (d == quote)
                    quote = 0;
            } else if (d == '"' || d == '\'') {
                // A quote opens a value only after '='.
                std::size_t b = q;
                // Step back over blanks, so that in title = "a>b" the quote still opens a value
                // and the '>' inside does not end the tag. In don't a letter precedes the quote,
                // which is then ignored.
                while (b > p && std::isspace(static_cast<unsigned char>(in[b - 1])))
                    --b;
                if (b > p && in[b - 1] == '=')
                    quote = d;
            } else if (d == '>')
                break;
            ++q;
        }
        std::string_view attrs = in.substr(p, q - p);
        // The slash is cut off even straight after an unquoted value: div class=a/ becomes
        // class=a, with an end tag added below.
        bool self_closing = !attrs.empty() && attrs.back() == '/';
        if (self_closing)
            attrs.remove_suffix(1);
        std::size_t end = q < n ? q + 1 : n;
        std::string out_tag = tag;
        // The name is chosen before the depths change. A caption outside a table becomes
        // x-ordik-caption, and its end tag is renamed alike if the depth is zero there too.
        if (one_of(hidden_tags, tag) && table_depth == 0)
            out_tag = hidden_prefix + tag;
        if (one_of(nested_tags, tag) && select_depth == 0)
            out_tag = hidden_prefix + tag;
        // Clamped at zero, so that a stray end tag does not cancel out a table opened later.
        if (tag == "table")
            table_depth = std::max(0, table_depth + (closing ? -1 : 1));
        if (tag == "select")
            select_depth = std::max(0, select_depth + (closing ? -1 : 1));
        out += closing ? "</" : "<";
        out += out_tag;
        for (char a : attrs) {
            if (a == '\r')
                out += cr_mark;
            else
                out += a;
        }
        out += '>';
        i = end;
        if (closing)
            continue;
        // An HTML5 parser ignores the slash on such a tag and would put what follows inside the
        // element, so an end tag is written at once. The depth raised above is taken back for the
        // same reason.
        if (self_closing && !one_of(void_tags, tag)) {
            out += "</" + out_tag + ">";
            if (tag == "table")
                table_depth = std::max(0, table_depth - 1);
            if (tag == "select")
                select_depth = std::max(0, select_depth - 1);
            continue;
        }
        // The search stops at the '<' of the end tag, which the next pass of the outer loop
        // handles like any other tag. Without an end tag the rest of the input is raw text.
        if (one_of(raw_tags, tag)) {
            // Copy raw text up to the end tag as it stands.
            std::size_t e = i;
            while (true) {
                e = in.find("</", e);
                if (e == std::string_view::npos) {
                    e = n;
                    break;
                }
                if (ascii_lower(in.substr(e + 2, tag.size())) == tag)
                    break;
                e += 2;
            }
            out.append(in.substr(i, e - i));
            i = e;
        }
    }
    return out;
}

bool starts_with_ci(std::wstring_view s, std::wstring_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (static_cast<wchar_t>(std::towlower(s[i])) != prefix[i])
            return false;
    return true;
}

constexpr std::array url_attributes{"href",     "src",      "action",   "formaction", "background", "poster",  "data",
                                    "codebase", "cite",     "longdesc", "usemap",     "xlink:href", "srcset",  "lowsrc",
                                    "dynsrc",   "manifest", "icon",     "profile",    "classid",    "archive", "ping"};
constexpr std::array dropped_tags{"script", "iframe", "object", "embed", "applet", "base", "noscript", "frameset"};

// Tells whether a style attribute is to be left out as a whole; one refused url( is enough. White
// space is removed and letters are lowered first, so URL( 'res:a.png' ) is read as
// url('res:a.png') and passes.
bool unsafe_style(std::wstring_view style)
{
    std::wstring s;
    for (wchar_t c : style)
        if (!std::iswspace(c))
            s += static_cast<wchar_t>(std::towlower(c));
    if (s.find(L"expression(") != std::wstring::npos || s.find(L"javascript:") != std::wstring::npos)
        return true;
    for (std::size_t p = s.find(L"url("); p != std::wstring::npos; p = s.find(L"url(", p + 4)) {
        std::wstring_view u = std::wstring_view(s).substr(p + 4);
        // The opening quote is skipped so that the check sees the scheme. For url() the rest
        // begins with ')', which is refused.
        if (!u.empty() && (u[0] == '"' || u[0] == '\''))
            u.remove_prefix(1);
        if (!is_allowed_url(u))
            return true;
    }
    return false;
}

void add_class(node& n, std::wstring_view cls)
{
    for (auto& [k, v] : n.attributes)
        if (k == "class") {
            if (!v.empty())
                v += L' ';
            v += cls;
            return;
        }
    n.attributes.emplace_back("class", std::wstring(cls));
}

// Replaces a value that is already there, so a name is not added twice and the last value set
// wins.
void set_attr(node& n, const std::string& name, std::wstring v)
{
    for (auto& [k, old] : n.attributes)
        if (k == name) {
            old = std::move(v);
            return;
        }
    n.attributes.emplace_back(name, std::move(v));
}

std::string tag_name(const GumboElement& e)
{
    std::string tag;
    if (e.tag != GUMBO_TAG_UNKNOWN) {
        tag = gumbo_normalized_tagname(e.tag);
    } else {
        // For an unknown tag Gumbo keeps the source text; the call narrows piece in place from the
        // whole tag to its name. That text lies in the parsed string, which must still exist here.
        GumboStringPiece piece = e.original_tag;
        gumbo_tag_from_original_text(&piece);
        tag = ascii_lower(std::string_view(piece.data, piece.length));
    }
    if (tag.rfind(hidden_prefix, 0) == 0)
        tag.erase(0, std::strlen(hidden_prefix));
    return tag;
}

// Names that serialise back as one name: letters, digits and a few marks.
bool plain_name(std::string_view name)
{
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
    });
}

bool keeps_whitespace(const node* parent)
{
    for (const node* p = parent; p; p = p->parent)
        if (p->tag == "pre" || p->tag == "textarea" || p->tag == "plaintext")
            return true;
    return false;
}

void convert_children(const GumboVector& kids, node& parent);

void convert_children(const GumboVector& kids, node& parent);

// An empty result means that the element is left out with all it contains; convert_children then
// skips it.
node_ref convert_element(const GumboElement& e)
{
    std::string tag = tag_name(e);
    if (one_of(dropped_tags, tag))
        return {};
    // Such a name could not be written back as a tag; as a span the element keeps its content.
    if (!plain_name(tag))
        tag = "span";
    if (tag == "meta") {
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            auto* a = static_cast<GumboAttribute*>(e.attributes.data[i]);
            if (ascii_lower(a->name) == "http-equiv")
                return {};
        }
    }
    node_ref n(new node(node::element_node));
    n->tag = std::move(tag);
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        auto* a = static_cast<GumboAttribute*>(e.attributes.data[i]);
        std::string name = ascii_lower(a->name);
        std::wstring v = restore_cr(utf8_to_wide(a->value));
        // Shorthand of the dialect: div .big #top gets the class "big" and the id "top". A lone
        // '.' or '#' fails the length test and is dropped by plain_name below.
        if (name.size() > 1 && name[0] == '.') {
            add_class(*n, utf8_to_wide(name.substr(1)));
            continue;
        }
        if (name.size() > 1 && name[0] == '#') {
            set_attr(*n, "id", utf8_to_wide(std::string_view(a->name).substr(1)));
            continue;
        }
        // Leaves out names that begin with "on", the form of inline event handlers, and names that
        // would not read back as one attribute.
        if (name.rfind("on", 0) == 0 || !plain_name(name))
            continue;
        if (one_of(url_attributes, name) && !is_allowed_url(v))
            continue;
        if (name == "style" && unsafe_style(v))
            continue;
        set_attr(*n, name, std::move(v));
    }
    convert_children(e.children, *n);
    return n;
}

void convert_children(const GumboVector& kids, node& parent)
{
    for (unsigned i = 0; i < kids.length; ++i) {
        auto* g = static_cast<GumboNode*>(kids.data[i]);
        node_ref child;
        switch (g->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: child = convert_element(g->v.element); break;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE: {
            std::wstring t = restore_cr(utf8_to_wide(g->v.text.text));
            // Applies to nodes the parser itself marks as white space. With a line break in it
            // such a node is taken for source layout and dropped, while a plain space between two
            // inline elements stays.
            if (g->type == GUMBO_NODE_WHITESPACE && t.find(L'\n') != std::wstring::npos && !keeps_whitespace(&parent))
                break;
            // Text that follows text is joined to it. This happens when something between them was
            // left out: "a", a script and "b" become the single text "ab".
            if (!parent.children.empty() && parent.children.back()->is_text()) {
                parent.children.back()->text += t;
                break;
            }
            child = node_ref(new node(node::text_node));
            child->text = std::move(t);
            break;
        }
        default: break;
        }
        if (!child)
            continue;
        child->parent = &parent;
        parent.children.push_back(std::move(child));
    }
}

// Frees the parser's tree at the end of the scope, early returns included. It must not be copied,
// as each copy would destroy the same output. The default options also fit parse_fragment, which
// changes no allocator.
struct gumbo_output {
    GumboOutput* out;
    ~gumbo_output() { gumbo_destroy_output(&kGumboDefaultOptions, out); }
};

// Text and attribute values need different characters replaced: a<"b" is written a&lt;"b" as text
// and a<&quot;b&quot; as a value, which stands in double quotes.
void escape(std::string& out, std::string_view s, bool attribute)
{
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += attribute ? "<" : "&lt;"; break;
        case '>': out += attribute ? ">" : "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\xA0': out += c; break;
        default: out += c;
        }
    }
}

// raw_parent is true for text directly inside style or script. An HTML parser decodes no entities
// there, so escaping would change the content when it is parsed again.
void write(std::string& out, const node* n, bool with_ids, bool raw_parent)
{
    if (n->is_text()) {
        std::string t = wide_to_utf8(n->text);
        if (raw_parent)
            out += t;
        else
            escape(out, t, false);
        return;
    }
    out += '<';
    out += n->tag;
    for (auto& [k, v] : n->attributes) {
        out += ' ';
        out += k;
        out += "=\"";
        escape(out, wide_to_utf8(v), true);
        out += '"';
    }
    if (with_ids && n->id) {
        out += ' ';
        out += node_id_attribute;
        out += "=\"" + std::to_string(n->id) + "\"";
    }
    out += '>';
    if (one_of(void_tags, n->tag))
        return;
    bool raw = n->tag == "style" || n->tag == "script";
    for (auto& c : n->children)
        write(out, c.get(), with_ids, raw);
    out += "</" + n->tag + ">";
}

} // namespace

// Compares the start of the URL after any white space, in any letter case: " RES:a.png" passes. An
// empty URL or a relative one such as "a.png" is refused.
bool is_allowed_url(std::wstring_view url)
{
    while (!url.empty() && std::iswspace(url.front()))
        url.remove_prefix(1);
    return starts_with_ci(url, L"res:") || starts_with_ci(url, L"data:") || (!url.empty() && url[0] == L'#');
}

node_ref parse_document(std::string_view html)
{
    // Gumbo's tree points into this string, so it must outlive the conversion below.
    std::string prepared = prepare_markup(html);
    gumbo_output g{gumbo_parse_with_options(&kGumboDefaultOptions, prepared.data(), prepared.size())};
    if (g.out->root->type != GUMBO_NODE_ELEMENT)
        return {};
    return convert_element(g.out->root->v.element);
}

std::vector<node_ref> parse_fragment(std::string_view html, const std::string& context_tag)
{
    std::string prepared = prepare_markup(html);
    GumboOptions options = kGumboDefaultOptions;
    // The context decides which tags the parser accepts: a td is kept inside a tr but dropped
    // inside a div.
    GumboTag context = gumbo_tag_enum(context_tag.c_str());
    // Unknown hosts (widget, menu ...) and elements whose content the parser would treat
    // specially take their children as a div does.
    if (context == GUMBO_TAG_UNKNOWN || context == GUMBO_TAG_HTML || context == GUMBO_TAG_SELECT
        || context == GUMBO_TAG_TEXTAREA || context == GUMBO_TAG_TITLE || context == GUMBO_TAG_SCRIPT
        || context == GUMBO_TAG_STYLE || context == GUMBO_TAG_HEAD)
        context = GUMBO_TAG_DIV;
    options.fragment_context = context;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    gumbo_output g{gumbo_parse_with_options(&options, prepared.data(), prepared.size())};
    std::vector<node_ref> result;
    if (g.out->root->type != GUMBO_NODE_ELEMENT)
        return result;
    node holder(node::element_node);
    convert_children(g.out->root->v.element.children, holder);
    for (auto& c : holder.children) {
        // holder lives on the stack, so a parent pointer left in a node would dangle after the
        // return.
        c->parent = nullptr;
        result.push_back(std::move(c));
    }
    holder.children.clear();
    return result;
}

// A null node gives an empty string. With outer false the node itself is passed over, so the raw
// rule that write applies to children has to be worked out here as well.
std::string serialize(const node* n, bool outer, bool with_ids)
{
    std::string out;
    if (!n)
        return out;
    if (outer) {
        write(out, n, with_ids, false);
    } else {
        bool raw = n->tag == "style" || n->tag == "script";
        for (auto& c : n->children)
            write(out, c.get(), with_ids, raw);
    }
    return out;
}

} // namespace htmlayout
