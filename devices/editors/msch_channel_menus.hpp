#pragma once
// The channel menus of a mimic-scheme element's property panel, by the element's kind: stages for
// a stage element, commands for a command element, the regulators for a regulator element, and
// for the others the inputs, calculated, external and output channels that the kind can show.

#include "platform/dom/element.hpp"

namespace kit {

namespace hl = ::htmlayout;

class control_device;
class model_device;
class msch_element;

struct msch_channel_menus {
    // The element's channel; the trend slots' channels (stored as channel + 1, after "нет"); the
    // output that blocks the editing of a value or button element.
    hl::element chans, trends, block;
};

// Refills the menus for element e (none: every group without a filter). The regulators follow
// the outputs of value and icon elements only on a controller that has regulators.
void fill_channel_menus(model_device const& chans, control_device const& control, msch_element const* e,
                        msch_channel_menus const& menus);

} // namespace kit
