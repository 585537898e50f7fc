#pragma once
// The engine's style dialect as a browser shows it, and the URLs of a window's "res:" resources.

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// A style sheet for the browser: flows become flex or grid boxes, "*" lengths flex weights
// (custom properties --ordik-w and --ordik-h that the flow's children take), dip pixels,
// max-/min-intrinsic the content sizes, system colours fixed colours, state pseudo-classes
// the page's data-state marks. "res:NAME" URLs become PREFIX + NAME (dropped when PREFIX is
// empty); theme images, other URLs and @const blocks are dropped. The rules of an "@set NAME"
// block apply below the element marked data-set="NAME" (":root" is that element), down to
// another set's element, and outweigh the document's own rules.
std::string browser_css(std::string_view css, std::string_view prefix);

// The same for the master style sheet, whose rules weigh less than any rule of a document.
std::string browser_master_css(std::string_view css, std::string_view prefix);

// The same for the declarations of a style attribute.
std::string browser_declarations(std::string_view declarations, std::string_view prefix);

// PREFIX + NAME with everything but letters, digits and "-._~/" percent-encoded.
std::string resource_url(std::string_view prefix, std::string_view name);

// The resource name of a path below the prefix: percent-decoded; nullopt for anything that is
// not a plain name (empty, "..", "." or empty segments, a leading "/", backslashes, controls).
std::optional<std::string> resource_name(std::string_view path);

// The content type under which a resource of that name is served; empty: never served.
std::string_view resource_content_type(std::string_view name);

} // namespace platform::web
