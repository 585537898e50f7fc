#pragma once
// HTML of the engine's dialect to nodes and back.

#include "platform/dom/node.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace htmlayout {

// The whole document: the `html` element with `head` and `body`.
node_ref parse_document(std::string_view html);

// Content parsed as the children of an element with tag context_tag.
std::vector<node_ref> parse_fragment(std::string_view html, const std::string& context_tag);

// Markup of a node; with_ids adds data-node="<id>" to every element that has an id.
std::string serialize(const node* n, bool outer, bool with_ids = false);

// Whether a URL may stay in markup: "res:", "data:" or a same-document "#..." link.
bool is_allowed_url(std::wstring_view url);

// Attribute name of node ids in mirror markup.
inline constexpr const char* node_id_attribute = "data-node";

} // namespace htmlayout
