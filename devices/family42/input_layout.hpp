#pragma once
// Where a controller type takes its input boards: the positions, the boards each takes and the
// inputs a board carries, where its records lie and how its inputs are numbered.

#include "common/s11n/storage.hpp"
#include "family42/modules.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace kit::family42 {

// Inputs of a board, a group at a time: `kind` an analog type (analog_input_definition) or one of
// the marks below.
struct input_group {
    static constexpr int dsc = -1, uni = -2, filler = -3;
    int kind;
    unsigned count;
};

// One kind of board: its value in the position's table and the inputs it carries, in order.
struct board_kind {
    unsigned value;
    std::vector<input_group> groups;
    bool contacts = false; // a board of contact inputs only (from_dsc_mod of its inputs)
};

// The boards a position takes and how its "type" is stored.
struct board_table {
    module_rows (*rows)(); // tags and titles; none for a position stored as a flag
    void (*save)(s11n::storage& node, unsigned value);
    // The stored kind into `value`, which keeps its value when the node has none.
    void (*load)(s11n::storage const& node, unsigned& value);
    std::vector<board_kind> kinds;
    bool external = false; // names an unknown board as an external device
    // A controller reporting a board the table lacks is refused; else it reads as the first row.
    bool refuses_unknown = false;

    board_kind const* find(unsigned value) const;
    std::wstring tag(unsigned value) const;
    std::wstring title(unsigned value) const;
};

// "type" as the tag of the table D.
template <class D>
void save_board_tag(s11n::storage& node, unsigned value)
{
    node.put(L"type", tagged_enum<D>(value));
}

template <class D>
void load_board_tag(s11n::storage const& node, unsigned& value)
{
    tagged_enum<D> kind(value);
    node.get(L"type", kind);
    value = kind.value();
}

// "type" as the tag of the rows R, a type's own tags for boards of table D; a tag the rows lack
// throws D's out-of-range error.
template <module_rows (*R)(), class D>
void save_board_row(s11n::storage& node, unsigned value)
{
    for (auto p = R().first; p != R().second; ++p)
        if (p->value == value) {
            node.put(L"type", std::wstring(p->record.tag));
            return;
        }
    save_board_tag<D>(node, value);
}

template <module_rows (*R)(), class D>
void load_board_row(s11n::storage const& node, unsigned& value)
{
    std::wstring text;
    if (!node.get(L"type", text))
        return;
    for (auto p = R().first; p != R().second; ++p)
        if (tag_equal(text, p->record.tag)) {
            value = p->value;
            return;
        }
    throw std::out_of_range(tagged_enum_traits<D>::out_of_range_text());
}

// "type" as a flag: a board is fitted (1) or not (0).
void save_board_flag(s11n::storage& node, unsigned value);
void load_board_flag(s11n::storage const& node, unsigned& value);

// A memory area of the controller.
struct area {
    unsigned addr = 0, size = 0;
};

// One position for an input board.
struct input_slot {
    board_table const* boards;
    // Equality of two modules of this position also compares their kinds.
    bool compare_kind = true;
    // Assignment takes the other module's inputs and kind; otherwise only its inputs.
    bool assign_kind = true;
    // The position pads its board to eight inputs and keeps four contact inputs after them
    // whatever the board.
    bool fixed_contacts = false;
    // Records `stride` bytes apart from the start of the area; 0: the analog records first, the
    // contact records after them.
    unsigned stride = 0;
    area image{};     // the area of the position's records (stride positions)
    area dsc_image{}; // a contact board's area where it differs from `image` (addr 0: it does not)
    // The channel index of the board's first input: of another board, of a contact board.
    unsigned first = 0, dsc_first = 0;
    // The records carry the alarm LED of each input.
    bool leds = false;
    // Beside the LED, the bit of byte 10 that carries the set points' change-in-operation flag (0:
    // none); without the LED the flag takes bit 7.
    unsigned lim_change_bit = 0;
    // A document's "alarm" without "enabled" turns alarm signalling off; else it keeps the flag.
    bool missing_alarm_off = false;
    // The type code an analog input that emulates a contact input gives its record.
    unsigned dsc_code = 5;
    // A fixed internal board of twelve contact inputs: without a board of its own its first eight
    // are hidden, and a board fitted there takes only those eight, its last four staying as they are.
    bool fixed_board = false;
};

class input_modules;
class modif;

struct input_layout {
    std::vector<input_slot> slots;
    // The boards a modification fits; none: the family's two positions.
    void (*init)(input_modules& inps, modif const& m) = nullptr;
};

// The family's board tables of the internal position and of the external slot, which a type's own
// tables start from.
board_table const& internal_boards();
board_table const& external_boards();

// The boards of the vt layout, and its position n: twelve
// inputs each, LEDs and the set points' change flag in bit 3.
board_table const& vt_internal_boards();
board_table const& vt_external_boards();
input_slot vt_slot(board_table const& boards, unsigned n);

} // namespace kit::family42
