#pragma once
// The module's behaviour registry: every behaviour its pages name, looked up by exact name by
// every window that hosts the module's pages.

#include "platform/dom/view.hpp"

#include <string_view>

namespace kit {

namespace hl = ::htmlayout;

// The behaviours a module registers besides "myinput" and the stock ones, with their style text
// in the engine's master style sheet.
struct behavior_choice {
    bool ip_mask_edit = true;
    bool hexnumber = true;
};
// A module whose pages need fewer defines its own, constant-initialised; a module without one
// registers every behaviour.
[[gnu::weak]] extern const behavior_choice module_behavior_choice;

// A registry entry: made once at load, it puts its behaviour at the head of the registry.
class behavior_registration {
public:
    explicit behavior_registration(hl::behavior& b);
    behavior_registration(const behavior_registration&) = delete;
    behavior_registration& operator=(const behavior_registration&) = delete;

    hl::behavior& entry;
    const behavior_registration* const next;
};

// The registered behaviour of exactly that name (letter case and blanks count); null when none.
hl::behavior* find_behavior(std::string_view name);
// A host's answer to the engine's request: the handler for the element and its event groups.
// False when no behaviour of that name is registered.
bool attach_behavior(hl::attach_request& r);
class input_behavior;

// The module's one "myinput" behaviour, shared by every field of every page of the module.
input_behavior& module_input_behavior();
// Attaches the shared "myinput" behaviour to a field from code.
void attach_input_behavior(const hl::element& field);

} // namespace kit
