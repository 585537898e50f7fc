#pragma once
// "hexnumber": an integer shown in hexadecimal after "0x", with plus and minus buttons when the
// field has a step; the arrow keys, the buttons and the wheel step it within its limits. Left
// empty, it shows again the number it had when it got the focus.

#include "platform/dom/event_handler.hpp"
#include "widgets/number_field.hpp"

namespace kit {

class hexnumber : public hl::behavior {
public:
    hexnumber()
        : behavior(
            hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL,
            "hexnumber")
    {}

    // The field's number within its limits; undefined when its text is no hexadecimal number.
    static hl::value get(const hl::element& he);
    // An integer is shown in upper-case hexadecimal padded to the field's size; any other value as it is.
    static void set(const hl::element& he, const hl::value& v);
    static void step_up(const hl::element& he);
    static void step_down(const hl::element& he);

protected:
    void attached(hl::element he) override;
    bool handle_mouse(hl::element he, hl::mouse_params& p) override;
    bool handle_key(hl::element he, hl::key_params& p) override;
    bool handle_focus(hl::element he, hl::focus_params& p) override;
    bool handle_event(hl::element he, hl::behavior_event_params& p) override;
    bool handle_method_call(hl::element he, hl::method_params& p) override;
};

// Style set of hexadecimal fields, given by element type.
extern const char* const hexnumber_css;

} // namespace kit
