#pragma once
// "myinput": judges every key of a number field against its pattern, decimals, digit budget
// and range, marks a value out of range "invalid", puts a real-number field right when it
// loses focus, serves its context menu and lets the wheel step a popup selector's menu.

#include "platform/dom/event_handler.hpp"
#include "widgets/number_field.hpp"

#include <optional>
#include <string>

namespace kit {

class input_behavior : public hl::behavior {
public:
    input_behavior();

    // Marks the field by text (its own text when empty): "invalid" while out of range.
    void mark(const hl::element& field, std::wstring text = {}) const;

    // The text the context menu's "Копировать" and "Вырезать" took last, in any field.
    std::wstring copy_buffer;
    // The mark looks at the range only, not at the digit budget.
    bool range_only_marking = true;
    // The minus sign counts against the digit budget.
    bool count_minus_sign = false;
    // What the last real-number field held when it got focus.
    static std::optional<float> focus_value;

protected:
    bool handle_mouse(hl::element he, hl::mouse_params& p) override;
    bool handle_key(hl::element he, hl::key_params& p) override;
    bool handle_focus(hl::element he, hl::focus_params& p) override;
    bool handle_event(hl::element he, hl::behavior_event_params& p) override;
    bool handle_method_call(hl::element he, hl::method_params& p) override;

private:
    // True when the key is refused; throws when the field cannot be judged.
    bool refuses(const hl::element& field, unsigned cmd, unsigned code) const;
    // Whether typing may leave the field holding next; throws when the field cannot be judged.
    bool takes(const hl::element& field, const std::wstring& next) const;
    // What a paste of pasted at the field's selection puts in, as its characters typed in turn
    // would: nullopt when typing would refuse one of them (the field keeps its text).
    std::optional<std::wstring> pasted_as_typed(const hl::element& field, const std::wstring& pasted) const;
    void step_selector(const hl::element& target, unsigned wheel) const;
};

} // namespace kit
