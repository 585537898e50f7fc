#pragma once
// CSS selectors: parsing and matching against nodes.

#include "platform/dom/node.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace htmlayout {

struct compound_selector;

struct simple_selector {
    enum kind_t { id, class_name, attribute, pseudo, negation } kind = id;
    std::string name;   // id, class, attribute or pseudo-class name
    char op = 0;        // attribute: 0 presence, '=', '~', '|', '^', '$', '*'
    std::wstring value; // id, class or attribute value (wide)
    int nth = 0;        // :nth-child(n)
    std::vector<compound_selector> negated;
};

struct compound_selector {
    std::string tag; // empty: any
    std::vector<simple_selector> items;
};

struct complex_selector {
    // parts[0] is the leftmost; combinators[i] joins parts[i] and parts[i+1]: ' ', '>', '+', '~'.
    std::vector<compound_selector> parts;
    std::vector<char> combinators;
    int specificity = 0;
};

class selector_list {
public:
    // Null when the text is no selector.
    static std::shared_ptr<const selector_list> parse(std::string_view text);

    // scope: what `:root` matches (a style set's root); null means the document root.
    bool matches(const node* n, const node* scope = nullptr) const;
    // Highest specificity among the selectors that match, or -1.
    int match_specificity(const node* n, const node* scope = nullptr) const;

    const std::vector<complex_selector>& items() const { return items_; }

private:
    std::vector<complex_selector> items_;
};

// Whether the element can take the focus (controls, links, tabindex), ignoring disabled state.
bool is_focusable(const node* n);
// Focusable and in the Tab order (not tabindex -1); disabled and hidden ones are passed over apart.
bool tab_stop(const node* n);
// Whether the element or one of its ancestors is disabled.
bool is_disabled(const node* n);

} // namespace htmlayout
