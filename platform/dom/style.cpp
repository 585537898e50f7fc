/*
 * Reads style sheet text into rules and named style sets, and works out one element's properties
 * from them. Sheet text loses its comments first and is then cut into rules; imported text goes
 * the same way. For an element, matching rules are ranked by specificity and order and written one
 * over another: master sheet, document sheet, inline style, then the style set in force and the
 * inline style again. An index can narrow the rules tried without changing the result. A parent's
 * style must be computed before its children's.
 */
#include "platform/dom/style.hpp"

#include "platform/dom/html.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/sys/text.hpp"

#include <algorithm>
#include <cctype>
#include <cwctype>

namespace htmlayout {

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

// The characters of a quoted style value: "\\" gives "\", "\'" a quote, "\2610" the code point
// (one blank after the hex digits belongs to the escape), and a backslash before a line break
// nothing.
std::wstring css_unescape(std::wstring_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != L'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        std::size_t j = i + 1;
        unsigned long code = 0;
        // Takes at most six hex digits, i + 1 to i + 6. For `\2610 x` code becomes 0x2610, the
        // blank is swallowed and x follows as a character of its own.
        while (j < s.size() && j < i + 7 && std::iswxdigit(s[j])) {
            code = code * 16 + (std::iswdigit(s[j]) ? s[j] - L'0' : (std::towlower(s[j]) - L'a' + 10));
            ++j;
        }
        if (j > i + 1) {
            if (j < s.size() && (s[j] == L' ' || s[j] == L'\t' || s[j] == L'\n'))
                ++j;
            out += code == 0 || code > 0x10FFFF ? L'\xFFFD' : static_cast<wchar_t>(code);
            i = j - 1;
        } else {
            if (s[j] != L'\n')
                out += s[j];
            i = j;
        }
    }
    return out;
}

namespace {
using platform::sys::trim;

std::string strip_comments(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    std::size_t i = 0;
    while (i < css.size()) {
        if (css.compare(i, 2, "/*") == 0) {
            auto e = css.find("*/", i + 2);
            i = e == std::string_view::npos ? css.size() : e + 2;
            continue;
        }
        if (css[i] == '"' || css[i] == '\'') {
            auto e = css.find(css[i], i + 1);
            e = e == std::string_view::npos ? css.size() : e + 1;
            out.append(css.substr(i, e - i));
            i = e;
            continue;
        }
        out += css[i++];
    }
    return out;
}

// Index of the bracket that closes the one at open (a '{'), minding quotes.
std::size_t matching_brace(std::string_view s, std::size_t open)
{
    // Counting starts on the open brace itself, which makes depth 1. Without a partner the result
    // is s.size(), so a block cut off by the end of the text still gives a body.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i;
    }
    return s.size();
}

// One quoted string with its escapes undone; anything else as it stands.
std::wstring unquote(std::wstring_view v)
{
    v = trim(v);
    if (v.size() < 2 || (v.front() != L'"' && v.front() != L'\'') || v.back() != v.front())
        return std::wstring(v);
    std::size_t i = 1;
    // Looks for the quote that closes the first one, jumping over escaped characters. If that is
    // not the last character, the value is more than one string: `"a" "b"` stops at index 2 and
    // stays as it is.
    while (i < v.size() && v[i] != v.front())
        i += v[i] == L'\\' ? 2 : 1;
    if (i != v.size() - 1)
        return std::wstring(v);
    return css_unescape(v.substr(1, v.size() - 2));
}

// Tests a copy in lower case without blanks, so `URL( 'x' )` is looked at as `url('x')`. One
// refused part makes parse_declarations drop the whole declaration.
bool safe_value(std::wstring_view v)
{
    std::wstring s;
    for (wchar_t c : v)
        if (!std::iswspace(c))
            s += static_cast<wchar_t>(std::towlower(c));
    if (s.find(L"expression(") != std::wstring::npos || s.find(L"javascript:") != std::wstring::npos)
        return false;
    for (std::size_t p = s.find(L"url("); p != std::wstring::npos; p = s.find(L"url(", p + 4)) {
        std::wstring_view u = std::wstring_view(s).substr(p + 4);
        if (!u.empty() && (u[0] == '"' || u[0] == '\''))
            u.remove_prefix(1);
        if (!is_allowed_url(u))
            return false;
    }
    return true;
}

// What follows the address is left out: `url("a.css") print` gives a.css. With the closing bracket
// or quote missing, find returns npos and substr takes the rest.
std::string import_url(std::string_view rest)
{
    rest = trim(rest);
    if (rest.rfind("url(", 0) == 0) {
        rest.remove_prefix(4);
        auto e = rest.find(')');
        rest = trim(rest.substr(0, e));
    }
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        char q = rest.front();
        rest.remove_prefix(1);
        rest = rest.substr(0, rest.find(q));
    } else {
        auto e = rest.find_first_of(" \t\r\n;");
        rest = rest.substr(0, e);
    }
    return std::string(rest);
}

// Adds to `rules`, the sheet's own list or that of one set, while named sets go to `sheet` however
// deep they stand. `order` is shared through nested calls, so a later rule gets a higher number.
// `depth` counts imports, not nested blocks.
void parse_rules(std::string_view css, std::vector<style_rule>& rules, style_sheet& sheet, unsigned& order,
                 const style_loader& load, int depth)
{
    std::size_t i = 0;
    while (i < css.size()) {
        while (i < css.size() && std::isspace(static_cast<unsigned char>(css[i])))
            ++i;
        if (i >= css.size())
            break;
        if (css[i] == '@') {
            std::size_t brace = css.find('{', i), semi = css.find(';', i);
            std::size_t name_end = i + 1;
            while (name_end < css.size()
                   && (std::isalnum(static_cast<unsigned char>(css[name_end])) || css[name_end] == '-'))
                ++name_end;
            std::string keyword(css.substr(i + 1, name_end - i - 1));
            // At-rules without a block, like `@charset "x";`, end at the semicolon. A position not
            // found is npos, the largest value, so with no brace in the text a semicolon still
            // compares as earlier.
            if (keyword == "import" || semi < brace) {
                std::size_t e = semi == std::string_view::npos ? css.size() : semi;
                // Without this limit, sheets that import each other would recurse without end.
                if (keyword == "import" && depth < 8) {
                    std::string url = import_url(css.substr(name_end, e - name_end));
                    if (!url.empty() && is_allowed_url(utf8_to_wide(url)) && load)
                        if (auto text = load(url)) {
                            style_sheet imported;
                            parse_style_sheet(*text, imported, load, depth + 1);
                            for (auto& r : imported.rules) {
                                // The imported sheet numbered its rules from 0. New numbers from
                                // the caller's counter place them where the import stands, before
                                // the rules that follow it.
                                r.order = order++;
                                rules.push_back(std::move(r));
                            }
                            // An imported set replaces one of the same name read so far. Its rules
                            // can keep their numbers, since cascade compares order within one
                            // list.
                            for (auto& [k, v] : imported.sets)
                                sheet.sets[k] = std::move(v);
                        }
                }
                i = e + 1;
                continue;
            }
            std::size_t close = matching_brace(css, brace);
            std::string_view body = brace < css.size() ? css.substr(brace + 1, close - brace - 1) : std::string_view{};
            if (keyword == "set") {
                std::string name(trim(css.substr(name_end, brace - name_end)));
                if (!name.empty() && (name.front() == '"' || name.front() == '\''))
                    name = name.substr(1, name.size() - 2);
                auto& set = sheet.sets[name];
                // A set defined again is replaced, not merged. `@set "x"` and `@set x` give the
                // same name.
                set.clear();
                parse_rules(body, set, sheet, order, load, depth);
            } else if (keyword == "media") {
                // The rules of a media block are taken whatever its condition says. Blocks of
                // other at-rules are stepped over whole.
                parse_rules(body, rules, sheet, order, load, depth);
            }
            i = close + 1;
            continue;
        }
        std::size_t brace = css.find('{', i);
        if (brace == std::string_view::npos)
            break;
        std::size_t close = matching_brace(css, brace);
        std::string_view selector_text = trim(css.substr(i, brace - i));
        std::string_view body = css.substr(brace + 1, std::min(close, css.size()) - brace - 1);
        i = close + 1;
        // One unreadable selector loses the whole rule, but i has already moved past the closing
        // brace, so parsing goes on with the next.
        auto selectors = selector_list::parse(selector_text);
        if (!selectors)
            continue;
        style_rule r{selectors, parse_declarations(utf8_to_wide(body)), order++};
        if (!r.declarations.empty())
            rules.push_back(std::move(r));
    }
}

// Keeps one entry per name and lets the last value win. The cascade rests on this: whatever is
// applied later overrides.
void apply_declarations(std::vector<std::pair<std::string, std::wstring>>& props, const std::vector<declaration>& decls)
{
    for (auto& d : decls) {
        auto it = std::find_if(props.begin(), props.end(), [&](auto& p) { return p.first == d.name; });
        if (it != props.end())
            it->second = d.value;
        else
            props.emplace_back(d.name, d.value);
    }
}

using matches = std::vector<std::pair<std::pair<int, unsigned>, const style_rule*>>;

// Keeps a pointer into the rule list, which must not change until cascade has applied the matches.
// Specificity 0, from `*`, is a match.
void try_rule(const node* n, const style_rule& r, const node* scope, matches& matched)
{
    int s = r.selectors->match_specificity(n, scope);
    if (s >= 0)
        matched.push_back({{s, r.order}, &r});
}

// Writes over what props already holds, so an earlier call loses to a later one whatever the
// specificity: `#x` in the master sheet gives way to `p` in the document sheet. An index just
// preselects; try_rule still does the real match.
void cascade(const node* n, const std::vector<style_rule>& rules, const node* scope,
             std::vector<std::pair<std::string, std::wstring>>& props, rule_indexes* indexes = nullptr)
{
    matches matched;
    if (indexes) {
        std::vector<unsigned>& at = indexes->scratch();
        indexes->of(rules).candidates(n, at);
        for (unsigned i : at)
            try_rule(n, rules[i], scope, matched);
    } else {
        for (auto& r : rules)
            try_rule(n, r, scope, matched);
    }
    // Weakest first, since the last one applied wins: `.a` with {100, 2} comes after `p` with {1,
    // 5}. std::sort may swap equal entries, so order numbers must differ within a list.
    std::sort(matched.begin(), matched.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& m : matched)
        apply_declarations(props, m.second->declarations);
}

} // namespace

void parse_style_sheet(std::string_view css, style_sheet& sheet, const style_loader& load, int depth)
{
    std::string clean = strip_comments(css);
    // Text added to a sheet that has rules goes on from the last number, so it outranks them at
    // equal specificity.
    unsigned order = sheet.rules.empty() ? 0 : sheet.rules.back().order + 1;
    parse_rules(clean, sheet.rules, sheet, order, load, depth);
}

// A piece without a colon or name, or with a refused value, is skipped and the rest still read. An
// empty value is kept, so `color:;` blanks an earlier color.
std::vector<declaration> parse_declarations(std::wstring_view text)
{
    std::vector<declaration> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // One declaration runs to the next ';' outside quotes and brackets.
        std::size_t e = i;
        wchar_t quote = 0;
        // Brackets keep `url(a;b)` in one piece. A surplus `)` takes the count below zero, which
        // still lets a semicolon end the declaration.
        int paren = 0;
        for (; e < text.size(); ++e) {
            wchar_t c = text[e];
            if (quote) {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == L'"' || c == L'\'')
                quote = c;
            else if (c == L'(')
                ++paren;
            else if (c == L')')
                --paren;
            else if (c == L';' && paren <= 0)
                break;
        }
        std::wstring_view d = text.substr(i, e - i);
        i = e + 1;
        auto colon = d.find(L':');
        if (colon == std::wstring_view::npos)
            continue;
        std::wstring_view name = trim(d.substr(0, colon));
        std::wstring_view v = trim(d.substr(colon + 1));
        if (auto imp = v.rfind(L"!important"); imp != std::wstring_view::npos)
            v = trim(v.substr(0, imp));
        if (name.empty() || !safe_value(v))
            continue;
        std::string n;
        for (wchar_t c : name)
            n += static_cast<char>(c < 128 ? std::tolower(static_cast<int>(c)) : '?');
        // A quoted behaviour name is one name, blanks included.
        out.push_back({n, n == "behavior" ? std::wstring(v) : unquote(v)});
    }
    return out;
}

// Writes text for parse_declarations to read. The value `a;b` goes out as `"a;b"`, since the bare
// semicolon would end it, and outer blanks would be trimmed. A behavior stays unquoted because the
// reader does not unquote it.
std::wstring write_declarations(const std::vector<declaration>& decls)
{
    std::wstring out;
    for (auto& d : decls) {
        if (!out.empty())
            out += L' ';
        out += utf8_to_wide(d.name) + L':';
        // A value that would end the declaration or lose its blanks goes back quoted.
        const bool quote = d.name != "behavior" && !d.value.empty()
                           && (d.value.find(L';') != std::wstring::npos || std::iswspace(d.value.front())
                               || std::iswspace(d.value.back()));
        if (!quote) {
            out += d.value + L';';
            continue;
        }
        out += L'"';
        for (wchar_t c : d.value) {
            if (c == L'"' || c == L'\\')
                out += L'\\';
            out += c;
        }
        out += L"\";";
    }
    return out;
}

const std::wstring* computed_style::find(std::string_view name) const
{
    for (auto& [k, v] : props)
        if (k == name)
            return &v;
    return nullptr;
}

// The copies keep their order numbers, so named_style_set gets the same answer from this short
// list as from all the sheet's rules.
std::vector<style_rule> set_naming_rules(const style_sheet& sheet)
{
    std::vector<style_rule> out;
    for (const auto& r : sheet.rules)
        if (std::any_of(r.declarations.begin(), r.declarations.end(), [](auto& d) { return d.name == "style-set"; }))
            out.push_back(r);
    return out;
}

// Looks at the element alone: no set is inherited and no set's rules are applied. The result is
// empty both for no name and for an empty one.
std::wstring named_style_set(const node* n, const std::vector<style_rule>& master,
                             const std::vector<style_rule>& document)
{
    if (!n->is_element())
        return {};
    std::vector<std::pair<std::string, std::wstring>> props;
    cascade(n, master, nullptr, props);
    cascade(n, document, nullptr, props);
    if (const std::wstring* inline_style = n->find_attribute("style"))
        apply_declarations(props, parse_declarations(*inline_style));
    for (auto& [name, value] : props)
        if (name == "style-set")
            return value;
    return {};
}

// Files each selector under one thing its last compound demands, because match_from tests the node
// against that compound first. An id is preferred to a class and a class to a tag: `ul li#a.b`
// goes under id a, while a lone `:hover` goes to any_. A rule with several selectors can be filed
// more than once.
rule_index::rule_index(const std::vector<style_rule>& rules) : data_(rules.data()), size_(rules.size())
{
    for (unsigned i = 0; i < rules.size(); ++i) {
        if (!rules[i].selectors)
            continue;
        for (const complex_selector& c : rules[i].selectors->items()) {
            if (c.parts.empty()) {
                any_.push_back(i);
                continue;
            }
            const compound_selector& last = c.parts.back();
            auto id = std::find_if(last.items.begin(), last.items.end(),
                                   [](auto& s) { return s.kind == simple_selector::id; });
            auto cls = std::find_if(last.items.begin(), last.items.end(),
                                    [](auto& s) { return s.kind == simple_selector::class_name && !s.value.empty(); });
            if (id != last.items.end())
                ids_[id->value].push_back(i);
            else if (cls != last.items.end())
                classes_[cls->value].push_back(i);
            else if (!last.tag.empty())
                tags_[last.tag].push_back(i);
            else
                any_.push_back(i);
        }
    }
}

// The result may hold rules that fail, but must not miss one that matches, as cascade tries no
// others. assign drops what an earlier call left in the buffer.
void rule_index::candidates(const node* n, std::vector<unsigned>& out) const
{
    out.assign(any_.begin(), any_.end());
    if (!n->is_element())
        return;
    auto take = [&](const std::vector<unsigned>& v) { out.insert(out.end(), v.begin(), v.end()); };
    if (auto it = tags_.find(n->tag); it != tags_.end())
        take(it->second);
    if (const std::wstring* id = n->find_attribute("id"); id && !ids_.empty())
        if (auto it = ids_.find(*id); it != ids_.end())
            take(it->second);
    // The words of the class list, split as the matching splits them.
    if (const std::wstring* list = n->find_attribute("class"); list && !classes_.empty()) {
        std::size_t p = 0;
        while (p < list->size()) {
            while (p < list->size() && std::iswspace((*list)[p]))
                ++p;
            std::size_t e = p;
            while (e < list->size() && !std::iswspace((*list)[e]))
                ++e;
            if (e > p)
                if (auto it = classes_.find(std::wstring_view(*list).substr(p, e - p)); it != classes_.end())
                    take(it->second);
            p = e;
        }
    }
    // For an element with both classes the rule `.a, .b` is taken twice. unique drops only
    // neighbours, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// The key is the list's address, not its content, so made_from is asked on reuse whether the kept
// index still fits. A rebuild overwrites the index that earlier references point to.
const rule_index& rule_indexes::of(const std::vector<style_rule>& rules)
{
    auto it = indexes_.find(&rules);
    if (it == indexes_.end())
        return indexes_.emplace(&rules, rule_index(rules)).first->second;
    if (!it->second.made_from(rules))
        it->second = rule_index(rules);
    return it->second;
}

// Only the style set comes down from parent_style, which may be null; its other properties are not
// copied. A text node gets an empty style.
std::shared_ptr<const computed_style> compute_style(const node* n, const style_sheet& master,
                                                    const style_sheet& document, const computed_style* parent_style,
                                                    rule_indexes* indexes)
{
    auto cs = std::make_shared<computed_style>();
    if (!n->is_element())
        return cs;
    cascade(n, master.rules, nullptr, cs->props, indexes);
    cascade(n, document.rules, nullptr, cs->props, indexes);
    // Has to come before the set is looked up, since the inline style may name it.
    if (const std::wstring* inline_style = n->find_attribute("style"))
        apply_declarations(cs->props, parse_declarations(*inline_style));
    // A style set applies to the element that names it and to everything below it.
    if (const std::wstring* set = cs->find("style-set"); set && !set->empty()) {
        cs->set_scope = n;
        // Stored before the set's rules run: they may add to props and move the string that `set`
        // points at.
        cs->set_name = wide_to_utf8(*set);
    } else if (parent_style) {
        // An empty style-set ends up here as well, so it does not switch an inherited set off.
        cs->set_scope = parent_style->set_scope;
        cs->set_name = parent_style->set_name;
    }
    if (cs->set_scope) {
        // A document set hides a master set of the same name completely. A name found in neither
        // adds nothing.
        const std::vector<style_rule>* rules = nullptr;
        if (auto it = document.sets.find(cs->set_name); it != document.sets.end())
            rules = &it->second;
        else if (auto jt = master.sets.find(cs->set_name); jt != master.sets.end())
            rules = &jt->second;
        if (rules) {
            cascade(n, *rules, cs->set_scope, cs->props, indexes);
            // The set's rules may just have overwritten inline values, so the inline style is
            // applied once more to stay strongest.
            if (const std::wstring* inline_style = n->find_attribute("style"))
                apply_declarations(cs->props, parse_declarations(*inline_style));
        }
    }
    return cs;
}

} // namespace htmlayout
