#pragma once
// The fields every КОРДА-42 input has: the unit block with "Активен", the name, the unit of
// measure, the switch delays, the alarm, self-disconnection and archive flags and, where the page
// has it, the alarm LED.

#include "editors/unit_editor.hpp"
#include "platform/dom/event_handler.hpp"

namespace kit::family42 {

namespace hl = ::htmlayout;

class input;
class input_page_host;

class basechan_editor : protected hl::event_handler {
public:
    basechan_editor(const input_page_host& host, const hl::element& root);
    ~basechan_editor() override;

    // Fills the common fields from the input; none hides the detail panel.
    void show(const input* in);
    // Writes the common fields into in.
    void apply(input& in) const;
    // "Отключение от сигнализации" locks the flags it covers; a cabinet mount locks the alarm
    // settings.
    void update_alarm();

    bool has_unit() const { return unit_.get_unit() != nullptr; }
    // The field a validation cause of the common fields names: the unit of measure; none else.
    hl::element field_for(int cause) const;
    bool is_enabled() const { return unit_.is_enabled(); }

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const input_page_host& host_;
    unit_editor unit_;
    hl::element pos_, eu_, delay_on_, delay_off_, arch_, alarm_, led_, self_;
};

} // namespace kit::family42
