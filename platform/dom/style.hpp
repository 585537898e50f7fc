#pragma once
// Style sheets of the engine's dialect and the small cascade that gives code the values it reads.

#include "platform/dom/selector.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace htmlayout {

struct declaration {
    std::string name;   // lower case, "-minvalue" keeps its dash
    std::wstring value; // trimmed; a single quoted string loses its quotes
};

struct style_rule {
    std::shared_ptr<const selector_list> selectors;
    std::vector<declaration> declarations;
    unsigned order = 0;
};

struct style_sheet {
    std::vector<style_rule> rules;
    std::map<std::string, std::vector<style_rule>> sets; // @set name { ... }
};

// Answers @import and url() loads of a sheet; nullopt when there is no data.
using style_loader = std::function<std::optional<std::string>(const std::string& url)>;

// Parses CSS text into sheet, appending; order continues from the sheet's last rule.
void parse_style_sheet(std::string_view css, style_sheet& sheet, const style_loader& load, int depth = 0);

// Declarations of an inline "style" attribute.
// The characters of a quoted style value, its escapes undone.
std::wstring css_unescape(std::wstring_view s);
std::vector<declaration> parse_declarations(std::wstring_view text);
std::wstring write_declarations(const std::vector<declaration>& decls);

struct computed_style {
    std::vector<std::pair<std::string, std::wstring>> props;
    const node* set_scope = nullptr; // root of the style set that applies, if any
    std::string set_name;

    const std::wstring* find(std::string_view name) const;
};

// The rules of a sheet that name a style set.
std::vector<style_rule> set_naming_rules(const style_sheet& sheet);
// The style set n names (empty for none), as compute_style finds it, from the rules that name
// sets of the master sheet and of the document and n's style attribute.
std::wstring named_style_set(const node* n, const std::vector<style_rule>& master,
                             const std::vector<style_rule>& document);

// Computes the style of n from the master sheet and the document sheet;
// parent_style is the computed style of n's parent (null for the root).
std::shared_ptr<const computed_style> compute_style(const node* n, const style_sheet& master,
                                                    const style_sheet& document, const computed_style* parent_style);

} // namespace htmlayout
