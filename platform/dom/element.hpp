#pragma once
// Counted element handle: the code's way into the page tree. A null handle makes every call a no-op.

#include "platform/dom/constants.hpp"
#include "platform/dom/geometry.hpp"
#include "platform/dom/value.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace htmlayout {

struct node;
class view;
class event_handler;
struct method_params;

// Where set_html puts the parsed content.
enum set_html_where { SIH_REPLACE_CONTENT = 0, SIH_INSERT_AT_START = 1, SIH_APPEND_AFTER_LAST = 2, SOH_REPLACE = 3 };

class element {
public:
    element() noexcept : n_(nullptr) {}
    explicit element(node* n);
    element(const element& o);
    element(element&& o) noexcept;
    element& operator=(element o) noexcept;
    ~element();

    bool is_valid() const { return n_ != nullptr; }
    explicit operator bool() const { return is_valid(); }
    bool operator==(const element& o) const { return n_ == o.n_; }
    node* get_node() const { return n_; }

    // A new detached element (tag, optional text).
    static element create(const char* tag, const std::wstring& text = {});

    // Tree. Text nodes count as children only where an element mixes text and elements.
    element root() const;
    element parent() const;
    unsigned children_count() const;
    element child(unsigned index) const;
    unsigned index() const;
    element next_sibling() const;
    element prev_sibling() const;
    element first_child() const { return child(0); }
    element last_child() const;
    std::string get_element_type() const; // tag; "text" for text nodes
    bool is_text() const;

    // Inserts e (detached first) at index among the children; APPEND_INDEX appends.
    void insert(const element& e, unsigned index);
    void append(const element& e) { insert(e, APPEND_INDEX); }
    element clone() const;
    void detach();
    void destroy(); // detaches and releases behaviours
    void clear();   // removes all children

    // Selection in document order below this element (CSS selectors).
    element find_first(std::string_view selector) const;
    element find_first(const std::wstring& selector) const;
    std::vector<element> find_all(std::string_view selector) const;
    void select(std::string_view selector, const std::function<bool(element)>& each) const; // true stops
    bool test(std::string_view selector) const;
    element select_parent(std::string_view selector, unsigned depth = 0) const; // self included; 0 = any depth

    // Attributes.
    unsigned get_attribute_count() const;
    std::string get_attribute_name(unsigned n) const;
    std::wstring get_attribute(unsigned n) const;
    std::wstring get_attribute(const char* name, const wchar_t* def = L"") const;
    bool has_attribute(const char* name) const;
    int get_attribute_int(const char* name, int def = 0) const;
    value get_attribute_value(const char* name) const;      // parsed simply; undefined when absent
    void set_attribute(const char* name, const wchar_t* v); // null removes
    void set_attribute(const char* name, const std::wstring& v) { set_attribute(name, v.c_str()); }
    void remove_attribute(const char* name) { set_attribute(name, nullptr); }
    void clear_attributes();

    // Cascaded style values ("behavior", "-minvalue" ...); empty when not set.
    std::wstring get_style_attribute(const char* name) const;
    // Inline style; null removes.
    void set_style_attribute(const char* name, const wchar_t* v);

    // Text and markup.
    std::wstring text() const;
    void set_text(const std::wstring& t);
    std::string get_html(bool outer = true) const;
    void set_html(std::string_view html, unsigned where = SIH_REPLACE_CONTENT);

    // States.
    unsigned get_state() const;
    bool get_state(unsigned bits) const { return (get_state() & bits) != 0; }
    void set_state(unsigned to_set, unsigned to_clear = 0, bool update = true);
    bool enabled() const; // no disabled ancestor or self
    bool visible() const;

    // Control values through the element's behaviours (0xFD/0xFE first, then the built-in control).
    value get_value() const;
    void set_value(const value& v);
    unsigned get_ctl_type() const;

    // Events and behaviours.
    void attach_event_handler(event_handler* h, unsigned groups = 0xFFFF);
    void detach_event_handler(event_handler* h);
    bool call_behavior_method(method_params& p) const;
    // Script call by name; undefined when nobody answers.
    value xcall(const char* name, std::vector<value> args = {}) const;
    bool send_event(unsigned code, element source = {}, std::uintptr_t reason = 0) const;
    void post_event(unsigned code, element source = {}, std::uintptr_t reason = 0) const;
    void start_timer(unsigned ms, std::uintptr_t id = 0) const;
    void stop_timer(std::uintptr_t id = 0) const;

    // Popups: this element shown as a popup next to the anchor or at a point of the view.
    void show_popup(const element& anchor, unsigned placement = 2) const;
    void show_popup_at(point pos, unsigned placement = 2) const;
    void hide_popup() const;

    // Window, geometry, redraw.
    view* get_view() const;
    rect get_location(unsigned kind = ROOT_RELATIVE | CONTENT_BOX) const;
    void update(unsigned flags = 0) const;
    void refresh() const { update(REDRAW_NOW); }
    void scroll_to_view(bool to_top = false) const;
    void set_capture() const;
    void release_capture() const;

    std::uint64_t node_id() const;

private:
    node* n_;
};

} // namespace htmlayout
