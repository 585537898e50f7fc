/*
 * Keeps the module's behaviours as static objects, links them into a list during static
 * initialisation and answers the engine's requests by walking that list. The order of definitions
 * matters: behaviours first, then the choice, then the registrations and styles that use both.
 */
#include "widgets/behaviors.hpp"

#include "platform/dom/kit.hpp"
#include "widgets/editable_select_dropdown.hpp"
#include "widgets/hexnumber.hpp"
#include "widgets/input_behavior.hpp"
#include "widgets/ip_mask_edit.hpp"

#include <optional>

namespace kit {

namespace {

// Constant-initialised: empty before the first entry of the module is made.
const behavior_registration* registry_head = nullptr;

input_behavior number_input;
ip_mask_edit_t ip_mask;
hexnumber hex;
editable_select_dropdown_t editable_select;
hl::accesskeys accesskeys;
hl::grid grid;
hl::sortable_grid sortable_grid;
hl::tabs tabs;

// The weak symbol has a null address when no module defines it; the defaults, with both options
// on, then apply.
const behavior_choice chosen = &module_behavior_choice ? module_behavior_choice : behavior_choice{};

// A registration the module's choice may leave out.
struct chosen_registration {
    chosen_registration(hl::behavior& b, bool on)
    {
        // Built in place because an entry links its own address into the list and can't be copied.
        // When off, the optional stays empty and nothing is linked.
        if (on)
            entry.emplace(b);
    }
    std::optional<behavior_registration> entry;
};

const behavior_registration registered_input(number_input);
const chosen_registration registered_ip_mask(ip_mask, chosen.ip_mask_edit);
const chosen_registration registered_hex(hex, chosen.hexnumber);
const behavior_registration registered_editable_select(editable_select);
const behavior_registration registered_accesskeys(accesskeys);
const behavior_registration registered_grid(grid);
const behavior_registration registered_sortable_grid(sortable_grid);
const behavior_registration registered_tabs(tabs);

// IPv4 and hexadecimal fields get their behaviours by element type.
const bool styles_appended = [] {
    // Runs for its side effect: the style text that names a behaviour is added only when that
    // behaviour is registered.
    if (chosen.ip_mask_edit)
        hl::view::append_master_css(ip_mask_edit_css);
    if (chosen.hexnumber)
        hl::view::append_master_css(hexnumber_css);
    return true;
}();

} // namespace

// next takes the old head before the body replaces it, so the walk goes from the newest entry to
// the oldest, and of two equal names the later one is found.
behavior_registration::behavior_registration(hl::behavior& b) : entry(b), next(registry_head)
{
    registry_head = this;
}

hl::behavior* find_behavior(std::string_view name)
{
    for (const behavior_registration* r = registry_head; r; r = r->next)
        if (name == r->entry.name())
            return &r->entry;
    return nullptr;
}

bool attach_behavior(hl::attach_request& r)
{
    hl::behavior* b = find_behavior(r.name);
    if (!b)
        return false;
    r.handler = b->create(r.he);
    r.groups = b->subscription();
    // A behaviour that creates no handler also gives false, although groups is already filled in.
    return r.handler != nullptr;
}

input_behavior& module_input_behavior()
{
    return number_input;
}

void attach_input_behavior(const hl::element& field)
{
    // Bypasses the registry and create: the static object itself becomes the handler.
    hl::element(field).attach_event_handler(&number_input, 0x307);
}

} // namespace kit
