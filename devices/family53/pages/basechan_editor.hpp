#pragma once
// The fields every КОРДА-53 input has: the unit block with "Активен", name, unit of measure, switch
// delays, archive and alarm flags, self-disconnection, LED and the forced display with its group.

#include "common/unit.hpp"
#include "editors/unit_editor.hpp"
#include "platform/dom/event_handler.hpp"

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class input;

// The family's tooltip of the "Активен" box of a list page.
extern const wchar_t* const enabled_title;

class basechan_editor : protected hl::event_handler {
public:
    basechan_editor(family_device& dev, const hl::element& root);
    ~basechan_editor() override;

    // Fills the common fields from the input; none hides the detail panel.
    void show(const input* in);
    // Writes the common fields into in, which takes the place and the Modbus address of the input shown.
    void apply(input& in) const;
    // The display type for a forced indication the firmware cannot show, "[name='alarm_num']" for
    // cause 0; null otherwise.
    hl::element field_for(int cause) const;
    void update_states();

    bool has_unit() const { return unit_.get_unit() != nullptr; }
    bool is_enabled() const { return unit_.is_enabled(); }
    // The channel code of the input shown; -1 when none.
    int code() const { return code_; }

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_delay_options();

    family_device& dev_;
    int code_ = -1;
    unit_editor unit_;
    hl::element pos_, eu_, delay_on_, delay_off_, arch_, alarm_, self_, led_, alarm_type_, alarm_num_, alarm_field_;
};

} // namespace kit::family53
