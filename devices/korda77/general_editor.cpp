/*
 * Moves the general settings between the page's controls and the device. Showing fills the
 * controls and applies the enabling rules; reading starts from the device's own settings and lays
 * the page's values over them; storing passes the result back to the device. A click is offered
 * first to the immediate controller commands and only then treated as an edit.
 */
#include "general_editor.hpp"

#include "common/protocol.hpp"
#include "editors/controller_action.hpp"
#include "editors/general_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_page.hpp"
#include "family77/modif_errors.hpp"
#include "korda77.hpp"
#include "widgets/number_field.hpp"

namespace korda77 {

namespace {

struct sign_check_modif : modif {
    using invalid_sign = family77::invalid_sign;
};

} // namespace

// A device of another class ends in std::bad_cast. The page keeps a reference, so the device must
// outlive it.
general_editor::general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root), dev_(dynamic_cast<korda77&>(dev)), fields_(panel_)
{
    fields_.attach(this, dev_.params().avail_types());
    refresh();
}

general_editor::~general_editor()
{
    fields_.detach(this);
}

const ::device& general_editor::device() const
{
    return dev_;
}

const general& general_editor::stored() const
{
    return dev_.gen();
}

void general_editor::store(const general& g)
{
    if (!(g == dev_.gen()))
        dev_.set_gen(g);
}

void general_editor::show(const general& g)
{
    fields_.show(g);
    update_general();
}

general general_editor::read() const
{
    // What the page does not show keeps the model's value: the port name and time-out of the
    // controller's own link among them.
    general g = dev_.gen();
    fields_.read(g, g.net_params());
    return g;
}

void general_editor::update_general()
{
    fields_.update();
    // The mount is taken from the device, not from this page; for a box mount the three light
    // controls are disabled.
    const bool board = dev_.mod().mount() != mount_type_definition::box;
    for (const auto& e : {fields_.port.light_level, fields_.port.light_value, fields_.port.light_delay})
        enable(e, board);
}

bool general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const general*>(r.source()))
        return false;
    const port_indicator_fields& port = fields_.port;
    return focus_field_of(r.cause(),
                          {hl::element(), port.net_number, port.light_level, port.light_value, port.light_delay});
}

void general_editor::check_controller(protocol& p) const
{
    check_sign(p, sign_check_modif(), dev_.mod().ver().sign);
}

bool general_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    // The sign check is passed along as a callback, so that the command can run it on its own
    // connection.
    if (cmd == hl::BUTTON_CLICK && fields_.run_command(target, dev_, [this](protocol& p) { check_controller(p); }))
        return true;
    // The blocks control is matched by its click as well, since that click also has to refresh the
    // enabling rules.
    if (fields_.is_change(target, cmd) || (cmd == hl::BUTTON_CLICK && target == fields_.blocks)) {
        update_general();
        return true;
    }
    return false;
}

bool general_editor::on_focus(hl::element, hl::element target, unsigned cmd)
{
    if (cmd == (hl::FOCUS_LOST | hl::SINKING))
        fields_.on_focus_lost(target);
    // False leaves the focus event to its normal handling.
    return false;
}

} // namespace korda77
