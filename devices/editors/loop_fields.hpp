#pragma once
// Field access of the control-loop fieldsets: a missing field is skipped, and reads as 0.

#include "platform/dom/element.hpp"

namespace kit {

namespace hl = ::htmlayout;

// The real as the field shows it at the model's step; left untouched, it reads back unchanged.
void show_rounded(const hl::element& e, float v);
void set_int(const hl::element& e, int v);
unsigned read_uint(const hl::element& e);
float read_float(const hl::element& e);
// A real as a whole number, toward zero, checked against int where it converts: one past every int
// takes the nearest, which the unit's own range check refuses; one that is no number gives 0.
int whole_of(float v);
// The field's real as such a whole number.
int read_whole(const hl::element& e);
// A select holding "true" or "false".
bool is_true(const hl::element& select);
// Greys out (or back in) the option whose value is the text.
void enable_text_option(const hl::element& select, const wchar_t* value, bool on);
// Empties the select's options.
void clear_options(const hl::element& select);

} // namespace kit
