#pragma once
// The engine's tree node. Code outside the engine holds nodes through `element` handles only.

#include "platform/dom/geometry.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace htmlayout {

class view;
class event_handler;
class control;
struct computed_style;

struct node;

// Intrusive counted pointer: the tree and every handle keep a node alive.
class node_ref {
public:
    node_ref() = default;
    node_ref(node* n);
    node_ref(const node_ref& o) : node_ref(o.p_) {}
    node_ref(node_ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    node_ref& operator=(node_ref o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }
    ~node_ref();
    node* get() const { return p_; }
    node* operator->() const { return p_; }
    node& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    node* p_ = nullptr;
};

struct handler_entry {
    event_handler* handler;
    unsigned groups;
    bool from_style; // attached for the element's `behavior`, dropped when the style changes
};

struct node {
    enum node_kind { element_node, text_node };

    explicit node(node_kind k);
    ~node();
    node(const node&) = delete;
    node& operator=(const node&) = delete;

    int refs = 0;
    node_kind kind;
    std::string tag;                                              // lower case
    std::vector<std::pair<std::string, std::wstring>> attributes; // names lower case, in document order
    std::wstring text;                                            // text nodes only
    node* parent = nullptr;
    std::vector<node_ref> children;
    unsigned state = 0;
    std::uint64_t id = 0;  // stable id within its view, 0 until it enters one
    view* owner = nullptr; // set on the root of a view's document only

    std::vector<handler_entry> handlers;
    std::unique_ptr<control> ctl; // built-in behaviour
    std::string bound_behaviors;  // the `behavior` the element was bound with

    unsigned style_generation = 0;
    std::shared_ptr<const computed_style> style;

    bool has_box = false;
    rect box; // root-relative border box reported by the view

    bool is_element() const { return kind == element_node; }
    bool is_text() const { return kind == text_node; }

    const std::wstring* find_attribute(std::string_view name) const;
    // Index among the parent's children (all nodes), or -1.
    int position() const;
    node* root();
    view* get_view();
};

// Handler bookkeeping on both sides; no notices.
void link_handler(node* n, event_handler* h, unsigned groups, bool from_style);
bool unlink_handler(node* n, event_handler* h);

// Puts nodes (detached) among parent's children at position at, binding them into the view.
void insert_children(node* parent, std::vector<node_ref> nodes, std::size_t at);

} // namespace htmlayout
