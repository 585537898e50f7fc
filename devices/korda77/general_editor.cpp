#include "general_editor.hpp"

#include "common/protocol.hpp"
#include "editors/controller_action.hpp"
#include "editors/delay_fields.hpp"
#include "editors/general_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_page.hpp"
#include "family77/modif_errors.hpp"
#include "korda77.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace korda77 {

using namespace kit;

namespace {

struct sign_check_modif : modif {
    using invalid_sign = family77::invalid_sign;
};

} // namespace

general_editor::general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dynamic_cast<korda77&>(dev)),
      units_(panel_.find_all("fieldset[name='extra_units'] input")),
      on_(panel_.find_all("fieldset[name='delays'] input[name='on']")),
      off_(panel_.find_all("fieldset[name='delays'] input[name='off']")),
      on_scale_(panel_.find_all("fieldset[name='delays'] widget[name='on']")),
      off_scale_(panel_.find_all("fieldset[name='delays'] widget[name='off']")),
      port_(panel_),
      blocks_(panel_.find_first("[name='blocks']")),
      set_contr_modif_(panel_.find_first("[name='set_contr_modif']")),
      clear_archive_(panel_.find_first("[name='clear_archive']"))
{
    for (auto* list : {&on_scale_, &off_scale_})
        for (auto& e : *list)
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto* list : {&on_, &off_})
        for (auto& e : *list) {
            e.attach_event_handler(this, hl::HANDLE_FOCUS);
            attach_input_behavior(e);
        }
    for (auto* e : {&port_.net_type, &blocks_, &set_contr_modif_, &clear_archive_})
        e->attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    port_.fill(dev_.params().avail_types());
    refresh();
}

general_editor::~general_editor()
{
    for (auto* e : {&clear_archive_, &set_contr_modif_, &blocks_, &port_.net_type})
        e->detach_event_handler(this);
    for (auto* list : {&off_, &on_, &off_scale_, &on_scale_})
        for (auto& e : *list)
            e.detach_event_handler(this);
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
    show_user_units(units_, g, general::MAX_STD_EU, general::MAX_EXT_EU);
    port_.show(g);
    set_checked(blocks_, g.is_blocks_enabled());
    show_delays(on_, on_scale_, g.delays_on());
    show_delays(off_, off_scale_, g.delays_off());
    update_general();
}

general general_editor::read() const
{
    general g;
    read_user_units(units_, g, general::MAX_STD_EU, general::MAX_EXT_EU);
    g.set_delays_on(read_delays(on_, on_scale_, g.delays_on()));
    g.set_delays_off(read_delays(off_, off_scale_, g.delays_off()));
    port_.read(g, protocol::params());
    g.set_blocks_enabled(is_checked(blocks_));
    return g;
}

void general_editor::update_general()
{
    port_.update_line();
    reshow_delays(on_, on_scale_);
    reshow_delays(off_, off_scale_);
    const bool board = dev_.mod().mount() != mount_type_definition::box;
    for (const auto& e : {port_.light_level, port_.light_value, port_.light_delay})
        enable(e, board);
}

bool general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const general*>(r.source()))
        return false;
    return focus_field_of(r.cause(),
                          {hl::element(), port_.net_number, port_.light_level, port_.light_value, port_.light_delay});
}

void general_editor::check_controller(protocol& p) const
{
    check_sign(p, sign_check_modif(), dev_.mod().ver().sign);
}

bool general_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    auto in = [&target](const std::vector<hl::element>& list) {
        return std::find(list.begin(), list.end(), target) != list.end();
    };
    const controller_check check = [this](protocol& p) { check_controller(p); };
    if (cmd == hl::BUTTON_CLICK) {
        if (target == set_contr_modif_)
            run_controller_action(target, dev_, save_modification_action(check));
        else if (target == clear_archive_)
            run_controller_action(target, dev_, clear_archive_action(check));
        else if (target == blocks_)
            update_general();
        else
            return false;
        return true;
    }
    if ((cmd == hl::BUTTON_STATE_CHANGED && target == blocks_)
        || (cmd == hl::SELECT_SELECTION_CHANGED && (target == port_.net_type || in(on_scale_) || in(off_scale_)))) {
        update_general();
        return true;
    }
    return false;
}

bool general_editor::on_focus(hl::element, hl::element target, unsigned cmd)
{
    if (cmd != (hl::FOCUS_LOST | hl::SINKING))
        return false;
    reshow_left_delay(target, on_, on_scale_);
    reshow_left_delay(target, off_, off_scale_);
    return false;
}

} // namespace korda77
