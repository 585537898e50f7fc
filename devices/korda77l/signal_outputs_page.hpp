#pragma once
// The outputs page of a signalling controller: the lamps page over its lamp outputs and its sound
// output, each priority's delays with their unit selectors, its acknowledgement lists by the
// output's kind and its trigger edited in the signalling trigger dialogs.

#include "family77/lamps.hpp"
#include "family77/pages/lamps_editor.hpp"
#include "family77/signal_triggers.hpp"

#include <memory>

class device;

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class signal_output;

// What a module's outputs page varies.
struct outputs_page_profile {
    // The acknowledgement rows of a lamp and of the sound output; none: the rows the module binds.
    kvit_tables const& (*kvits)() = nullptr;
    // The layout of the triggers' blocks and formula entries.
    trigger_geometry const* triggers = &signal_layout_triggers;
};

// The fields of an output's priorities and its "Активен" box.
lamp_fields fields_of(signal_output const& o);

// The outputs of the device (signal_editable::outs) as the lamps page edits them.
std::unique_ptr<lamps_page_model> make_outputs_model(::device& dev, outputs_page_profile const& profile);

} // namespace korda77l
