/*
 * Turns CSS selector text into a parsed list and tests tree nodes against it. A recursive parser
 * splits the text at commas into complex selectors, and those into compounds joined by
 * combinators, adding up a specificity on the way. Matching runs from the last compound back to
 * the first, moving from the tested node to its parents and earlier siblings. The parsed list is
 * handed out as const, so one list can serve many nodes. The focus and disabled tests at the end
 * also back some pseudo-classes.
 */
#include "platform/dom/selector.hpp"

#include "platform/dom/constants.hpp"
#include "platform/dom/control.hpp"
#include "platform/sys/utf8.hpp"

#include <cctype>
#include <cwctype>

namespace htmlayout {

using platform::sys::utf8_to_wide;

namespace {

simple_selector make_simple(simple_selector::kind_t k, std::string name, char op = 0, std::wstring v = {})
{
    simple_selector s;
    s.kind = k;
    s.name = std::move(name);
    s.op = op;
    s.value = std::move(v);
    return s;
}

// p_ is the next unread byte. A method that returns false leaves p_ and its output half done, so
// the whole parse has to be given up, as selector_list::parse does. The text is held as a view and
// must outlive the parser.
class parser {
public:
    explicit parser(std::string_view s) : s_(s) {}

    // One bad member fails the whole list: `a, b[` gives nothing, and so do an empty text and a
    // trailing comma, since parse_complex is then asked for a selector that is not there.
    bool parse_list(std::vector<complex_selector>& out)
    {
        while (true) {
            skip_ws();
            complex_selector c;
            if (!parse_complex(c))
                return false;
            out.push_back(std::move(c));
            skip_ws();
            if (eof())
                return true;
            if (peek() != ',')
                return false;
            ++p_;
        }
    }

    // Stops at the first byte that fits no test and says whether something was read, so a `>` or
    // `,` where a compound is due becomes an error. For `*` the tag stays empty, which
    // match_compound takes as no condition.
    bool parse_compound(compound_selector& c)
    {
        bool any = false;
        if (!eof() && peek() == '*') {
            ++p_;
            any = true;
        } else if (!eof() && ident_start(peek())) {
            c.tag = lower(ident());
            any = true;
        }
        while (!eof()) {
            char ch = peek();
            if (ch == '#') {
                ++p_;
                std::string v = ident();
                if (v.empty())
                    return false;
                c.items.push_back(make_simple(simple_selector::id, "id", '=', utf8_to_wide(v)));
            } else if (ch == '.') {
                ++p_;
                std::string v = ident();
                if (v.empty())
                    return false;
                c.items.push_back(make_simple(simple_selector::class_name, "class", '~', utf8_to_wide(v)));
            } else if (ch == '[') {
                ++p_;
                simple_selector a = make_simple(simple_selector::attribute, {});
                skip_ws();
                a.name = lower(ident());
                if (a.name.empty())
                    return false;
                skip_ws();
                if (eof())
                    return false;
                if (peek() != ']') {
                    char op = peek();
                    if (op == '=') {
                        a.op = '=';
                        ++p_;
                    } else if (std::string_view("~|^$*").find(op) != std::string_view::npos && p_ + 1 < s_.size()
                               && s_[p_ + 1] == '=') {
                        a.op = op;
                        p_ += 2;
                    } else
                        return false;
                    skip_ws();
                    if (eof())
                        return false;
                    if (peek() == '\'' || peek() == '"') {
                        char q = s_[p_++];
                        auto e = s_.find(q, p_);
                        if (e == std::string_view::npos)
                            return false;
                        a.value = utf8_to_wide(s_.substr(p_, e - p_));
                        p_ = e + 1;
                    } else {
                        auto e = s_.find(']', p_);
                        if (e == std::string_view::npos)
                            return false;
                        std::string_view v = s_.substr(p_, e - p_);
                        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back())))
                            v.remove_suffix(1);
                        a.value = utf8_to_wide(v);
                        p_ = e;
                    }
                    skip_ws();
                }
                if (eof() || peek() != ']')
                    return false;
                ++p_;
                c.items.push_back(std::move(a));
            } else if (ch == ':') {
                ++p_;
                if (!eof() && peek() == ':')
                    ++p_;
                std::string name = lower(ident());
                if (name.empty())
                    return false;
                if (name == "not") {
                    if (eof() || peek() != '(')
                        return false;
                    ++p_;
                    // Combinators are not read inside the brackets: in `:not(a b)` the `b` is
                    // neither comma nor bracket, so the selector is refused.
                    simple_selector neg = make_simple(simple_selector::negation, "not");
                    while (true) {
                        skip_ws();
                        compound_selector inner;
                        if (!parse_compound(inner))
                            return false;
                        neg.negated.push_back(std::move(inner));
                        skip_ws();
                        if (eof())
                            return false;
                        if (peek() == ',') {
                            ++p_;
                            continue;
                        }
                        if (peek() == ')') {
                            ++p_;
                            break;
                        }
                        return false;
                    }
                    c.items.push_back(std::move(neg));
                } else {
                    // An unknown name still parses. match_pseudo answers false for it, so the
                    // selector stays in the list without matching.
                    simple_selector ps = make_simple(simple_selector::pseudo, name);
                    if (!eof() && peek() == '(') {
                        auto e = s_.find(')', p_);
                        if (e == std::string_view::npos)
                            return false;
                        std::string arg(s_.substr(p_ + 1, e - p_ - 1));
                        ps.nth = std::atoi(arg.c_str());
                        p_ = e + 1;
                    }
                    c.items.push_back(std::move(ps));
                }
            } else {
                break;
            }
            any = true;
        }
        return any;
    }

private:
    // Keeps combinators one shorter than parts, which match_from relies on: `ul > li a` gives the
    // parts ul, li, a and the combinators `>` and blank.
    bool parse_complex(complex_selector& c)
    {
        compound_selector first;
        if (!parse_compound(first))
            return false;
        c.parts.push_back(std::move(first));
        while (true) {
            std::size_t save = p_;
            bool ws = skip_ws();
            if (eof() || peek() == ',') {
                p_ = save;
                skip_ws();
                break;
            }
            // Blanks may be the descendant combinator or just padding around a sign. With neither,
            // as in `a*`, nothing joins the two compounds and the parse fails.
            char comb = ' ';
            if (peek() == '>' || peek() == '+' || peek() == '~') {
                comb = s_[p_++];
                skip_ws();
            } else if (!ws)
                return false;
            compound_selector next;
            if (!parse_compound(next))
                return false;
            c.combinators.push_back(comb);
            c.parts.push_back(std::move(next));
        }
        // A tag weighs 1, an id 10000, and a class, attribute, pseudo-class or `:not` 100,
        // whatever stands inside the `:not`. So `ul#m .b:hover` comes to 1 + 10000 + 100 + 100 =
        // 10201. The ranks stay apart while a selector has fewer than 100 tests of a lower rank.
        for (auto& part : c.parts) {
            if (!part.tag.empty())
                c.specificity += 1;
            for (auto& it : part.items)
                c.specificity += it.kind == simple_selector::id ? 10000 : 100;
        }
        return true;
    }

    // Bytes from 0x80 up count as letters, so names in UTF-8 pass through whole. The cast is
    // needed because isalpha is undefined for the negative values a signed char gives for those
    // bytes.
    static bool ident_start(char c)
    {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '\\'
               || static_cast<unsigned char>(c) >= 0x80;
    }
    static bool ident_char(char c) { return ident_start(c) || std::isdigit(static_cast<unsigned char>(c)); }
    // Returns an empty string when no name starts here, which the `#`, `.`, `[` and `:` branches
    // turn into an error. A backslash keeps the byte after it: `a\.b` gives `a.b`.
    std::string ident()
    {
        std::string r;
        while (!eof() && ident_char(peek())) {
            if (peek() == '\\' && p_ + 1 < s_.size()) {
                r += s_[p_ + 1];
                p_ += 2;
                continue;
            }
            r += s_[p_++];
        }
        return r;
    }
    static std::string lower(std::string s)
    {
        for (auto& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    bool skip_ws()
    {
        bool any = false;
        while (!eof() && std::isspace(static_cast<unsigned char>(peek()))) {
            ++p_;
            any = true;
        }
        return any;
    }
    bool eof() const { return p_ >= s_.size(); }
    char peek() const { return s_[p_]; }

    std::string_view s_;
    std::size_t p_ = 0;
};

// Compares whole words split at blanks: `btn` is found in `big btn` but not in `btn-big`. An empty
// word matches nothing.
bool has_word(const std::wstring& list, const std::wstring& word)
{
    if (word.empty())
        return false;
    std::size_t p = 0;
    while (p < list.size()) {
        while (p < list.size() && std::iswspace(list[p]))
            ++p;
        std::size_t e = p;
        while (e < list.size() && !std::iswspace(list[e]))
            ++e;
        if (list.compare(p, e - p, word) == 0 && e - p == word.size())
            return true;
        p = e;
    }
    return false;
}

// Steps from n in direction dir (-1 or 1) past text nodes to the next element. Null at the end of
// the row and for a node without parent, so callers can loop until null.
const node* element_sibling(const node* n, int dir)
{
    const node* parent = n->parent;
    if (!parent)
        return nullptr;
    int i = n->position() + dir;
    for (; i >= 0 && i < static_cast<int>(parent->children.size()); i += dir) {
        const node* s = parent->children[i].get();
        if (s->is_element())
            return s;
    }
    return nullptr;
}

bool match_attribute(const node* n, const simple_selector& s)
{
    const std::wstring* v = n->find_attribute(s.name);
    if (!v)
        return false;
    switch (s.op) {
    case 0: return true;
    case '=': return *v == s.value;
    case '~': return has_word(*v, s.value);
    // `en` matches `en` and `en-US` but not `english`. The length test has to come first, since
    // the character after the prefix is read.
    case '|':
        return *v == s.value
               || (v->size() > s.value.size() && v->compare(0, s.value.size(), s.value) == 0
                   && (*v)[s.value.size()] == L'-');
    // An empty value would be found at the start, at the end and inside of every string, so these
    // three tests refuse it.
    case '^': return !s.value.empty() && v->compare(0, s.value.size(), s.value) == 0;
    case '$':
        // The size test keeps the start position from wrapping below zero, where compare would
        // throw.
        return !s.value.empty() && v->size() >= s.value.size()
               && v->compare(v->size() - s.value.size(), s.value.size(), s.value) == 0;
    case '*': return !s.value.empty() && v->find(s.value) != std::wstring::npos;
    }
    return false;
}

bool match_compound(const node* n, const compound_selector& c, const node* scope);

bool match_pseudo(const node* n, const simple_selector& s, const node* scope)
{
    const std::string& p = s.name;
    unsigned st = n->state;
    if (p == "current")
        return st & STATE_CURRENT;
    if (p == "expanded")
        return st & STATE_EXPANDED;
    if (p == "collapsed")
        return st & STATE_COLLAPSED;
    if (p == "checked")
        return st & STATE_CHECKED;
    if (p == "hover")
        return st & STATE_HOVER;
    if (p == "focus")
        return st & STATE_FOCUS;
    if (p == "active" || p == "pressed")
        return st & (STATE_ACTIVE | STATE_PRESSED);
    if (p == "visited")
        return st & STATE_VISITED;
    if (p == "link")
        return n->tag == "a" && n->find_attribute("href");
    if (p == "disabled")
        return is_disabled(n);
    if (p == "enabled")
        return !is_disabled(n);
    if (p == "readonly")
        return (st & STATE_READONLY) || n->find_attribute("readonly");
    if (p == "focusable")
        return is_focusable(n) && !is_disabled(n);
    if (p == "drop-marker")
        return st & STATE_DROP_MARKER;
    if (p == "drop-target")
        return st & STATE_DROP_TARGET;
    if (p == "drag-source")
        return st & STATE_DRAG_SOURCE;
    if (p == "drag-over")
        return st & STATE_DRAG_OVER;
    if (p == "owns-popup")
        return st & STATE_OWNS_POPUP;
    if (p == "popup")
        return st & STATE_POPUP;
    if (p == "invalid")
        return (st & STATE_INVALID) || n->find_attribute("invalid");
    if (p == "incomplete")
        return st & STATE_INCOMPLETE;
    // With a scope, as for the rules of a style set, `:root` is that node alone. Without one it is
    // a node with no parent, so the top of a detached tree counts as well.
    if (p == "root")
        return scope ? n == scope : n->parent == nullptr;
    if (p == "empty") {
        if (st & STATE_EMPTY)
            return true;
        for (auto& c : n->children)
            if (c->is_element() || !c->text.empty())
                return false;
        return true;
    }
    // The parent test leaves out the top node, which has no siblings and would otherwise count as
    // first, last and only child.
    if (p == "first-child")
        return n->parent && !element_sibling(n, -1);
    if (p == "last-child")
        return n->parent && !element_sibling(n, 1);
    if (p == "only-child")
        return n->parent && !element_sibling(n, -1) && !element_sibling(n, 1);
    if (p == "nth-child") {
        int k = 1;
        for (const node* q = element_sibling(n, -1); q; q = element_sibling(q, -1))
            ++k;
        return n->parent && k == s.nth;
    }
    if (p == "first-of-type" || p == "last-of-type") {
        int dir = p == "first-of-type" ? -1 : 1;
        for (const node* q = element_sibling(n, dir); q; q = element_sibling(q, dir))
            if (q->tag == n->tag)
                return false;
        return n->parent != nullptr;
    }
    (void)scope;
    return false;
}

bool match_compound(const node* n, const compound_selector& c, const node* scope)
{
    if (!n->is_element())
        return false;
    if (!c.tag.empty() && c.tag != n->tag)
        return false;
    for (auto& s : c.items) {
        switch (s.kind) {
        case simple_selector::id: {
            const std::wstring* v = n->find_attribute("id");
            if (!v || *v != s.value)
                return false;
            break;
        }
        case simple_selector::class_name: {
            const std::wstring* v = n->find_attribute("class");
            if (!v || !has_word(*v, s.value))
                return false;
            break;
        }
        case simple_selector::attribute:
            if (!match_attribute(n, s))
                return false;
            break;
        case simple_selector::pseudo:
            if (!match_pseudo(n, s, scope))
                return false;
            break;
        case simple_selector::negation:
            // A hit on one listed compound is enough to fail: `:not(.a, .b)` wants neither class.
            for (auto& inner : s.negated)
                if (match_compound(n, inner, scope))
                    return false;
            break;
        }
    }
    return true;
}

// Answers whether parts 0 to `part` match with n standing for `part`; callers start with the last
// one. The scope does not stop the walk, so a compound further left can match an ancestor above
// it.
bool match_from(const node* n, const complex_selector& c, int part, const node* scope)
{
    if (!match_compound(n, c.parts[part], scope))
        return false;
    if (part == 0)
        return true;
    char comb = c.combinators[part - 1];
    switch (comb) {
    case '>': return n->parent && match_from(n->parent, c, part - 1, scope);
    case ' ':
        // The nearest fitting ancestor may be the wrong one, so the search goes on upwards. For
        // `.a > .b .c` the inner .b may have another parent, while a .b further up sits in .a.
        for (const node* a = n->parent; a; a = a->parent)
            if (match_from(a, c, part - 1, scope))
                return true;
        return false;
    case '+': {
        const node* s = element_sibling(n, -1);
        return s && match_from(s, c, part - 1, scope);
    }
    case '~':
        for (const node* s = element_sibling(n, -1); s; s = element_sibling(s, -1))
            if (match_from(s, c, part - 1, scope))
                return true;
        return false;
    }
    return false;
}

} // namespace

std::shared_ptr<const selector_list> selector_list::parse(std::string_view text)
{
    auto list = std::make_shared<selector_list>();
    parser p(text);
    if (!p.parse_list(list->items_) || list->items_.empty())
        return nullptr;
    return list;
}

bool selector_list::matches(const node* n, const node* scope) const
{
    if (!n || !n->is_element())
        return false;
    for (auto& c : items_)
        if (match_from(n, c, static_cast<int>(c.parts.size()) - 1, scope))
            return true;
    return false;
}

// `p, #x` on a p with id x gives 10000, the higher of 1 and 10000. No match has to be -1, because
// `*` matches with 0. A selector that cannot beat the best so far is not tried.
int selector_list::match_specificity(const node* n, const node* scope) const
{
    int best = -1;
    if (!n || !n->is_element())
        return best;
    for (auto& c : items_)
        if (c.specificity > best && match_from(n, c, static_cast<int>(c.parts.size()) - 1, scope))
            best = c.specificity;
    return best;
}

// The first source that speaks decides: the state bit, then tabindex, then the built-in control.
// So an empty tabindex makes a control not focusable unless the bit is set, and `-1` still counts
// as focusable.
bool is_focusable(const node* n)
{
    if (!n->is_element())
        return false;
    if (n->state & STATE_FOCUSABLE)
        return true;
    if (const std::wstring* t = n->find_attribute("tabindex"))
        return !t->empty();
    if (n->ctl)
        return n->ctl->focusable();
    return false;
}

// An element without tabindex gets past the first test through its state bit or its control, and
// stays in the Tab order.
bool tab_stop(const node* n)
{
    if (!is_focusable(n))
        return false;
    const std::wstring* t = n->find_attribute("tabindex");
    return !t || *t != L"-1";
}

// The attribute counts by being there, whatever its value, so `disabled="false"` disables too,
// together with everything below that element.
bool is_disabled(const node* n)
{
    for (const node* p = n; p; p = p->parent)
        if ((p->state & STATE_DISABLED) || (p->is_element() && p->find_attribute("disabled")))
            return true;
    return false;
}

} // namespace htmlayout
