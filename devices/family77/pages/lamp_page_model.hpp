#pragma once
// The lamps page over the signal lamps of the lamp kit (lamps.hpp): each priority's trigger an
// algorithm of the lamp's blocks or an on/off formula, edited in the module's trigger dialogs.

#include "family77/lamps.hpp"
#include "family77/pages/lamps_editor.hpp"

#include <memory>
#include <string>

class device;

namespace kit::family77 {

// What the module gives: its lamps and its trigger dialogs, each true when it ends with OK.
struct lamps_page_profile {
    lamps& (*lamps_of)(::device& dev);
    bool (*edit_algo)(void* parent, ::device const& dev, out_algo& algo, std::wstring const& title);
    bool (*edit_formula)(void* parent, ::device const& dev, out_formula& formula, std::wstring const& title);
};

// The fields of a lamp's priorities; a kept text that does not parse is shown in place of its trigger.
lamp_fields fields_of(lamp const& l);
// A lamp read from the fields: a fresh one, keeping the inactive trigger of `base`; a text that
// does not parse is kept beside a blank trigger.
lamp lamp_of(lamp_fields const& f, lamp const& base);

std::unique_ptr<lamps_page_model> make_lamps_model(::device& dev, lamps_page_profile const& profile);

} // namespace kit::family77
