#pragma once
// The page "Выходы" of a ЗВМ-12/24 signalling unit: the lamps page over its lamps and its sound
// output, each with its alarm kind, its two delays and one trigger, read in the unit's connection
// mode and edited in the signalling trigger dialogs.

#include "editors/tab_pages.hpp"
#include "family77/pages/lamps_editor.hpp"

#include <memory>

class device;

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

class zvm_output;

// The fields of an output: its trigger in the first priority's.
lamp_fields fields_of(zvm_output const& o);

// The outputs of the unit (zvm_editable::outs) as the lamps page edits them.
std::unique_ptr<lamps_page_model> make_zvm_outputs_model(::device& dev);

std::unique_ptr<editor> make_zvm_outputs_page(::device& dev, hl::element const& root);

} // namespace zvm
