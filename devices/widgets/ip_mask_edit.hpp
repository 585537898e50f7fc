#pragma once
// "ip-mask-edit": an IPv4 field of four number groups between points. The caret moves between
// groups as the user types and navigates, each group keeps to 0..255, a dotted address pastes
// whole, and the value is the array of the four numbers.

#include "platform/dom/event_handler.hpp"
#include "widgets/number_field.hpp"

namespace kit {

// Application events between the key handler and the group moves.
inline constexpr unsigned NEXT_GROUP = 0x101;
inline constexpr unsigned PREVIOUS_GROUP = 0x102;

class ip_mask_edit : public hl::event_handler {
public:
    ip_mask_edit() : event_handler(hl::HANDLE_KEY | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL) {}

protected:
    bool do_takes_tab() const override { return true; }
    void attached(hl::element he) override;
    void detached(hl::element he) override;
    bool handle_key(hl::element he, hl::key_params& p) override;
    bool handle_event(hl::element he, hl::behavior_event_params& p) override;
    bool handle_method_call(hl::element he, hl::method_params& p) override;

private:
    // Pastes the clipboard's dotted address; false when it holds none.
    static bool paste(const hl::element& he);
};

// The registry entry: one new handler per field.
class ip_mask_edit_t : public hl::behavior {
public:
    ip_mask_edit_t() : behavior(hl::HANDLE_KEY | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL, "ip-mask-edit") {}

protected:
    hl::event_handler* do_create(hl::element) override { return new ip_mask_edit; }
};

// Style set of IPv4 fields, given by element type.
extern const char* const ip_mask_edit_css;

} // namespace kit
