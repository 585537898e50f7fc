/*
 * Rewrites style sheets from the engine's CSS dialect into CSS a browser understands, and maps
 * resource names to URLs and back. A sheet first loses its comments, then map_rules walks it rule
 * by rule, sending selectors through map_selector and scoped_selector and bodies through
 * map_declarations, which calls map_value for most values. The text is scanned, not parsed into a
 * tree: find_top, block_end and skip_string find the delimiters, and output is appended to one
 * string. What cannot be mapped is mostly left out, such as a declaration with a refused URL. The
 * scope passed down decides how much weight the resulting selectors carry.
 */
#include "platform/web/css_dialect.hpp"
#include "platform/sys/text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace platform::web {

namespace {

using platform::sys::ascii_lower;
using platform::sys::starts_with_any_case;
using platform::sys::trim;

// The cast matters: isalnum is undefined for the negative values a plain char can hold.
bool ident_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Index just past the quoted string that starts at I.
std::size_t skip_string(std::string_view s, std::size_t i)
{
    // S[I] must be the opening quote. A backslash skips the character after it, so an escaped
    // quote does not end the string. The index can run past the end when the text stops inside a
    // string or after a backslash, hence the min.
    char q = s[i++];
    while (i < s.size() && s[i] != q) {
        if (s[i] == '\\')
            ++i;
        ++i;
    }
    return std::min(i + 1, s.size());
}

std::string strip_comments(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size();) {
        if (css[i] == '"' || css[i] == '\'') {
            auto end = skip_string(css, i);
            out.append(css.substr(i, end - i));
            i = end;
        } else if (css.compare(i, 2, "/*") == 0) {
            auto end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
            out += ' ';
        } else {
            out += css[i++];
        }
    }
    return out;
}

// Index of the first C at nesting depth 0 from I (outside strings, parentheses and braces),
// or npos.
std::size_t find_top(std::string_view s, std::size_t i, char c)
{
    // One counter serves all three kinds of bracket. C is tested before the depth changes, so C
    // may itself be a bracket: starting just past a "(", a search for ")" finds its partner. In
    // "a:is(b,c),d" the first top-level comma is at index 9, not 6. A closing bracket without an
    // opening one is passed over.
    int depth = 0;
    while (i < s.size()) {
        char x = s[i];
        if (x == '"' || x == '\'') {
            i = skip_string(s, i);
            continue;
        }
        if (depth == 0 && x == c)
            return i;
        if (x == '(' || x == '{' || x == '[')
            ++depth;
        else if ((x == ')' || x == '}' || x == ']') && depth > 0)
            --depth;
        ++i;
    }
    return std::string_view::npos;
}

// Index of the brace that closes the one at OPEN, or npos.
std::size_t block_end(std::string_view s, std::size_t open)
{
    // OPEN must be the index of a "{": it raises the depth to 1, and the "}" that brings it back
    // to 0 is the answer. Other brackets are not counted.
    int depth = 0;
    for (std::size_t i = open; i < s.size();) {
        char x = s[i];
        if (x == '"' || x == '\'') {
            i = skip_string(s, i);
            continue;
        }
        if (x == '{')
            ++depth;
        else if (x == '}' && --depth == 0)
            return i;
        ++i;
    }
    return std::string_view::npos;
}

// Names are stored in lower case without dashes, the form system_colour reduces its argument to;
// an entry written otherwise would never be found.
struct colour {
    std::string_view name;
    std::string_view value;
};

// The system colours of the desktop the pages were drawn for.
constexpr colour system_colours[] = {
    {"activeborder", "#b4b4b4"},   {"activecaption", "#99b4d1"},   {"appworkspace", "#ababab"},
    {"background", "#000000"},     {"buttonface", "#f0f0f0"},      {"buttonhighlight", "#ffffff"},
    {"buttonshadow", "#a0a0a0"},   {"buttontext", "#000000"},      {"captiontext", "#000000"},
    {"graytext", "#6d6d6d"},       {"highlight", "#3399ff"},       {"highlighttext", "#ffffff"},
    {"inactiveborder", "#f4f7fc"}, {"inactivecaption", "#bfcddb"}, {"inactivecaptiontext", "#000000"},
    {"infobackground", "#ffffe1"}, {"infotext", "#000000"},        {"menu", "#f0f0f0"},
    {"menutext", "#000000"},       {"scrollbar", "#c8c8c8"},       {"threeddarkshadow", "#696969"},
    {"threedface", "#f0f0f0"},     {"threedhighlight", "#ffffff"}, {"threedlightshadow", "#e3e3e3"},
    {"threedshadow", "#a0a0a0"},   {"window", "#ffffff"},          {"windowframe", "#646464"},
    {"windowtext", "#000000"},
};

// A system colour by its name, with or without dashes ("window-text").
std::optional<std::string_view> system_colour(std::string_view name)
{
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& c : system_colours)
        if (c.name == key)
            return c.value;
    return std::nullopt;
}

// Limits the replacement of bare colour words to properties where they can mean a colour. "menu"
// becomes #f0f0f0 in a background but stays as it is in "font: menu". The name must already be in
// lower case.
bool takes_colours(std::string_view property)
{
    return property.find("color") != std::string_view::npos || property.starts_with("background")
           || property.starts_with("border") || property.starts_with("outline") || property.ends_with("shadow")
           || property == "fill" || property == "stroke" || property == "column-rule";
}

// Names that map_selector turns into data-state marks. Some are also pseudo-classes of the
// browser, such as :checked, :disabled and :empty; being listed here, they follow the page's marks
// and not the browser's own idea of the state.
constexpr std::string_view engine_states[] = {"current",   "expanded",    "collapsed",   "checked", "disabled",
                                              "readonly",  "owns-popup",  "empty",       "invalid", "drop-marker",
                                              "drag-over", "drag-source", "drop-target", "popup",   "pressed",
                                              "focusable", "incomplete"};

// Properties only the engine reads; the browser has no use for them.
constexpr std::string_view engine_properties[] = {"behavior",
                                                  "style-set",
                                                  "context-menu",
                                                  "draggable",
                                                  "accept-drop",
                                                  "drop",
                                                  "role",
                                                  "prototype",
                                                  "flow-columns",
                                                  "flow-rows",
                                                  "foreground-image",
                                                  "foreground-repeat",
                                                  "foreground-position"};

// The value of a url() or @import target, unquoted.
std::string url_text(std::string_view inner)
{
    // Quotes come off only as a matching pair, and the text is trimmed again inside them.
    inner = trim(inner);
    if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front())
        inner = inner.substr(1, inner.size() - 2);
    return std::string(trim(inner));
}

// The browser's URL of an engine URL: "res:" names under the prefix, data: as is; nullopt drops it.
std::optional<std::string> browser_url(const std::string& url, std::string_view prefix)
{
    // A resource needs a prefix to live under and a name that resource_name accepts; with an empty
    // prefix each "res:" URL is dropped. Of the other URLs only data: images pass, so a sheet
    // cannot make the browser fetch from another host through url().
    if (starts_with_any_case(url, "res:")) {
        auto name = url.substr(4);
        if (prefix.empty() || name.empty() || !resource_name(name))
            return std::nullopt;
        return resource_url(prefix, name);
    }
    if (starts_with_any_case(url, "data:image/"))
        return url;
    return std::nullopt;
}

// Quotes and backslashes get a backslash in front. Line breaks are left out, because a raw one
// would end the CSS string early.
std::string css_string(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n' || c == '\r')
            continue;
        out += c;
    }
    return out + '"';
}

// A value with the dialect's units, functions, keywords and URLs mapped; nullopt drops the
// declaration (a URL the browser must not load).
std::optional<std::string> map_value(std::string_view property, std::string_view value, std::string_view prefix)
{
    // Works through the value token by token. Quoted strings are copied untouched, numbers and
    // words are handled as whole tokens, and everything else goes over one character at a time.
    std::string out;
    bool colours = takes_colours(property);
    for (std::size_t i = 0; i < value.size();) {
        char c = value[i];
        if (c == '"' || c == '\'') {
            auto end = skip_string(value, i);
            out.append(value.substr(i, end - i));
            i = end;
            continue;
        }
        // True in the middle of a name or after "#". It keeps the letters of a colour such as
        // #fade from being read as a word.
        bool after_ident = i > 0 && (ident_char(value[i - 1]) || value[i - 1] == '#');
        if (std::isdigit(static_cast<unsigned char>(c))
            || (c == '.' && i + 1 < value.size() && std::isdigit(static_cast<unsigned char>(value[i + 1])))) {
            // J ends the digits and K the unit after them. "12dip" gives "12px" while "1.5em" is
            // copied as it stands; a "%" is no name character and is copied in the next round.
            std::size_t j = i;
            while (j < value.size() && (std::isdigit(static_cast<unsigned char>(value[j])) || value[j] == '.'))
                ++j;
            std::size_t k = j;
            while (k < value.size() && ident_char(value[k]))
                ++k;
            out.append(value.substr(i, j - i));
            if (!after_ident && ascii_lower(value.substr(j, k - j)) == "dip")
                out += "px";
            else
                out.append(value.substr(j, k - j));
            i = k;
            continue;
        }
        if (!after_ident && (std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_')) {
            std::size_t j = i;
            while (j < value.size() && ident_char(value[j]))
                ++j;
            auto word = ascii_lower(value.substr(i, j - i));
            bool call = j < value.size() && value[j] == '(';
            if (call) {
                // A call that is never closed takes the rest of the value as its argument. NEXT is
                // clamped so that it does not pass the end.
                auto close = find_top(value, j + 1, ')');
                if (close == std::string_view::npos)
                    close = value.size();
                auto inner = value.substr(j + 1, close - j - 1);
                auto next = std::min(close + 1, value.size());
                if (word == "url") {
                    auto url = browser_url(url_text(inner), prefix);
                    // One refused URL drops the declaration as a whole, also from inside a nested
                    // function, since the recursion below hands nullopt up.
                    if (!url)
                        return std::nullopt;
                    out += "url(" + css_string(*url) + ")";
                    i = next;
                    continue;
                }
                if (word == "color") {
                    // color(window-text) becomes #000000. A name that is not in the table comes
                    // out without the function, so color(red) becomes red.
                    auto named = system_colour(trim(inner));
                    out += named ? std::string(*named) : std::string(trim(inner));
                    i = next;
                    continue;
                }
                if (word == "system-scrollbar-width" || word == "system-scrollbar-height") {
                    out += "17px";
                    i = next;
                    continue;
                }
                // Other functions (calc, rgb, ...): their arguments are mapped too.
                auto mapped = map_value(property, inner, prefix);
                if (!mapped)
                    return std::nullopt;
                out.append(value.substr(i, j - i));
                out += "(" + *mapped + (close < value.size() ? ")" : "");
                i = next;
                continue;
            }
            // WORD is in lower case for the comparison only; a word without a mapping is copied
            // from the value and keeps its case.
            if (word == "max-intrinsic")
                out += "max-content";
            else if (word == "min-intrinsic")
                out += "min-content";
            else if (word == "hidden-scroll")
                out += "hidden";
            else if (word == "scroll-indicator")
                out += "auto";
            else if (auto named = colours ? system_colour(word) : std::nullopt)
                out += *named;
            else
                out.append(value.substr(i, j - i));
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// The weight of a "*" length ("*", "1*", "0.5*"), nullopt for other values.
std::optional<std::string> star_weight(std::string_view value)
{
    // "*" gives "1" and "0.5*" gives "0.5". Anything but digits and a single dot before the star
    // answers nullopt, so "50%*" and "1.2.3*" are not weights.
    value = trim(value);
    if (value.empty() || value.back() != '*')
        return std::nullopt;
    auto number = trim(value.substr(0, value.size() - 1));
    if (number.empty())
        return "1";
    bool dot = false;
    for (char c : number) {
        if (c == '.' && !dot)
            dot = true;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return std::string(number);
}

// none also stands for a flow value that map_declarations does not know.
enum class flow_kind { none, row, column, stack, grid };

// The flow travels beside the text because it also needs a rule for the children, and that takes
// the selector only map_rules has.
struct mapped_block {
    std::string declarations;
    flow_kind flow = flow_kind::none;
};

// Separators go between declarations only; the text never ends in one.
void add(std::string& out, std::string_view name, std::string_view value)
{
    if (!out.empty())
        out += "; ";
    out.append(name);
    out += ": ";
    out.append(value);
}

mapped_block map_declarations(std::string_view text, std::string_view prefix)
{
    mapped_block block;
    auto& out = block.declarations;
    std::string display;
    std::string display_important;
    for (std::size_t i = 0; i <= text.size();) {
        auto end = find_top(text, i, ';');
        if (end == std::string_view::npos)
            end = text.size();
        auto decl = trim(text.substr(i, end - i));
        i = end + 1;
        auto colon = find_top(decl, 0, ':');
        if (decl.empty() || colon == std::string_view::npos)
            continue;
        auto name = ascii_lower(trim(decl.substr(0, colon)));
        auto value = trim(decl.substr(colon + 1));
        std::string important;
        // The mark is taken off before the value is examined and put back on what is written.
        // "width: 2* !important" is thus still seen as a weight and gives "--ordik-w: 2
        // !important".
        if (auto bang = ascii_lower(value).rfind("!important"); bang != std::string::npos) {
            important = " !important";
            value = trim(value.substr(0, bang));
        }
        if (name.empty()
            || std::find(std::begin(engine_properties), std::end(engine_properties), name)
                   != std::end(engine_properties))
            continue;
        // Custom properties of the engine ("-filter"); the browser's own ("--x", "-webkit-x") stay.
        if (name[0] == '-' && !name.starts_with("--") && !name.starts_with("-webkit-"))
            continue;
        auto plain = ascii_lower(value);
        // The flow declaration itself is never passed on. The two plain forms give a single line,
        // the "-flow" forms one that wraps; stack and the grid forms write nothing here and only
        // set the kind, which picks the display after the loop.
        if (name == "flow") {
            if (plain == "horizontal" || plain == "horizontal-flow") {
                add(out, "flex-flow", plain == "horizontal" ? "row" + important : "row wrap" + important);
                block.flow = flow_kind::row;
            } else if (plain == "vertical" || plain == "vertical-flow") {
                add(out, "flex-flow", plain == "vertical" ? "column" + important : "column wrap" + important);
                block.flow = flow_kind::column;
            } else if (plain == "stack") {
                block.flow = flow_kind::stack;
            } else if (plain.starts_with("grid(") || plain.starts_with("row(")) {
                block.flow = flow_kind::grid;
            }
            continue;
        }
        // Only remembered here; the declaration also goes on through map_value below. With several
        // of them the last one counts.
        if (name == "display") {
            display = plain;
            display_important = important;
        }
        // A weight has no direct CSS form on the element. It is stored in a custom property that
        // the rule written for the parent's flow reads as flex-grow. "size: 2*" sets both
        // --ordik-w and --ordik-h to 2, and a star margin becomes auto. On any other property the
        // declaration is dropped.
        if (auto weight = star_weight(value)) {
            if (name == "width" || name == "size")
                add(out, "--ordik-w", *weight + important);
            if (name == "height" || name == "size")
                add(out, "--ordik-h", *weight + important);
            if (name.starts_with("margin"))
                add(out, name, "auto" + important);
            continue;
        }
        if ((name == "background-repeat" && plain == "stretch")
            || (name == "background" && plain.ends_with(" stretch"))) {
            if (name == "background") {
                // 8 is the length of " stretch", which is cut off before the rest is mapped.
                auto mapped = map_value(name, value.substr(0, value.size() - 8), prefix);
                if (!mapped)
                    continue;
                add(out, name, *mapped + important);
            } else {
                add(out, "background-repeat", "no-repeat" + important);
            }
            // Must come after the background: that shorthand resets background-size, so the other
            // order would lose the stretching.
            add(out, "background-size", "100% 100%" + important);
            continue;
        }
        auto mapped = map_value(name, value, prefix);
        // Only this declaration is lost; those before and after it stay.
        if (!mapped)
            continue;
        add(out, name, *mapped + important);
    }
    // The flow decides the box; an inline display keeps it inline.
    if (block.flow != flow_kind::none && display != "none") {
        bool grid = block.flow == flow_kind::stack || block.flow == flow_kind::grid;
        bool inline_box = display == "inline" || display == "inline-block";
        add(out, "display", std::string(inline_box ? "inline-" : "") + (grid ? "grid" : "flex") + display_important);
    }
    return block;
}

// The page's form of a state pseudo-class: the state mark, and what the engine also takes for
// that state (the attribute "invalid" that behaviours set; fields inside a disabled element).
std::string state_selector(std::string_view state)
{
    // "~=" matches one word of a space-separated list, so an element can carry several states at
    // once. Each form weighs as much as the single pseudo-class it replaces, because :is() counts
    // its heaviest argument and "*" adds nothing.
    std::string mark = "[data-state~=\"" + std::string(state) + "\"]";
    if (state == "invalid")
        return ":is(" + mark + ", [invalid])";
    if (state == "disabled")
        return ":is(" + mark + ", " + mark + " *)";
    if (state == "readonly")
        return ":is(" + mark + ", [readonly])";
    return mark;
}

// A selector with the engine's state pseudo-classes as the page's data-state marks.
std::string map_selector(std::string_view sel)
{
    std::string out;
    for (std::size_t i = 0; i < sel.size();) {
        char c = sel[i];
        if (c == '"' || c == '\'') {
            auto end = skip_string(sel, i);
            out.append(sel.substr(i, end - i));
            i = end;
            continue;
        }
        // Options of tree lists are the page's own elements (it lays out nothing inside an option).
        if ((i == 0 || std::string_view(" >+~,(").find(sel[i - 1]) != std::string_view::npos)
            && ascii_lower(sel.substr(i, 6)) == "option" && (i + 6 == sel.size() || !ident_char(sel[i + 6]))) {
            out += ":is(option, ordik-option)";
            i += 6;
            continue;
        }
        // Both colons of "::before" fail this test, the first by what follows it and the second by
        // what precedes it. Parentheses are copied like other characters, so states inside :not()
        // are mapped as well: "li:not(:current)" becomes li:not([data-state~="current"]).
        if (c == ':' && (i == 0 || sel[i - 1] != ':') && i + 1 < sel.size() && sel[i + 1] != ':') {
            std::size_t j = i + 1;
            while (j < sel.size() && ident_char(sel[j]))
                ++j;
            auto word = ascii_lower(sel.substr(i + 1, j - i - 1));
            bool call = j < sel.size() && sel[j] == '(';
            // A name followed by "(" is a function and is copied, even when it is in the list.
            if (!call
                && std::find(std::begin(engine_states), std::end(engine_states), word) != std::end(engine_states)) {
                out += state_selector(word);
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// Where a sheet's rules apply: the document, the master sheet (below every document rule), or a
// style set (above every document rule, below the style attribute, only under the element that
// names the set).
enum class rule_scope { page, master, set };

// Raises a selector of a style set above document rules of any weight: four ids that match nothing.
constexpr std::string_view set_weight = ":not(#ordik-set):not(#ordik-set):not(#ordik-set):not(#ordik-set)";

// A selector list as its scope places it: master rules weigh nothing, a set's rules match below
// the set's root (":root" is that root) and outweigh the document's.
std::string scoped_selector(const std::string& selectors, rule_scope scope)
{
    if (scope == rule_scope::page)
        return selectors;
    std::string out;
    for (std::size_t i = 0; i <= selectors.size();) {
        // Only top-level commas split the list; ":is(a, b)" stays in one part. Empty parts are
        // skipped.
        auto comma = find_top(selectors, i, ',');
        if (comma == std::string_view::npos)
            comma = selectors.size();
        std::string part(trim(std::string_view(selectors).substr(i, comma - i)));
        i = comma + 1;
        if (part.empty())
            continue;
        if (!out.empty())
            out += ", ";
        // A pseudo-element cannot go inside :is() or :where(): it follows them.
        std::string pseudo;
        if (auto at = find_top(part, 0, ':'); at != std::string_view::npos) {
            // Steps from colon to colon until one is followed by another. "a:hover::before" splits
            // into "a:hover" and "::before", and a lone "::before" leaves "*" for the part in
            // front. In the master scope the first comes out as ":where(a:hover)::before".
            for (auto p = at; p != std::string_view::npos; p = find_top(part, p + 1, ':'))
                if (p + 1 < part.size() && part[p + 1] == ':') {
                    pseudo = part.substr(p);
                    part = p ? part.substr(0, p) : "*";
                    break;
                }
        }
        if (scope == rule_scope::master) {
            out += ":where(" + part + ")" + pseudo;
            continue;
        }
        // 5 is the length of ":root" and 6 that of ":scope", so the search goes on just past the
        // replacement. A longer name that merely begins with ":root" is stepped over.
        for (std::size_t at = 0; (at = part.find(":root", at)) != std::string::npos;) {
            if (at + 5 < part.size() && ident_char(part[at + 5])) {
                at += 5;
                continue;
            }
            part.replace(at, 5, ":scope");
            at += 6;
        }
        out += ":is(" + part + ")" + std::string(set_weight) + pseudo;
    }
    return out;
}

// Appends the mapped form of CSS to OUT and calls itself for the bodies of grouping rules. The
// text must have no comments left, since the search functions would take an apostrophe in one for
// the start of a string.
void map_rules(std::string_view css, std::string_view prefix, std::string& out, int depth, rule_scope scope)
{
    std::size_t i = 0;
    while (i < css.size()) {
        // Stray semicolons and closing braces between rules are skipped, so one extra "}" does not
        // spoil the rule after it.
        while (i < css.size() && (std::isspace(static_cast<unsigned char>(css[i])) || css[i] == ';' || css[i] == '}'))
            ++i;
        if (i >= css.size())
            break;
        auto open = find_top(css, i, '{');
        auto semi = find_top(css, i, ';');
        const bool at_rule = css[i] == '@';
        std::size_t j = i + 1;
        while (at_rule && j < css.size() && ident_char(css[j]))
            ++j;
        const auto keyword = at_rule ? ascii_lower(css.substr(i + 1, j - i - 1)) : std::string();
        // An at-rule is a statement when its ";" comes before any "{". Statements other than
        // @import, such as @charset, are dropped.
        if (at_rule && semi != std::string_view::npos && (open == std::string_view::npos || semi < open)) {
            // A statement: only @import of a res: sheet stays.
            if (keyword == "import") {
                auto target = trim(css.substr(j, semi - j));
                std::string url;
                if (starts_with_any_case(target, "url(")) {
                    auto close = find_top(target, 4, ')');
                    url = url_text(target.substr(4, (close == std::string_view::npos ? target.size() : close) - 4));
                } else {
                    // In the quoted form the target ends at the first space outside the quotes, so
                    // a media condition after it is not carried over. Without a space END is npos
                    // and substr takes the whole text.
                    auto end = find_top(target, 0, ' ');
                    url = url_text(target.substr(0, end));
                }
                // The second test is needed because browser_url also lets data: images pass, which
                // are no sheets.
                if (auto mapped = browser_url(url, prefix); mapped && starts_with_any_case(url, "res:"))
                    out += "@import url(" + css_string(*mapped) + ");";
            }
            i = semi + 1;
            continue;
        }
        // What is left has no block, so nothing usable remains at this level.
        if (open == std::string_view::npos)
            break;
        // A block that is never closed runs to the end of the text.
        auto close = block_end(css, open);
        if (close == std::string_view::npos)
            close = css.size();
        if (at_rule) {
            auto prelude = trim(css.substr(i, open - i));
            auto body = css.substr(open + 1, close - open - 1);
            // The depth limit bounds the recursion: eight groups may be nested, and a ninth is
            // dropped with all it contains. An at-rule that matches none of these branches is
            // dropped too, and so is a @set inside another @set.
            if ((keyword == "media" || keyword == "supports" || keyword == "layer" || keyword == "container")
                && depth < 8) {
                out.append(prelude);
                out += '{';
                map_rules(body, prefix, out, depth + 1, scope);
                out += '}';
            } else if (keyword == "set" && scope != rule_scope::set && depth < 8) {
                // The set's rules apply from the element that names it down to where another set begins.
                auto name = url_text(css.substr(j, open - j));
                if (!name.empty()) {
                    // A master set applies only where the document has no set of that name.
                    out += "@scope ([data-set=" + css_string(name) + "]"
                           + (scope == rule_scope::master ? "[data-set-master]" : "") + ") to ([data-set]){";
                    map_rules(body, prefix, out, depth + 1, rule_scope::set);
                    out += '}';
                }
            } else if (keyword == "font-face" || keyword == "page") {
                out.append(prelude);
                out += '{' + map_declarations(body, prefix).declarations + '}';
            } else if (keyword == "keyframes") {
                out.append(css.substr(i, close + 1 - i));
            }
            i = close + 1;
            continue;
        }
        // States are mapped before the scope is applied, so the wrapping works on the final
        // selector text.
        auto selector = scoped_selector(map_selector(trim(css.substr(i, open - i))), scope);
        auto block = map_declarations(css.substr(open + 1, close - open - 1), prefix);
        out += selector + '{' + block.declarations + '}';
        // The flow's children take their "*" weights; zero specificity lets the page's own rules win.
        switch (block.flow) {
        case flow_kind::row: out += ":where(" + selector + ")>*{flex-grow: var(--ordik-w)}"; break;
        case flow_kind::column: out += ":where(" + selector + ")>*{flex-grow: var(--ordik-h)}"; break;
        case flow_kind::stack: out += ":where(" + selector + ")>*{grid-area: 1 / 1}"; break;
        case flow_kind::none:
        case flow_kind::grid: break;
        }
        i = close + 1;
    }
}

} // namespace

std::string browser_css(std::string_view css, std::string_view prefix)
{
    std::string out;
    map_rules(strip_comments(css), prefix, out, 0, rule_scope::page);
    return out;
}

std::string browser_master_css(std::string_view css, std::string_view prefix)
{
    std::string out;
    map_rules(strip_comments(css), prefix, out, 0, rule_scope::master);
    return out;
}

std::string browser_declarations(std::string_view declarations, std::string_view prefix)
{
    // Takes a bare list without selector or braces. Only the declarations come back: the kind of
    // flow is dropped, so no rule for the children is written.
    return map_declarations(strip_comments(declarations), prefix).declarations;
}

std::string resource_url(std::string_view prefix, std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // The prefix goes in as it is and must bring its own final slash: "/res/" and "a b.png" give
    // "/res/a%20b.png". Slashes in the name stay.
    std::string out(prefix);
    for (char c : name) {
        // As a signed char, a byte above 127 could give a negative index into hex. The two bytes
        // of a UTF-8 "é" become %C3%A9.
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// The reverse of resource_url without its prefix: decodes a path and answers the name, or nullopt
// when it is malformed or not allowed.
std::optional<std::string> resource_name(std::string_view path)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string name;
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '%') {
            // Two hex digits must follow the "%", so "a%4" is refused.
            if (i + 2 >= path.size() || digit(path[i + 1]) < 0 || digit(path[i + 2]) < 0)
                return std::nullopt;
            c = static_cast<char>(digit(path[i + 1]) * 16 + digit(path[i + 2]));
            i += 2;
        }
        name += c;
    }
    // The checks run on the decoded name. "%2e%2e/x" has become "../x" by now and is refused
    // below, which a check on the raw text would have missed.
    if (name.empty() || name.size() > 255 || name.front() == '/')
        return std::nullopt;
    // A "%" that is left after decoding is refused as well, so "%2541" does not pass as "%41",
    // which another decoding would change again. Bytes from 0x80 up are allowed; the cast keeps
    // them from counting as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':' || c == '?' || c == '#'
            || c == '%')
            return std::nullopt;
    // The inclusive bound makes a trailing slash yield an empty last segment: "a/" is refused,
    // just like "a//b".
    for (std::size_t at = 0; at <= name.size();) {
        auto slash = name.find('/', at);
        if (slash == std::string::npos)
            slash = name.size();
        auto segment = std::string_view(name).substr(at, slash - at);
        if (segment.empty() || segment == "." || segment == "..")
            return std::nullopt;
        at = slash + 1;
    }
    return name;
}

std::string_view resource_content_type(std::string_view name)
{
    // The dot must be in the last segment, so "a.b/c" has no type. An empty answer means the
    // ending is missing or not one of those below.
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos)
        return {};
    auto ext = ascii_lower(name.substr(dot + 1));
    if (ext == "png")
        return "image/png";
    if (ext == "gif")
        return "image/gif";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "bmp")
        return "image/bmp";
    if (ext == "ico" || ext == "cur")
        return "image/x-icon";
    if (ext == "webp")
        return "image/webp";
    if (ext == "css")
        return "text/css; charset=utf-8";
    return {};
}

} // namespace platform::web
