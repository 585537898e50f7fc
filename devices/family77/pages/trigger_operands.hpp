#pragma once
// What the trigger dialogs of a signalling controller offer: its inputs and its kinds of network
// operand, each with the channels of that kind. A module's device gives them; the dialogs know
// only this list.

#include <functional>
#include <string>
#include <vector>

namespace kit::family77 {

// A channel a trigger may name: one without set points is a term as a whole, one with them a
// term per set point.
struct trigger_chan {
    std::wstring name;
    bool enabled = false;
    bool set_points = false;
};

// A kind of network operand (`algo_arg_definition` net or ext) and its channels.
struct trigger_chan_group {
    unsigned kind = 0;
    // The caption of the group in the algorithm dialog's operands and in the formula dialog's
    // kind select.
    std::wstring algo_caption, formula_caption;
    std::vector<trigger_chan> chans;
    // The formula dialog lists the channels (the group's caption stays).
    bool in_formula = true;
    // The name of channel n, also beyond the channels in use, whose terms a formula may still hold.
    std::function<std::wstring(unsigned)> name_of;
};

struct trigger_operands {
    std::vector<trigger_chan> inputs;
    std::vector<trigger_chan_group> groups;
    // The algorithm dialog's check box that hides the operands not active.
    std::wstring active_only;
};

} // namespace kit::family77
