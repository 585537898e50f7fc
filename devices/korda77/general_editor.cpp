#include "general_editor.hpp"

#include "common/protocol.hpp"
#include "editors/controller_action.hpp"
#include "editors/delay_fields.hpp"
#include "editors/enum_options.hpp"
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

unsigned unsigned_of(const hl::element& field)
{
    return unsigned(std::max(0, int_value(field, 0)));
}

template <class Entries>
void fill_table(const Entries& rows, unsigned count, const hl::element& select)
{
    set_keyed_options(select, rows, [](const auto& e) { return e.value; });
    finish_enum_options(select, count);
}

template <class Range>
void fill_table(const Range& table, const hl::element& select)
{
    fill_table(entries(table), unsigned(table.second - table.first), select);
}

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
      net_type_(panel_.find_first("[name='net_type']")),
      net_number_(panel_.find_first("[name='net_number']")),
      net_baud_(panel_.find_first("[name='net_baud']")),
      net_parity_(panel_.find_first("[name='net_parity']")),
      net_stopbits_(panel_.find_first("[name='net_stopbits']")),
      blocks_(panel_.find_first("[name='blocks']")),
      light_level_(panel_.find_first("[name='light_level']")),
      light_value_(panel_.find_first("[name='light_value']")),
      light_delay_(panel_.find_first("[name='light_delay']")),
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
    for (auto* e : {&net_type_, &blocks_, &set_contr_modif_, &clear_archive_})
        e->attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const auto& e : {light_value_, light_level_, light_delay_, net_number_})
        attach_input_behavior(e);

    const auto types = protocol_type_definition::serial(dev_.params().avail_types());
    fill_table(types, unsigned(types.size()), net_type_);
    fill_table(protocol_baud_definition::all(), net_baud_);
    fill_table(protocol_parity_definition::all(), net_parity_);
    fill_table(protocol_stopbits_definition::all(), net_stopbits_);
    refresh();
}

general_editor::~general_editor()
{
    for (auto* e : {&clear_archive_, &set_contr_modif_, &blocks_, &net_type_})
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
    const protocol::params& net = g.net_params();
    set_control_value(net_type_, hl::value(int(net.type().value())));
    set_control_value(net_number_, hl::value(int(net.addr())));
    set_control_value(net_baud_, hl::value(int(net.baud().value())));
    set_control_value(net_parity_, hl::value(int(net.parity().value())));
    set_control_value(net_stopbits_, hl::value(int(net.stopbits().value())));
    set_control_value(light_level_, hl::value(int(g.light_level())));
    set_control_value(light_value_, hl::value(int(g.light_value())));
    set_control_value(light_delay_, hl::value(int(g.light_delay())));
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
    protocol::params net;
    net.set_type(protocol::params::type_t(unsigned_of(net_type_)));
    net.set_addr(static_cast<unsigned char>(unsigned_of(net_number_)));
    net.set_baud(protocol::params::baud_t(unsigned_of(net_baud_)));
    net.set_parity(protocol::params::parity_t(unsigned_of(net_parity_)));
    net.set_stopbits(protocol::params::stopbits_t(unsigned_of(net_stopbits_)));
    g.set_net_params(net);
    g.set_blocks_enabled(is_checked(blocks_));
    g.set_light_level(unsigned_of(light_level_));
    g.set_light_value(unsigned_of(light_value_));
    g.set_light_delay(unsigned_of(light_delay_));
    return g;
}

void general_editor::update_general()
{
    // The КОРБАС port's line settings are fixed.
    const bool line = protocol::params::type_t(unsigned_of(net_type_)).value() != protocol_type_definition::korbus;
    for (const auto& e : {net_baud_, net_parity_, net_stopbits_})
        enable(e, line);
    reshow_delays(on_, on_scale_);
    reshow_delays(off_, off_scale_);
    const bool board = dev_.mod().mount() != mount_type_definition::box;
    for (const auto& e : {light_level_, light_value_, light_delay_})
        enable(e, board);
}

bool general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const general*>(r.source()))
        return false;
    return focus_field_of(r.cause(), {hl::element(), net_number_, light_level_, light_value_, light_delay_});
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
        || (cmd == hl::SELECT_SELECTION_CHANGED && (target == net_type_ || in(on_scale_) || in(off_scale_)))) {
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
