#pragma once
// How a number field shows a real and reads it back: its decimal separator, decimals and
// digit budget, and its engine value set so that the field's behaviour checks it again.

#include "platform/dom/event_handler.hpp"

#include <optional>
#include <string>

namespace kit {

namespace hl = ::htmlayout;

// Method ids a number field's behaviour answers by checking its text again.
inline constexpr unsigned RECHECK_SHOWN = 0x100;
inline constexpr unsigned RECHECK_SET = 0x101;

// A setting of a field: its HTML attribute, else its style attribute with a leading "-".
std::optional<std::wstring> field_param(const hl::element& field, const char* name);

// "," or "." as the field's filter gives it (the last of them); empty when it has neither.
std::wstring decimal_separator(const hl::element& field);
// Decimals of the field's format ("fdigits:N"), -1 when it gives none.
int field_decimals(const hl::element& field);
// The field's digit budget ("-maxdigits", 5 when absent); throws std::invalid_argument when
// it is not an unsigned number.
int field_max_digits(const hl::element& field);

// The number at the start of text: with separator "," a decimal comma, else a decimal point.
// Nothing readable gives 0.
float parse_real(const std::wstring& separator, const std::wstring& text);
// The text a field shows for value, with a decimal comma: at the field's decimals and digit
// budget, or with the fewest more digits that keep a finer value at the model's step; empty when
// the field's digit budget cannot be read.
std::wstring format_real(const hl::element& field, float value);
void show_real(const hl::element& field, float value);
// The field's text; a whole-number field or a formula emptied in focus gives the text that leaving
// it or committing its page puts back (see keep_text_when_emptied).
std::wstring held_text(const hl::element& field);
// The field's number as the field would show it; a field left as show_real wrote it gives back
// that value unchanged. An emptied field reads its held text.
float read_real(const hl::element& field);

// The field's engine value; an emptied field gives the value of its held text.
hl::value control_value(const hl::element& field);
// Sets the field's engine value, then lets its behaviour check it; false for a null field or
// when no behaviour answers.
bool set_control_value(const hl::element& field, const hl::value& v);

// A whole-number field's focus event (cmd without its phase): on getting the focus the field keeps
// its text (a formula marked "refused" keeps its "kept_text" instead); left empty, it takes that
// text back and reports the change.
void keep_text_when_emptied(const hl::element& field, unsigned cmd);

// An output's or a lamp's formula field: left empty, it takes back its text. A calculated
// channel's formula ("keeps-empty") is stored empty, which its status and validation name.
bool formula_taken_back(const hl::element& field);
// The focused formula field under root left as a save or an item switch leaves it: empty, it takes
// back its text.
void take_back_emptied_formula(const hl::element& root);
// The focused field under root shown anew (another item of a list) takes back what it shows now
// when emptied, not what the item before held.
void keep_focused_text(const hl::element& root);

// Every whole-number field, IPv4 byte and output or lamp formula under the element it is attached
// to takes back its text when left empty; while a number is empty its changes reach no page.
class emptied_numbers : public hl::event_handler {
public:
    emptied_numbers() : hl::event_handler(hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT) {}

protected:
    bool handle_focus(hl::element he, hl::focus_params& p) override;
    bool handle_event(hl::element he, hl::behavior_event_params& p) override;
};

} // namespace kit
