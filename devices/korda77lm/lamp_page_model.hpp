#pragma once
// The lamps page over the КОРДА-77.ЛМ's signal lamps (family77/lamps.hpp): each priority's trigger
// an algorithm of the lamp's blocks or an on/off formula, edited in the module's trigger dialogs.

#include "family77/lamps.hpp"
#include "family77/pages/lamps_editor.hpp"

#include <memory>
#include <string>

class device;

namespace korda77lm {

namespace family77 = ::kit::family77;

// What the module gives: its lamps and its trigger dialogs, each true when it ends with OK.
struct lamps_page_profile {
    family77::lamps& (*lamps_of)(::device& dev);
    bool (*edit_algo)(void* parent, ::device const& dev, ::kit::out_algo& algo, std::wstring const& title);
    bool (*edit_formula)(void* parent, ::device const& dev, ::kit::out_formula& formula, std::wstring const& title);
};

// The fields of a lamp's priorities; a kept text that does not parse is shown in place of its trigger.
family77::lamp_fields fields_of(family77::lamp const& l);
// A lamp read from the fields: a fresh one, keeping the inactive trigger of `base`; a text that
// does not parse is kept beside a blank trigger.
family77::lamp lamp_of(family77::lamp_fields const& f, family77::lamp const& base);

std::unique_ptr<family77::lamps_page_model> make_lamps_model(::device& dev, lamps_page_profile const& profile);

} // namespace korda77lm
