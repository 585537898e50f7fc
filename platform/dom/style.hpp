#pragma once
// Style sheets of the engine's dialect and the small cascade that gives code the values it reads.

#include "platform/dom/selector.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The rules of a list grouped by what the last compound of each of their selectors needs of an
// element (an id, else a class, else a tag), so that an element is tried only against the rules
// that can match it.
class rule_index {
public:
    explicit rule_index(const std::vector<style_rule>& rules);
    // Whether the index was made from rules as they stand (lists only grow).
    bool made_from(const std::vector<style_rule>& rules) const
    {
        return rules.data() == data_ && rules.size() == size_;
    }
    // The positions of the rules that can match n, ascending.
    void candidates(const node* n, std::vector<unsigned>& out) const;

private:
    // Looked up by a view of a word of the class list, without a copy.
    struct word_hash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view w) const { return std::hash<std::wstring_view>{}(w); }
    };
    using buckets = std::unordered_map<std::wstring, std::vector<unsigned>, word_hash, std::equal_to<>>;

    const style_rule* data_ = nullptr;
    std::size_t size_ = 0;
    buckets ids_, classes_;
    std::unordered_map<std::string, std::vector<unsigned>> tags_;
    std::vector<unsigned> any_;
};

// The indexes of the rule lists a view takes its styles from, made when first asked for and again
// when a list has grown.
class rule_indexes {
public:
    const rule_index& of(const std::vector<style_rule>& rules);
    void clear() { indexes_.clear(); }
    // Room for one list's candidates, kept between lookups.
    std::vector<unsigned>& scratch() { return scratch_; }

private:
    std::unordered_map<const std::vector<style_rule>*, rule_index> indexes_;
    std::vector<unsigned> scratch_;
};

// Computes the style of n from the master sheet and the document sheet;
// parent_style is the computed style of n's parent (null for the root). With indexes, each rule
// list is searched through its index (the same result, sooner).
std::shared_ptr<const computed_style> compute_style(const node* n, const style_sheet& master,
                                                    const style_sheet& document, const computed_style* parent_style,
                                                    rule_indexes* indexes = nullptr);

} // namespace htmlayout
