#pragma once
// Built-in behaviours of the engine (edit, number, check, select ...): the default actions
// that run when no handler marked an event handled, and the values of the controls.

#include "platform/dom/event_handler.hpp"

#include <memory>
#include <string>

namespace htmlayout {

class view;

class control {
public:
    virtual ~control() = default;

    unsigned type() const { return do_type(); }
    bool focusable() const { return do_focusable(); }
    void attached(view& v, node& n) { do_attached(v, n); }
    value get_value(view& v, node& n) { return do_get_value(v, n); }
    void set_value(view& v, node& n, const value& val) { do_set_value(v, n, val); }
    bool mouse(view& v, node& n, mouse_params& p) { return do_mouse(v, n, p); }
    bool key(view& v, node& n, key_params& p) { return do_key(v, n, p); }
    bool focus(view& v, node& n, focus_params& p) { return do_focus(v, n, p); }
    bool event(view& v, node& n, behavior_event_params& p) { return do_event(v, n, p); }
    bool xcall(view& v, node& n, xcall_params& p) { return do_xcall(v, n, p); }
    // The element's text was set by code.
    void text_set(view& v, node& n) { do_text_set(v, n); }

protected:
    virtual unsigned do_type() const = 0;
    virtual bool do_focusable() const { return true; }
    virtual void do_attached(view&, node&) {}
    virtual value do_get_value(view&, node&) { return {}; }
    virtual void do_set_value(view&, node&, const value&) {}
    virtual bool do_mouse(view&, node&, mouse_params&) { return false; }
    virtual bool do_key(view&, node&, key_params&) { return false; }
    virtual bool do_focus(view&, node&, focus_params&) { return false; }
    virtual bool do_event(view&, node&, behavior_event_params&) { return false; }
    virtual bool do_xcall(view&, node&, xcall_params&) { return false; }
    virtual void do_text_set(view&, node&) {}
};

// The control for a built-in behaviour name, or null when the engine has none of that name.
std::unique_ptr<control> make_control(const std::string& name, node& n);

} // namespace htmlayout
