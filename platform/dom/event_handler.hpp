#pragma once
// Event parameters and the handler classes that pages and behaviours derive from.

#include "platform/dom/constants.hpp"
#include "platform/dom/element.hpp"
#include "platform/dom/value.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace htmlayout {

class graphics;
class image;
struct node;

struct mouse_params {
    unsigned cmd = 0; // mouse_events, with SINKING in the sinking phase
    element target;
    point pos;                  // relative to the target
    point pos_document;         // relative to the root
    unsigned button_state = 0;  // mouse_buttons; wheel direction for MOUSE_WHEEL
    unsigned alt_state = 0;     // keyboard_states
    element dragging;           // the dragged element while dragging
    unsigned dragging_mode = 0; // dragging_type
};

struct key_params {
    unsigned cmd = 0; // key_events, with SINKING in the sinking phase
    element target;
    unsigned key_code = 0; // virtual key for KEY_DOWN/KEY_UP, character for KEY_CHAR
    unsigned alt_state = 0;
};

struct focus_params {
    unsigned cmd = 0; // focus_events, with SINKING in the sinking phase
    element target;
    bool by_mouse_click = false;
    bool cancel = false;
};

struct behavior_event_params {
    unsigned cmd = 0; // behavior_events, with SINKING in the sinking phase
    element target;   // the target
    element source;   // the element the event comes from; for CONTEXT_MENU_REQUEST
                      // the menu to show, which a handler may replace
    std::uintptr_t reason = 0;
    value data;
};

struct timer_params {
    std::uintptr_t timer_id = 0;
};

struct draw_params {
    unsigned cmd = 0;        // draw_layers
    graphics* gfx = nullptr; // drawing on the element's surface
    image* surface = nullptr;
    rect area;
};

struct scroll_params {
    unsigned cmd = 0;
    element target;
    int pos = 0;
    bool vertical = true;
};

// Method calls: the base carries the id; 0xFD/0xFE and 0xFF have their own forms,
// and 0x100 and up are records the caller and the behaviour agree on.
struct method_params {
    explicit method_params(unsigned id = 0) : method_id(id) {}
    virtual ~method_params() = default;
    unsigned method_id;
};

struct value_params : method_params {
    explicit value_params(bool set, value v = {}) : method_params(set ? SET_VALUE : GET_VALUE), val(std::move(v)) {}
    value val;
};

struct xcall_params : method_params {
    xcall_params(std::string n, std::vector<value> a) : method_params(XCALL), name(std::move(n)), argv(std::move(a)) {}
    std::string name;
    std::vector<value> argv;
    value retval;
};

// The handler of events of the elements it is attached to. The engine calls the handle_*
// hooks by event group; their default forms split the event on to the on_* hooks.
class event_handler {
public:
    explicit event_handler(unsigned subscription = HANDLE_ALL) : subscription_(subscription) {}
    // A handler that goes away leaves the elements it is attached to.
    virtual ~event_handler();
    event_handler(const event_handler&) = delete;
    event_handler& operator=(const event_handler&) = delete;

    unsigned subscription() const { return subscription_; }
    // Whether the handler may take Tab itself, so that where the focus goes next is its own choice.
    bool takes_tab() const { return do_takes_tab(); }

protected:
    virtual bool do_takes_tab() const { return false; }

    friend class view;
    friend class element;

    virtual void attached(element /*he*/) {}
    virtual void detached(element /*he*/) {}

    virtual bool handle_mouse(element he, mouse_params& p)
    {
        return on_mouse(he, p.target, p.cmd, p.pos, p.button_state, p.alt_state);
    }
    virtual bool handle_key(element he, key_params& p) { return on_key(he, p.target, p.cmd, p.key_code, p.alt_state); }
    virtual bool handle_focus(element he, focus_params& p) { return on_focus(he, p.target, p.cmd); }
    virtual bool handle_timer(element he, timer_params& p) { return on_timer(he, p.timer_id); }
    virtual bool handle_draw(element he, draw_params& p) { return on_draw(he, p.cmd, p.gfx, p.area); }
    virtual bool handle_scroll(element he, scroll_params& p)
    {
        return on_scroll(he, p.target, p.cmd, p.pos, p.vertical);
    }
    virtual bool handle_event(element he, behavior_event_params& p) { return on_event(he, p.target, p.cmd, p.reason); }
    virtual bool handle_method_call(element he, method_params& p);
    // The element's box took another size than the page reported before (HANDLE_SIZE).
    virtual void handle_size(element /*he*/) {}

    virtual bool on_mouse(element, element, unsigned, point, unsigned, unsigned) { return false; }
    virtual bool on_key(element, element, unsigned, unsigned, unsigned) { return false; }
    virtual bool on_focus(element, element, unsigned) { return false; }
    virtual bool on_timer(element, std::uintptr_t) { return false; }
    virtual bool on_draw(element, unsigned, graphics*, const rect&) { return false; }
    virtual bool on_scroll(element, element, unsigned, int, bool) { return false; }
    virtual bool on_event(element, element, unsigned, std::uintptr_t) { return false; }
    virtual bool on_method_call(element, unsigned /*method_id*/, method_params&) { return false; }
    virtual bool on_script_call(element, const std::string& /*name*/, const std::vector<value>&, value& /*retval*/)
    {
        return false;
    }

    unsigned subscription_;

private:
    friend void link_handler(node* n, event_handler* h, unsigned groups, bool from_style);
    friend bool unlink_handler(node* n, event_handler* h);
    friend struct node;
    std::vector<node*> nodes_;
};

// A named behaviour: an entry of a behaviour registry. A shared entry is its own handler;
// a factory returns a new handler for each element.
class behavior : public event_handler {
public:
    behavior(unsigned subscription, const char* name) : event_handler(subscription), name_(name) {}

    const char* name() const { return name_; }
    event_handler* create(element he) { return do_create(he); }

protected:
    virtual event_handler* do_create(element) { return this; }

private:
    const char* name_;
};

} // namespace htmlayout
