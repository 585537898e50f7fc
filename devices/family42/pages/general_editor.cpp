/*
 * Shows the general settings of the configuration on one page and builds them back from its
 * controls. The constructor fills the mode menu and takes away what the controller type's profile
 * lacks; after that settings travel from stored() to show(), and from read() to store(). read()
 * starts from the model's settings and lays the page's values over them. Events from the page end
 * either in a command to the connected controller or in update_states(), which decides again what
 * is enabled.
 */
#include "family42/pages/general_editor.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"
#include "editors/delay_fields.hpp"
#include "editors/enum_options.hpp"
#include "editors/general_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_page.hpp"
#include "family42/device_model.hpp"
#include "family42/profile.hpp"
#include "family42/modif.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family42 {

namespace {

// The table is a pair of ends, so their difference is the number of entries. Each option is keyed
// by the entry's own value, which is what read() gets back from the menu, not by its position.
template <class Range>
void fill_table(const Range& table, const hl::element& select)
{
    set_keyed_options(select, entries(table), [](const auto& e) { return e.value; });
    finish_enum_options(select, unsigned(table.second - table.first));
}

} // namespace

general_editor::general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      model_(model_of(dev)),
      fields_(panel_),
      blocks_confirm_(panel_.find_first("[name='blocks_confirm']")),
      reg_setup_(panel_.find_first("[name='reg_setup']")),
      mode_(panel_.find_first("[name='mode']")),
      enabled_(panel_.find_all("[name='buttons'] [name='enabled']")),
      tumbler_(panel_.find_all("[name='buttons'] [name='tumbler']"))
{
    // A controller without user buttons has no block of them on its page.
    if (!model_.gen().has_buttons()) {
        if (hl::element table = panel_.find_first("[name='buttons']"))
            table.parent().destroy();
        // The lists still hold elements of the block just destroyed. Emptied, they make the
        // attaching below, the detaching in the destructor and the loop of update_states() pass
        // over the buttons.
        enabled_.clear();
        tumbler_.clear();
    }
    for (auto* list : {&enabled_, &tumbler_})
        for (auto& e : *list)
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    fields_.attach(this, dev_.params().avail_types());
    fill_table(display_mode_definition::all(), mode_);
    // What the controller type lacks stays off the page.
    if (!model_.profile().second_digital)
        if (hl::element o =
                mode_.find_first("option[value='" + std::to_string(int(display_mode_definition::dig2)) + "']"))
            o.destroy();
    // These blocks are hidden, not destroyed: show() still fills their boxes and read() still
    // reads them, so a setting the type does not offer comes back as it was.
    if (!model_.profile().has_blocks)
        for (const hl::element& e : {fields_.blocks, blocks_confirm_})
            show_block(e, false);
    // A controller without loops has no setting of theirs.
    if (!model_.profile().loop_settings) {
        show_block(mode_.parent(), false);
        show_block(reg_setup_, false);
    }
    // Comes last, when the mode menu has its options and the event handlers are attached.
    refresh();
}

general_editor::~general_editor()
{
    // The elements belong to the page and were given a pointer to this editor, so every attachment
    // of the constructor is undone before the editor goes.
    fields_.detach(this);
    for (auto* list : {&tumbler_, &enabled_})
        for (auto& e : *list)
            e.detach_event_handler(this);
}

const general& general_editor::stored() const
{
    return model_.gen();
}

void general_editor::store(const general& g)
{
    if (!(g == model_.gen()))
        model_.set_gen(g);
}

void general_editor::show(const general& g)
{
    fields_.show(g);
    // A mode the controller type lacks, as a controller may hold, is kept under its own caption.
    set_select_value(mode_, int(g.mode().value()), g.mode().title());
    set_checked(blocks_confirm_, g.is_blocks_confirm_enabled());
    set_checked(reg_setup_, g.is_reg_setup());
    // Without user buttons both lists are empty here, and there is no box to fill.
    show_button_flags(enabled_, tumbler_, g, general::MAX_BUTTONS);
    update_states();
}

general general_editor::read() const
{
    // What the page does not show keeps the model's value.
    general g = model_.gen();
    fields_.read(g, g.net_params());
    g.set_mode(display_mode(unsigned(get_int_value(mode_))));
    g.set_blocks_confirm_enabled(is_checked(blocks_confirm_));
    g.set_reg_setup(is_checked(reg_setup_));
    read_button_flags(enabled_, tumbler_, g, general::MAX_BUTTONS);
    return g;
}

void general_editor::update_states()
{
    // Runs first, so that the cabinet rules below have the last word on the fields both of them
    // touch.
    fields_.update();
    // A cabinet has no front panel: no indicator, no blocks released at it.
    const bool cabinet = model_.in_cabinet();
    enable(blocks_confirm_, is_checked(fields_.blocks) && !cabinet);
    // Only a type whose image has a mount can be in a cabinet as far as the light fields go; for
    // others they stay as the shared fields left them.
    if (model_.profile().image && model_.profile().image->mount)
        for (const hl::element& e : {fields_.port.light_level, fields_.port.light_value, fields_.port.light_delay})
            enable(e, !cabinet);
    // Box and tumbler are paired by their order on the page: the third tumbler follows the third
    // box. The shorter list ends the loop.
    for (unsigned j = 0; j < enabled_.size() && j < tumbler_.size(); ++j)
        enable(tumbler_[j], is_checked(enabled_[j]));
}

// A record from any other unit is refused with false. For the general settings the cause picks a
// field by its place in the list, which begins with an empty element, so the order of the list
// must follow the numbering of the causes.
bool general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const general*>(r.source()))
        return false;
    const port_indicator_fields& port = fields_.port;
    return focus_field_of(
        r.cause(), {hl::element(), port.net_number, port.light_level, port.light_delay, mode_, port.light_value});
}

void general_editor::check_controller(protocol& p) const
{
    check_sign(p, modif(model_.profile()), model_.mod().ver().sign);
}

bool general_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    auto in = [&target](const std::vector<hl::element>& list) {
        return std::find(list.begin(), list.end(), target) != list.end();
    };
    // Commands are tried before anything else, and each gets the family check to run on the
    // protocol. A click that is no command goes on to the test for changes.
    if (cmd == hl::BUTTON_CLICK && fields_.run_command(target, dev_, [this](protocol& p) { check_controller(p); }))
        return true;
    if (fields_.is_change(target, cmd) || (cmd == hl::BUTTON_CLICK && (in(enabled_) || in(tumbler_)))
        || (cmd == hl::BUTTON_STATE_CHANGED && in(enabled_))) {
        update_states();
        return true;
    }
    return false;
}

bool general_editor::on_focus(hl::element, hl::element target, unsigned cmd)
{
    // The sinking phase reaches this handler on the way down to the target, and the exact
    // comparison leaves the bubbling phase out, so a loss is handled once. False lets the event
    // travel on.
    if (cmd == (hl::FOCUS_LOST | hl::SINKING))
        fields_.on_focus_lost(target);
    return false;
}

} // namespace kit::family42
