#include "korda77nf/nf_settings_pages.hpp"
#include "korda77nf/kit_names.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"
#include "editors/controller_action.hpp"
#include "editors/delay_fields.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family77/modif_errors.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/nf_pages.hpp"
#include "korda77nf/profile.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <string>

namespace korda77nf {

namespace {

using wm = work_mode_definition;

// A board count of the page; bad_mod when it is no number or above 3.
unsigned board_count(const hl::element& e)
{
    const int n = int_value(e, -1);
    if (n < 0 || unsigned(n) > nf_modif::MAX_BOARD)
        throw bad_mod();
    return unsigned(n);
}

// "1G": the major number, then the minor letter.
std::wstring version_key(const nf_modif::version& v)
{
    return std::to_wstring(v.verpo) + wchar_t(v.modpo);
}

// The version of a key; the sign stays the device's.
nf_modif::version version_of_key(const std::wstring& key, const nf_modif::version& kept)
{
    nf_modif::version v = kept;
    if (key.size() >= 2) {
        v.verpo = std::uint8_t(key[0] - L'0');
        v.modpo = std::uint8_t(key[1]);
    }
    return v;
}

void focus_field(const hl::element& e)
{
    hl::element field = e;
    field.set_state(hl::STATE_FOCUS);
    field.update(hl::REDRAW_NOW);
    field.scroll_to_view();
}

// The controller must be of this type before a command is sent to it.
void verify_modif_sign(protocol& p, std::uint8_t sign)
{
    nf_modif m;
    m.read(p);
    if (m.ver().sign != sign)
        throw invalid_sign();
}

} // namespace

std::uint32_t ticked_seconds(const hl::element& box, const hl::element& field, std::uint32_t kept)
{
    if (!is_checked(box))
        return 0;
    return std::uint32_t(std::max(int_value(field, int(kept != 0 ? kept : 1)), 0));
}

void fill_input_choices(const hl::element& select, const nf_inputs& ins)
{
    hl::element list = options_of(select);
    list.clear();
    append_none_option(list);
    for (unsigned i = 0; i < ins.size(); ++i)
        append_option(list, ins[i].name(), int(i + 1), ins[i].is_enabled(), false);
}

nf_params_editor::nf_params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      host_(host_of<nf_editable>(dev)),
      mod_str_(panel_.find_first("#mod_str")),
      ver_(panel_.find_first("#ver")),
      ex_board_(panel_.find_first("[name='ex_board']")),
      us_board_(panel_.find_first("[name='us_board']")),
      case_type_(panel_.find_first("[name='case_type']")),
      read_mod_(panel_.find_first("#read_mod"))
{
    // The versions offered are the module's.
    if (hl::element popup = options_of(ver_))
        for (const known_version& v : versions) {
            hl::element option = hl::element::create("option", v.text);
            popup.append(option);
            option.set_attribute("value", version_key(v.ver));
        }
    for (auto e : {ex_board_, us_board_, case_type_, read_mod_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

nf_params_editor::~nf_params_editor()
{
    for (auto e : {read_mod_, case_type_, us_board_, ex_board_})
        e.detach_event_handler(this);
}

const nf_modif& nf_params_editor::stored() const
{
    return host_.mod();
}

void nf_params_editor::store(const nf_modif& m)
{
    if (!(m == host_.mod()))
        host_.set_mod(m);
}

// A page that cannot be read is not what the device holds.
bool nf_params_editor::is_modified()
{
    try {
        return !(read() == stored());
    } catch (const std::exception&) {
        return true;
    }
}

nf_modif nf_params_editor::read() const
{
    nf_modif m;
    m.set_ver(version_of_key(field_text(ver_), host_.mod().ver()));
    const hl::value type = get_radio_value(case_type_);
    m.set_case_type(case_type(type.is_int() ? unsigned(type.get(0)) : 0u));
    m.set_ex_board(board_count(ex_board_));
    m.set_us_board(board_count(us_board_));
    return m;
}

void nf_params_editor::show(const nf_modif& m)
{
    set_control_value(ver_, hl::value(version_key(m.ver())));
    set_radio_value(case_type_, hl::value(int(m.case_type().value())));
    set_control_value(ex_board_, hl::value(int(m.ex_board())));
    set_control_value(us_board_, hl::value(int(m.us_board())));
    update_module_lists();
    show_modif(m);
}

void nf_params_editor::update_module_lists()
{
    const int ex = int_value(ex_board_, -1), us = int_value(us_board_, -1);
    const int most = int(nf_modif::MAX_BOARD);
    for (int v = 1; v <= most; ++v) {
        enable_option(ex_board_, false, v, !(v + us > most));
        enable_option(us_board_, false, v, !(v + ex > most));
    }
    enable_option(ex_board_, false, 0, us != 0);
    enable_option(us_board_, false, 0, ex != 0);
    ex_board_.update();
    us_board_.update();
    try {
        show_modif(read());
    } catch (const std::exception&) {
        // The designation stays until the counts can be read.
    }
}

void nf_params_editor::show_modif(const nf_modif& m)
{
    mod_str_.set_text(m.str());
    show_document_title(mod_str_, m.str());
}

void nf_params_editor::read_controller_modif()
{
    nf_modif m;
    const controller_action action = read_action(L"Чтение модификации", m);
    if (!run_controller_action(read_mod_, dev_, action))
        return;
    host_.set_mod(m);
    show(m);
}

bool nf_params_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == read_mod_) {
        read_controller_modif();
        return true;
    }
    if ((cmd == hl::BUTTON_CLICK || cmd == hl::BUTTON_STATE_CHANGED) && he == case_type_) {
        try {
            show_modif(read());
        } catch (const std::exception&) {}
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == ex_board_ || he == us_board_)) {
        update_module_lists();
        return true;
    }
    return false;
}

nf_general_editor::nf_general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      host_(host_of<nf_editable>(dev)),
      on_values_(panel_.find_all("fieldset[name='delays'] input[name='on']")),
      off_values_(panel_.find_all("fieldset[name='delays'] input[name='off']")),
      on_units_(panel_.find_all("fieldset[name='delays'] widget[name='on']")),
      off_units_(panel_.find_all("fieldset[name='delays'] widget[name='off']")),
      net_type_(panel_.find_first("[name='net_type']")),
      net_number_(panel_.find_first("[name='net_number']")),
      net_baud_(panel_.find_first("[name='net_baud']")),
      net_parity_(panel_.find_first("[name='net_parity']")),
      net_stopbits_(panel_.find_first("[name='net_stopbits']")),
      as_korda83_(panel_.find_first("[name='as_korda83']")),
      korda83_num_(panel_.find_first("[name='korda83_num']")),
      extra_sound_alarm_(panel_.find_first("[name='extra_sound_alarm']")),
      enabled_sound_(panel_.find_first("[name='enabled_sound']")),
      sound_time_(panel_.find_first("#sound_time")),
      sound_type_(panel_.find_first("[name='sound_type']")),
      scen_(panel_.find_first("[name='scen']")),
      is_ctrl_enabled_(panel_.find_first("[name='is_ctrl_enabled']")),
      mode_change_enabled_(panel_.find_first("[name='mode_change_enabled']")),
      is_prev_valves_(panel_.find_first("[name='is_prev_valves']")),
      set_contr_modif_(panel_.find_first("[name='set_contr_modif']")),
      clear_archive_(panel_.find_first("[name='clear_archive']"))
{
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        const std::wstring tag = e->record.tag;
        const std::string key(tag.begin(), tag.end());
        mode_types_[unsigned(e->value)] = panel_.find_first("[name='type_" + key + "']");
        mode_chans_[unsigned(e->value)] = panel_.find_first("[name='chan_" + key + "']");
    }
    // The port's protocols the record tells apart, whatever the exchange offers: the list only
    // shows the one stored.
    std::vector<protocol_type_definition::entry> const types =
        protocol_type_definition::serial(dev.params().avail_types() | protocol_type_definition::modbus);
    set_enum_options(std::pair(types.data(), types.data() + types.size()), net_type_);
    set_enum_options(protocol_baud_definition::all(), net_baud_);
    set_enum_options(protocol_parity_definition::all(), net_parity_);
    set_enum_options(protocol_stopbits_definition::all(), net_stopbits_);
    set_enum_options(sound_type_definition::all(), sound_type_);
    for (auto const& units : {on_units_, off_units_})
        for (auto e : units)
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto e :
         {as_korda83_, extra_sound_alarm_, enabled_sound_, sound_type_, scen_, set_contr_modif_, clear_archive_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (unsigned m = 0; m < nf_general::modes; ++m) {
        mode_types_[m].attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        mode_chans_[m].attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    for (auto const& values : {on_values_, off_values_})
        for (auto e : values) {
            e.attach_event_handler(this, hl::HANDLE_FOCUS);
            attach_input_behavior(e);
        }
    attach_input_behavior(net_number_);
    attach_input_behavior(sound_time_);
    refresh();
}

nf_general_editor::~nf_general_editor()
{
    for (auto const& list : {on_units_, off_units_, on_values_, off_values_})
        for (auto e : list)
            e.detach_event_handler(this);
    for (auto e :
         {as_korda83_, extra_sound_alarm_, enabled_sound_, sound_type_, scen_, set_contr_modif_, clear_archive_})
        e.detach_event_handler(this);
    for (unsigned m = 0; m < nf_general::modes; ++m) {
        mode_types_[m].detach_event_handler(this);
        mode_chans_[m].detach_event_handler(this);
    }
}

const nf_general& nf_general_editor::stored() const
{
    return host_.gen();
}

void nf_general_editor::store(const nf_general& g)
{
    host_.set_gen(g);
}

bool nf_general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const nf_general*>(r.source()))
        return false;
    if (r.cause() == nf_general::net_number_cause)
        focus_field(net_number_);
    else if (r.cause() == nf_general::sound_time_cause)
        focus_field(sound_time_);
    else if (r.cause() >= 3 && r.cause() < 3 + int(nf_general::modes))
        focus_field(mode_chans_[unsigned(r.cause() - 3)]);
    else if (r.cause() == nf_general::korda83_num_cause)
        focus_field(korda83_num_);
    else
        return false;
    return true;
}

void nf_general_editor::show(const nf_general& g)
{
    show_delays(on_values_, on_units_, g.delays_on());
    show_delays(off_values_, off_units_, g.delays_off());
    protocol::params const& net = g.net_params();
    set_control_value(net_type_, hl::value(int(net.type().value())));
    set_control_value(net_number_, hl::value(int(net.addr())));
    set_control_value(net_baud_, hl::value(int(net.baud().value())));
    set_control_value(net_parity_, hl::value(int(net.parity().value())));
    set_control_value(net_stopbits_, hl::value(int(net.stopbits().value())));
    set_checked(as_korda83_, g.use_as_korda83());
    set_control_value(korda83_num_, hl::value(int(g.korda83_num())));
    set_checked(extra_sound_alarm_, g.is_extra_sound_alarm());
    set_checked(enabled_sound_, g.sound_time() != 0);
    set_control_value(sound_time_, hl::value(int(g.sound_time())));
    set_control_value(sound_type_, hl::value(int(g.sound().value())));
    set_radio_value(scen_, hl::value(int(g.scen().value())));
    set_checked(is_ctrl_enabled_, g.is_ctrl_enabled());
    set_checked(mode_change_enabled_, g.is_mode_change_enabled());
    set_control_value(is_prev_valves_, hl::value(g.is_prev_valves()));
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        const unsigned m = unsigned(e->value);
        set_checked(mode_types_[m], g.is_mode(e->value));
        fill_input_choices(mode_chans_[m], host_.inps());
        set_control_value(mode_chans_[m], hl::value(int(g.mode_chan(e->value))));
    }
    update_states();
}

nf_general nf_general_editor::read() const
{
    nf_general g(host_.gen());
    g.set_delays_on(read_delays(on_values_, on_units_, g.delays_on()));
    g.set_delays_off(read_delays(off_values_, off_units_, g.delays_off()));
    // The port over the stored one: what the page does not show stays.
    protocol::params net = g.net_params();
    net.set_type(read_enum<protocol_type_definition>(net_type_));
    // A number field left empty keeps the stored value.
    net.set_addr((unsigned char)std::max(int_value(net_number_, int(net.addr())), 0));
    net.set_baud(read_enum<protocol_baud_definition>(net_baud_));
    net.set_parity(read_enum<protocol_parity_definition>(net_parity_));
    net.set_stopbits(read_enum<protocol_stopbits_definition>(net_stopbits_));
    g.set_net_params(net);
    g.set_as_korda83(is_checked(as_korda83_));
    g.set_korda83_num(std::uint8_t(std::max(int_value(korda83_num_, int(g.korda83_num())), 0)));
    g.set_extra_sound_alarm(is_checked(extra_sound_alarm_));
    g.set_sound_time(ticked_seconds(enabled_sound_, sound_time_, g.sound_time()));
    g.set_sound(read_enum<sound_type_definition>(sound_type_));
    const hl::value scen = get_radio_value(scen_);
    g.set_scen(scen_type(scen.is_int() ? unsigned(scen.get(0)) : 0u));
    g.set_ctrl_enabled(is_checked(is_ctrl_enabled_));
    g.set_mode_change_enabled(is_checked(mode_change_enabled_));
    g.set_prev_valves(flag_of(is_prev_valves_));
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        const unsigned m = unsigned(e->value);
        g.set_mode(e->value, is_checked(mode_types_[m]));
        const hl::value chan = control_value(mode_chans_[m]);
        g.set_mode_chan(e->value, chan.is_int() ? std::uint32_t(chan.get(0)) : std::uint32_t(-1));
    }
    return g;
}

void nf_general_editor::update_states()
{
    for (auto e : {net_type_, net_baud_, net_parity_, net_stopbits_})
        enable(e, false);
    enable(korda83_num_, is_checked(as_korda83_));
    const bool f = host_.mod().ver() >= nf_modif::version::v1_6;
    const bool a = f && is_checked(extra_sound_alarm_);
    const bool s = is_checked(enabled_sound_);
    enable(extra_sound_alarm_, f && s);
    enable(enabled_sound_, !a);
    enable(sound_time_, !a && s);
    enable(sound_type_, !a && s);
    const hl::value scen_value = get_radio_value(scen_);
    const int scen = scen_value.is_int() ? scen_value.get(0) : -1;
    for (unsigned m = 0; m < nf_general::modes; ++m) {
        bool other = false;
        for (unsigned o = 0; o < nf_general::modes; ++o)
            if (o != m && is_checked(mode_types_[o]))
                other = true;
        enable(mode_types_[m], other);
        enable(mode_chans_[m], is_checked(mode_types_[m]) && scen != int(scen_type_definition::combined));
    }
    enable(is_ctrl_enabled_, is_checked(mode_types_[wm::automatic]));
    enable(mode_change_enabled_, scen == int(scen_type_definition::separate));
    enable(is_prev_valves_, !(host_.mod().case_type() == case_type_definition::electric));
    reshow_delays(on_values_, on_units_);
    reshow_delays(off_values_, off_units_);
}

void nf_general_editor::set_modification()
{
    const std::uint8_t sign = host_.mod().ver().sign;
    run_controller_action(set_contr_modif_, dev_,
                          save_modification_action([sign](protocol& p) { verify_modif_sign(p, sign); }));
}

void nf_general_editor::clear_archive()
{
    const std::uint8_t sign = host_.mod().ver().sign;
    controller_action action = clear_archive_action([sign](protocol& p) { verify_modif_sign(p, sign); });
    action.question = L"Все события архива и данные\nсчетчика моточасов будут стёрты.\n\nПродолжить?";
    action.question_caption = L"Очистка архива";
    run_controller_action(clear_archive_, dev_, action);
}

bool nf_general_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == set_contr_modif_) {
        set_modification();
        return true;
    }
    if (cmd == hl::BUTTON_CLICK && target == clear_archive_) {
        clear_archive();
        return true;
    }
    if (cmd == hl::BUTTON_CLICK && he == enabled_sound_) {
        set_control_value(sound_time_, hl::value(is_checked(enabled_sound_) ? 1 : 0));
        update_states();
        return true;
    }
    bool const mode_box = std::find(mode_types_.begin(), mode_types_.end(), he) != mode_types_.end();
    if (cmd == hl::BUTTON_CLICK && (mode_box || he == as_korda83_ || he == extra_sound_alarm_)) {
        update_states();
        return true;
    }
    if ((cmd == hl::BUTTON_STATE_CHANGED || cmd == hl::BUTTON_CLICK) && he == scen_) {
        update_states();
        return true;
    }
    auto const in = [&he](const auto& list) { return std::find(list.begin(), list.end(), he) != list.end(); };
    if (cmd == hl::SELECT_SELECTION_CHANGED && (in(mode_chans_) || in(on_units_) || in(off_units_))) {
        update_states();
        return true;
    }
    return false;
}

// A delay left holding text snaps to its unit.
bool nf_general_editor::on_focus(hl::element he, hl::element, unsigned cmd)
{
    if (cmd != (hl::FOCUS_LOST | hl::SINKING))
        return false;
    for (auto const& values : {on_values_, off_values_})
        if (std::find(values.begin(), values.end(), he) != values.end()) {
            reshow_left_delay(he, on_values_, on_units_);
            reshow_left_delay(he, off_values_, off_units_);
        }
    return false;
}

} // namespace korda77nf
