/*
 * Edits the external channels of a controller, each either analog or discrete and read through
 * either a Modbus device or another kind. Showing a channel keeps a copy of it and fills the
 * fields of both kinds; reading starts from that copy and overwrites what the fields of the
 * channel's kind hold. Which blocks are visible and which fields are enabled is worked out afresh
 * from the fields by update_states, after a channel is shown and after the events that matter.
 * Some stored values cannot be shown exactly, so the editor also remembers what it displayed and
 * gives the stored value back while the user has not changed it.
 */
#include "family46/pages/extern_chans_editor.hpp"

#include "common/error_display.hpp"
#include "editors/loop_fields.hpp"
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/scaled_input_editor.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/extern_device.hpp"
#include "model/scaled_input.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>

namespace kit::family46 {

namespace {

constexpr unsigned modbus_type = 2; // protocol_type_definition "MODBUS"
constexpr int integer_data = modbus_data_type_definition::integer;
constexpr int precision_one = precision_definition::p1;
// These values also serve as positions in lim_butt_ and lim_, so the page must list its limit
// buttons and fields in the order of the limit_definition values.
constexpr std::size_t L_index = limit_definition::L, H_index = limit_definition::H;
constexpr std::size_t fall_index = limit_definition::LS, rise_index = limit_definition::HS;

template <class X>
tagged_enum<X> enum_field(const hl::element& e)
{
    // A field with no readable number gives -1 as the enum's raw value.
    return tagged_enum<X>(int_value(e, -1));
}

hl::element find_checked(const std::vector<hl::element>& boxes)
{
    const auto it = std::find_if(boxes.begin(), boxes.end(), [](const hl::element& b) { return is_checked(b); });
    return it == boxes.end() ? hl::element() : *it;
}

} // namespace

extern_chans_editor::extern_chans_editor(family_device& dev, const hl::element& root)
    : extern_chans_editor(make_page_host(dev, pages_of(dev)), root)
{}

// dev_ is bound to what host_->model() returns, so host_ has to be declared before dev_ in the
// class: members are initialised in declaration order, not in the order written here.
extern_chans_editor::extern_chans_editor(std::unique_ptr<page_host> host, const hl::element& root)
    : item_list_editor(root), host_(std::move(host)), dev_(host_->model())
{
    // Lookups are made inside a block because names such as "delay_on", "delay_off" and "self"
    // occur in both the analog and the discrete block; a search from the editor's root would find
    // the first one for both.
    auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    const hl::element editor = root.find_first(".editor");
    meas_ = in(editor, "meas");
    arch_ = in(editor, "arch");
    alarm_ = in(editor, "alarm");
    devnum_ = in(editor, "devnum");

    korbus_set_ = in(editor, "korbus_set");
    kor_chan_number_ = in(korbus_set_, "kor_chan_number");
    kor_chan_type_ = in(korbus_set_, "kor_chan_type");

    modbus_set_ = in(editor, "modbus_set");
    mod_addr_space_ = in(modbus_set_, "mod_addr_space");
    mod_addr_ = in(modbus_set_, "mod_addr");
    mod_analog_params_ = in(modbus_set_, "mod_analog_params");
    mod_data_type_ = in(modbus_set_, "mod_data_type");
    mod_byteorder_ = in(modbus_set_, "mod_byteorder");
    mod_group_scan_ = in(modbus_set_, "mod_group_scan");
    mod_chan_type_ = in(modbus_set_, "mod_chan_type");

    analog_set_ = in(editor, "analog_set");
    stat_ = in(analog_set_, "stat");
    precision_ = in(analog_set_, "precision");
    self_lim_ = in(analog_set_, "self_lim");
    umin_ = in(analog_set_, "Umin");
    umax_ = in(analog_set_, "Umax");
    sc_lim_out_ = in(analog_set_, "sc_lim_out");
    m_ = in(analog_set_, "m");
    n_ = in(analog_set_, "n");
    limits_ = in(analog_set_, "limits");
    zero_value_ = in(analog_set_, "zero_value");
    lim_butt_ = analog_set_.find_all("[name='limits'] button[name='lim_butt']");
    lim_ = analog_set_.find_all("[name='limits'] [name='lim']");
    speed_down_ = in(analog_set_, "speed_down");
    speed_up_ = in(analog_set_, "speed_up");
    hyster_ = in(analog_set_, "hyster");
    hyster_value_ = in(analog_set_, "hyster_value");
    mod_rescan_ = in(analog_set_, "mod_rescan");
    square_ = in(analog_set_, "square");
    analog_delays_ = {in(analog_set_, "delays"), in(analog_set_, "delay_on"), in(analog_set_, "delay_off"),
                      in(analog_set_, "self")};

    discrete_set_ = in(editor, "discrete_set");
    inv_ = in(discrete_set_, "inv");
    output_ = in(discrete_set_, "output");
    lim_type_ = in(discrete_set_, "lim_type");
    lim_str_ = in(discrete_set_, "lim_str");
    on_text_ = in(discrete_set_, "on_text");
    off_text_ = in(discrete_set_, "off_text");
    self_def_ = in(discrete_set_, "self_def");
    self_def_form_ = in(discrete_set_, "self_def_form");
    butt_ = in(discrete_set_, "butt");
    butt_cap_ = in(discrete_set_, "butt_cap");
    discrete_delays_ = {self_def_form_, in(discrete_set_, "delay_on"), in(discrete_set_, "delay_off"),
                        in(discrete_set_, "self")};

    // The lists are filled before any channel is shown, so that setting a value finds its option.
    // The Modbus function list is left out because its choices depend on the channel's kind;
    // fill_addr_space fills it.
    set_enum_options(extern_chan_type_definition::all(), kor_chan_type_);
    set_enum_options(extern_chan_type_definition::mod(), mod_chan_type_);
    set_enum_options(protocol_byteorder_definition::all(), mod_byteorder_);
    set_enum_options(modbus_data_type_definition::all(), mod_data_type_);
    set_enum_options(stat_definition::all(), stat_);
    set_enum_options(precision_definition::all(), precision_);
    set_enum_options(limit_definition::all(), lim_type_);
    set_enum_options(ack_type_definition::all(), butt_);
    // One choice per external device of the module, numbered from 1.
    for (unsigned d = 0; d < dev_.ext_devs().size(); ++d)
        append_option(devnum_.find_first("popup"), std::to_wstring(d + 1), int(d), false, false);

    // The elements hold a pointer to this editor from here on, and the destructor detaches the
    // same list.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_inputs();
    set_titles();
    show_block(editor, true);
}

extern_chans_editor::~extern_chans_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The constructor and the destructor both walk this list, so it must give the same elements at
// both times. An element that on_event compares with he has to be in it to be heard through this
// attachment.
std::vector<hl::element> extern_chans_editor::listened() const
{
    std::vector<hl::element> out(lim_butt_);
    out.insert(out.end(), {alarm_, meas_, kor_chan_type_, mod_chan_type_, mod_addr_space_, devnum_, self_lim_,
                           mod_data_type_, mod_rescan_, output_, hyster_, self_def_, butt_, square_});
    return out;
}

void extern_chans_editor::attach_inputs()
{
    for (const hl::element& e :
         {kor_chan_number_, umin_, umax_, analog_delays_.on, analog_delays_.off, hyster_value_, m_, n_, zero_value_,
          speed_down_, speed_up_, discrete_delays_.on, discrete_delays_.off})
        attach_input_behavior(e);
    // The limit fields are handled apart because their number depends on the page.
    for (const hl::element& e : lim_)
        attach_input_behavior(e);
}

extern_chan& extern_chans_editor::item(unsigned i) const
{
    // The reference leads into the device's own list, so changes through it change the
    // configuration. The index must be below item_count().
    return dev_.exts()[i];
}

int extern_chans_editor::shown_devnum() const
{
    // A negative number, as from a list with nothing chosen, counts as the first device.
    return std::max(0, get_int_value(devnum_));
}

bool extern_chans_editor::is_modbus() const
{
    const int d = shown_devnum();
    const extern_devices& devs = dev_.ext_devs();
    // The type comes from the device chosen in the field, not from the channel, so the page
    // follows a new choice at once. A number past the list counts as type 1: with 8 devices, index
    // 9 is not Modbus.
    const unsigned type =
        d >= 0 && unsigned(d) < devs.size() ? devs[unsigned(d)].effective_type(dev_.master_type()) : 1;
    return type == modbus_type;
}

bool extern_chans_editor::is_modified()
{
    // With no current channel there is nothing to compare, hence nothing modified.
    const int i = index_of(current_key());
    if (i < 0)
        return false;
    // Both are copies, so forcing their set point flag further down leaves the model as it is.
    extern_chan shown = read_channel(), kept = item(unsigned(i));
    if (!(shown == kept))
        return true;
    // The box for own set points is hidden for Modbus channels, while their limits stay editable.
    // The flag is therefore set on both copies, so that its stored state cannot keep a changed
    // limit out of the comparison.
    if (!is_modbus())
        return false;
    // Again with the set points compared.
    shown.set_self_lim(true);
    kept.set_self_lim(true);
    return !(shown == kept);
}

void extern_chans_editor::show_channel(const extern_chan& c)
{
    unit_.set_unit(&c);
    show_fields(c);
}

void extern_chans_editor::show_fields(const extern_chan& c)
{
    // This copy is what read_channel starts from, so it has to be renewed with every channel
    // shown.
    shown_ = c;
    unit_.set_enabled(c.is_enabled(), true);
    set_control_value(pos_, hl::value(c.pos()));
    fill_meas_options(meas_, dev_);
    set_caption(meas_, c.meas());
    set_checked(arch_, c.is_arch());
    set_checked(alarm_, c.is_alarm());
    set_select_value(devnum_, c.devnum(), std::to_wstring(c.devnum() + 1));
    set_int(kor_chan_type_, int(c.type().value()));
    show_modbus(c.modbus());
    // Stored from 0 and shown from 1: a stored 255 reads 256, and read_channel takes the 1 off
    // again.
    set_int(kor_chan_number_, int(c.kor_chan_num()) + 1);

    set_checked(self_lim_, c.is_self_lim());
    set_int(stat_, int(c.stat().value()));
    set_int(precision_, int(c.precision().value()));
    show_rounded(umin_, c.sc().low());
    show_rounded(umax_, c.sc().high());
    show_real(m_, float(c.m()));
    show_real(n_, float(c.n()));
    set_int(sc_lim_out_, int(c.scale_out().value()));
    const auto [first, last] = limit_definition::all();
    for (auto p = first; p != last; ++p) {
        // The enum value doubles as the index of the button and the field. The bounds checks let a
        // page have fewer of them than there are limits.
        const std::size_t v = std::size_t(p->value);
        const limit& l = c.lim(p->value);
        if (v < lim_butt_.size())
            set_checked(lim_butt_[v], l.is_enabled());
        if (v < lim_.size()) {
            show_rounded(lim_[v], l.value());
            enable(lim_[v], l.is_enabled());
        }
        // The fall and rise limits have a speed field besides their value, and both follow the
        // same button.
        if (v == fall_index || v == rise_index) {
            const hl::element speed = v == fall_index ? speed_down_ : speed_up_;
            set_int(speed, int(v == fall_index ? c.speed_down() : c.speed_up()));
            enable(speed, l.is_enabled());
        }
    }
    set_checked(hyster_, c.hyster());
    show_real(hyster_value_, c.hyster_value());
    show_real(analog_delays_.on, c.del_on());
    show_real(analog_delays_.off, c.del_off());
    set_checked(analog_delays_.self, c.is_self());
    set_checked(square_, c.is_square());
    show_rounded(zero_value_, c.zero_value());

    // The discrete block shows the same set point flag, delays and latch as the analog one,
    // through its own elements. Both are filled, so switching the kind starts from the channel's
    // values, and read_channel takes them from one block only.
    set_checked(self_def_, c.is_self_lim());
    set_int(butt_, int(c.butt().value()));
    set_int(lim_type_, int(c.lim_type().value()));
    set_checked(inv_, c.is_inv());
    set_checked(output_, c.is_out());
    set_control_value(lim_str_, hl::value(c.lim_str()));
    set_control_value(on_text_, hl::value(c.on_text()));
    set_control_value(off_text_, hl::value(c.off_text()));
    show_real(discrete_delays_.on, c.del_on());
    show_real(discrete_delays_.off, c.del_off());
    set_checked(discrete_delays_.self, c.is_self());
    // Needs the device number and both kind lists already set, since fields_discrete reads them.
    // read_channel compares with this to see whether the user changed the kind.
    shown_discrete_ = fields_discrete();
    update_states();
}

bool extern_chans_editor::fields_discrete() const
{
    // For Modbus only the value 1 means discrete; for other devices every value but 0 does, which
    // covers discrete inputs and outputs alike.
    return is_modbus() ? int_value(mod_chan_type_, -1) == 1 : int_value(kor_chan_type_, -1) != 0;
}

void extern_chans_editor::fill_addr_space(bool dsc)
{
    // The two kinds have different function lists, so a function must be set after this call, not
    // before.
    set_enum_options(dsc ? modbus_addr_space_definition::dsc() : modbus_addr_space_definition::an(), mod_addr_space_);
}

void extern_chans_editor::show_modbus(const modbus_chan* m)
{
    // Without a record the block's fields keep what they had. The visibility set here is
    // provisional, because update_states later decides it by the device's type.
    show_block(modbus_set_, m != nullptr);
    if (!m)
        return;
    set_int(mod_addr_, m->addr());
    fill_addr_space(m->is_dsc());
    // The function the record carries: a stored one of the other kind's list reads as its like,
    // and stays as stored while the page shows its like.
    stored_space_ = m->addr_space();
    shown_space_ = m->record_space();
    // Until on_event sets this flag, read_modbus hands back the stored function instead of the one
    // displayed in its place.
    space_chosen_ = false;
    set_int(mod_addr_space_, int(shown_space_.value()));
    set_int(mod_data_type_, int(m->data_type().value()));
    set_int(mod_byteorder_, int(m->byteorder().value()));
    set_checked(mod_rescan_, m->recalc_scale());
    set_checked(mod_group_scan_, m->group_scan_disabled());
    set_int(mod_chan_type_, m->is_dsc() ? 1 : 0);
}

modbus_chan extern_chans_editor::read_modbus() const
{
    modbus_chan m;
    // The address must fit 16 bits: 70000 becomes 65535, a negative or unreadable one 0.
    m.set_addr(std::uint16_t(std::clamp(int_value(mod_addr_, 0), 0, 0xFFFF)));
    const auto space = enum_field<modbus_addr_space_definition>(mod_addr_space_);
    // Suppose a function stored from the other kind's list is displayed as its like: untouched,
    // the stored one is returned, so merely opening the channel does not mark it changed. Once the
    // user picks a function, even the one displayed, the field's value is taken.
    m.set_addr_space(!space_chosen_ && space == shown_space_ ? stored_space_ : space);
    m.set_data_type(enum_field<modbus_data_type_definition>(mod_data_type_));
    m.set_byteorder(enum_field<protocol_byteorder_definition>(mod_byteorder_));
    m.set_recalc_scale(is_checked(mod_rescan_));
    m.set_group_scan_disabled(is_checked(mod_group_scan_));
    m.set_dsc(int_value(mod_chan_type_, -1) == 1);
    return m;
}

extern_chan extern_chans_editor::read_channel() const
{
    // What the page does not show for the channel's kind stays as the channel shown holds it.
    extern_chan c = shown_;
    // The number follows the row selected in the list; with no row selected the copy's own number
    // stays.
    if (const int i = index_of(selected_key()); i >= 0)
        c.set_num(unsigned(i));
    c.set_enabled(unit_.is_enabled());
    c.set_pos(field_text(pos_));
    // A unit left as shown, or typed or chosen in letters the controller holds alike, keeps the
    // shown letters; another takes the controller's.
    if (const std::wstring meas = get_meas_caption(meas_); !held_alike(meas, shown_.meas()))
        c.set_meas(meas);
    c.set_arch(is_checked(arch_));
    c.set_alarm(is_checked(alarm_));
    // Capped at 255 because the channel keeps the device number in one byte.
    c.set_devnum(std::uint8_t(std::min(shown_devnum(), 255)));
    const modbus_chan modbus = read_modbus();
    // Written whatever the device's type, so for a device that is not Modbus the record comes from
    // the hidden fields.
    c.set_modbus(std::make_unique<modbus_chan>(modbus));
    const int number = int_value(kor_chan_number_, 0);
    // Numbers 1 to 256 become 0 to 255. Anything else, such as an empty field, 0 or 300, gives
    // 255.
    c.set_kor_chan_num(std::uint8_t(number >= 1 && number <= 256 ? number - 1 : 255));
    // A kind the fields show as they showed it is the channel's own: a Modbus channel's record
    // keeps its kind apart from its register's.
    const bool shown = fields_discrete();
    // For instance, fields that showed discrete and still do, over a channel whose own kind is
    // analog, give analog, and then the analog fields are the ones read. Had the user switched the
    // kind, the displayed one would win.
    const bool discrete = shown == shown_discrete_ ? shown_.is_dsc() : shown;
    c.set_type(tagged_enum<extern_chan_type_definition>(discrete ? 1 : 0));
    if (discrete) {
        c.set_self_lim(is_checked(self_def_));
        c.set_butt(enum_field<ack_type_definition>(butt_));
        c.set_lim_type(enum_field<limit_definition>(lim_type_));
        c.set_inv(is_checked(inv_));
        c.set_out(is_checked(output_));
        c.set_lim_str(field_text(lim_str_));
        c.set_on_text(field_text(on_text_));
        c.set_off_text(field_text(off_text_));
        c.set_del_on(read_real(discrete_delays_.on));
        c.set_del_off(read_real(discrete_delays_.off));
        c.set_self(is_checked(discrete_delays_.self));
        return c;
    }
    c.set_self_lim(is_checked(self_lim_));
    c.set_stat(enum_field<stat_definition>(stat_));
    c.set_prec(enum_field<precision_definition>(precision_));
    c.set_sc(scale(read_real(umin_), read_real(umax_)));
    // The coefficients are whole numbers, so a typed 2.6 is kept as 3.
    c.set_m(whole_of(std::round(read_real(m_))));
    c.set_n(whole_of(std::round(read_real(n_))));
    c.set_scale_out(enum_field<scale_out_definition>(sc_lim_out_));
    const auto [first, last] = limit_definition::all();
    for (auto p = first; p != last; ++p) {
        const std::size_t v = std::size_t(p->value);
        // A limit whose button is missing reads as off, and a missing field as 0. The number of a
        // limit that is switched off is still passed on, so turning it off does not by itself drop
        // the typed value.
        const bool on = v < lim_butt_.size() && is_checked(lim_butt_[v]);
        c.set_lim(p->value, limit(on, v < lim_.size() ? read_real(lim_[v]) : 0.f));
    }
    c.set_hyster(is_checked(hyster_));
    c.set_hyster_value(hyster_step(read_real(hyster_value_)));
    c.set_del_on(read_real(analog_delays_.on));
    c.set_del_off(read_real(analog_delays_.off));
    c.set_self(is_checked(analog_delays_.self));
    c.set_square(is_checked(square_));
    c.set_zero_value(read_real(zero_value_));
    // Negative input is raised to 0 before the cast, because -1 as unsigned would turn into a huge
    // interval.
    c.set_speed_down(unsigned(std::max(0, int_value(speed_down_, 0))));
    c.set_speed_up(unsigned(std::max(0, int_value(speed_up_, 0))));
    return c;
}

// Works from the fields alone, so it can run after any change without knowing what changed. Apart
// from visibility and enabling it alters one value, the precision.
void extern_chans_editor::update_states()
{
    const bool modbus = is_modbus();
    // The kind is read from the list that belongs to the device's type; the other list is hidden
    // and may hold something else.
    const int kind = int_value(modbus ? mod_chan_type_ : kor_chan_type_, 0);
    const bool discrete = kind != 0;
    const bool out = discrete && is_checked(output_);
    enable(meas_, !out);
    show_block(modbus_set_, modbus);
    show_block(korbus_set_, !modbus);

    if (modbus) {
        const bool integer = int_value(mod_data_type_, 0) == integer_data;
        // Byte order is locked only for an analog channel with integer data. A discrete channel,
        // or an analog one with another data type, can set it.
        enable(mod_byteorder_, !(!discrete && integer));
        show_block(mod_analog_params_, !discrete);
        enable(mod_rescan_, integer);
        // An analog integer register that is rescaled must have a precision of at least
        // precision_one. A lower choice is raised first and the lower options are disabled after
        // that, so the selection does not rest on a disabled option.
        const bool fixed = !discrete && integer && is_checked(mod_rescan_);
        if (fixed && int_value(precision_, 0) < precision_one)
            set_int(precision_, precision_one);
        for (int p = 0; p < precision_one; ++p)
            enable_option(precision_, false, p, !fixed);
    } else {
        // Gives back the options that an earlier Modbus channel may have disabled, since the list
        // is shared by all channels.
        for (int p = 0; p < precision_one; ++p)
            enable_option(precision_, false, p, true);
    }
    // The parent is hidden rather than the box, so that what surrounds the box goes with it.
    show_block(mod_rescan_.parent(), modbus);
    show_block(square_.parent(), modbus);
    // The square root box is hidden for other devices but may still be checked from the channel,
    // so its state counts only together with Modbus.
    enable(m_, !(modbus && is_checked(square_)));
    show_block(analog_set_, !discrete);
    show_block(discrete_set_, discrete);

    // Discrete block.
    const bool own = is_checked(self_def_);
    // These own settings exist only for devices that are not Modbus; the conditions below still
    // use the box's state for both.
    for (const hl::element& e : {self_def_.parent(), self_def_form_, butt_.parent()})
        show_block(e, !modbus);
    enable(lim_str_, !out);
    enable(butt_, !out && own);
    // A Modbus channel needs only not to be an output. Any other must also have its own settings
    // on and the acknowledge choice at 0: with own settings on and that choice at 1, the alarm
    // kind is locked.
    enable(lim_type_, modbus ? !out : !(out || !own || int_value(butt_, 0) != 0));
    enable(self_def_form_, own);
    enable(discrete_delays_.self, !(out || !own || is_checked(alarm_)));

    // Analog block.
    show_block(self_lim_.parent(), !modbus);
    // Only a channel that is not Modbus can be locked: with its box off the limits and delays are
    // not editable here. For Modbus the box is hidden and ignored.
    const bool locked = !modbus && !is_checked(self_lim_);
    enable(limits_, !locked);
    enable(analog_delays_.block, !locked);
    const auto checked = [&](std::size_t i) { return i < lim_butt_.size() && is_checked(lim_butt_[i]); };
    // The latch needs the L or H limit switched on; other limits do not count, and the alarm box
    // being checked rules it out.
    enable(analog_delays_.self, !(locked || is_checked(alarm_) || !(checked(L_index) || checked(H_index))));
    const bool any = static_cast<bool>(find_checked(lim_butt_));
    // With no limit switched on there is nothing to delay, so both delays are closed.
    enable(analog_delays_.on, !locked && any);
    enable(analog_delays_.off, !locked && any);
    enable(hyster_value_, is_checked(hyster_));
}

void extern_chans_editor::show_report()
{
    show_unit_report(view_, host_->device(), dev_.exts());
}

unsigned extern_chans_editor::item_count() const
{
    return dev_.exts().size();
}

void extern_chans_editor::fill_list()
{
    nav_.clear();
    for (unsigned i = 0; i < dev_.exts().size(); ++i) {
        const extern_chan& c = dev_.exts()[i];
        // Disabled channels are listed too, so the option's value equals the channel's index in
        // the device.
        append_option(nav_, c.full_name(), int(i), c.is_enabled(), false);
    }
}

hl::element extern_chans_editor::record_field(const record& r)
{
    // Fields that can be found by name win; the numbered causes below serve the rest. A cause
    // without a case gives an empty element, which callers must expect.
    if (hl::element e = named_scaled_field(panel_, r))
        return e;
    switch (r.cause()) {
    case 1: return umin_;
    case 2: return umax_;
    case 3: return devnum_;
    case 5: return zero_value_;
    case 6: return speed_down_;
    case 7: return speed_up_;
    case 8: return m_;
    case 9: return n_;
    case 255: return pos_;
    default: return {};
    }
}

// Branches that fully handle an event return true. The others, such as a chosen unit, a chosen
// function or a limit button, go on to the base class after their own work.
bool extern_chans_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (he == devnum_)
            devnum_.remove_attribute("value"); // a device of the list is chosen
        if (he == kor_chan_type_ || he == mod_data_type_ || he == devnum_ || he == butt_) {
            update_states();
            return true;
        }
        if (he == mod_addr_space_)
            space_chosen_ = true;
        if (he == mod_chan_type_) {
            // The old function belongs to the other kind's list, so the change of kind counts as a
            // choice of function and sets a default: coils for discrete, holding for analog. The
            // list is refilled first, so that the default is among its options.
            space_chosen_ = true;
            const bool dsc = int_value(mod_chan_type_, 0) == 1;
            fill_addr_space(dsc);
            set_int(mod_addr_space_, dsc ? modbus_addr_space_definition::coils : modbus_addr_space_definition::holding);
            update_states();
            return true;
        }
        if (he == meas_)
            set_maxlength(meas_, 6);
    } else if (cmd == hl::BUTTON_CLICK) {
        // The alarm box is here because it decides whether the latch boxes of both blocks can be
        // used.
        if (he == self_lim_ || he == square_ || he == hyster_ || he == self_def_ || he == mod_rescan_ || he == alarm_) {
            update_states();
            return true;
        }
        if (he == output_) {
            // An output cannot latch, and update_states only disables the box. read_channel reads
            // disabled boxes as well, so the check has to be cleared here. Turning the output off
            // again does not restore it.
            if (is_checked(output_))
                set_checked(discrete_delays_.self, false);
            update_states();
            return true;
        }
    } else if (cmd == hl::BUTTON_STATE_CHANGED) {
        const auto it = std::find(lim_butt_.begin(), lim_butt_.end(), he);
        if (it != lim_butt_.end()) {
            const std::size_t v = std::size_t(it - lim_butt_.begin());
            const bool on = is_checked(he);
            if (v < lim_.size())
                enable(lim_[v], on);
            if (v == fall_index)
                enable(speed_down_, on);
            if (v == rise_index)
                enable(speed_up_, on);
            // The delays depend on whether any limit is on and the latch on L and H, so every
            // button change needs a new pass.
            update_states();
        }
    }
    return item_list_editor::on_event(he, target, cmd, reason);
}

void extern_chans_editor::set_titles()
{
    const std::initializer_list<std::pair<hl::element, const wchar_t*>> titles = {
        {pos_, L"Задает наименование канала. До 16 символов"},
        {meas_, L"Задает единицу измерения канала. До 6 символов"},
        {kor_chan_type_, L"Задает вид канала: аналоговый, дискретный\n\rвходной, дискретный выходной "},
        {devnum_, L"Задает номер внешнего устройства"},
        {kor_chan_number_, L"Задает порядковый номер канала"},
        {arch_, L"Включает или отключает занесение в\n\rархив событий, произошедших по каналу"},
        {alarm_, L"Определяет, отключена ли сигнализация\n\rпри срабатывании канала"},
        {stat_,
         L"Определяет, будет ли вестись хозучетная статистика\n\rпо каналу: среднее или накопленное "
         L"значение"},
        {umin_, L"Задает нижнюю границу\n\rизменения значения канала"},
        {umax_, L"Задает верхнюю границу изменения\n\rзначения канала"},
        {mod_chan_type_, L"Задает вид канала: аналоговый, дискретный\n\rвходной, дискретный выходной"},
        {mod_addr_space_, L"Определяет код функции протокола MODBUS"},
        {mod_addr_, L"Задает адрес регистра (ячейки) для чтения данных"},
        {mod_data_type_, L"Определяет тип данных выбранного регистра устройства"},
        {mod_byteorder_, L"Задает порядок байт для чтения данных выбранного регистра устройства"},
        {mod_group_scan_, L"Отключает групповой опрос регистров (ячеек) выбранного устройства"},
        {square_,
         L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент "
         L"масштабирования\n\rm будет равен нулю, а задается только поправка n,\n\rопределяемая по "
         L"формуле (2). Доступен только для\n\rтоковых каналов"},
        {zero_value_,
         L"Определяет зону нечувствительности: граница, ниже которой\n\rзначение канала равно "
         L"нижнему пределу шкалы"},
        {sc_lim_out_, L"Определяет значение канала\n\rпри выходе за пределы шкалы"},
        {precision_, L"Определяет точность отображения значения канала"},
        {m_, L"Задает поправочный коэффициент m"},
        {n_, L"Задает поправочный коэффициент n"},
        {self_lim_,
         L"Определяет, будут ли задаваться уставки и задержки по ним,\n\rили информация о "
         L"срабатывании уставок будет браться с подчиненного контроллера"},
        {speed_down_, L"Определяет интервал для максимально допустимого\n\r уменьшения значения канала."},
        {speed_up_, L"Определяет интервал для максимально допустимого\n\r увеличения значения канала."},
        {hyster_,
         L"Определяет тип используемого гистерезиса: ручной или стандартный.\n\r(Стандартный "
         L"гистерезис — 1% от размера шкалы.)"},
        {hyster_value_, L"Задает значение гистерезиса в процентах от размера шкалы"},
        {analog_delays_.on, L"Задает значение задержки на срабатывание уставки"},
        {analog_delays_.off, L"Задает значение задержки на отключение сработанной уставки"},
        {analog_delays_.self,
         L"Определяет, произойдет ли фиксация состояния выбранного канала\n\rпосле его "
         L"срабатывания (до момента квитирования)\n\r при исчезновении причины "
         L"срабатывания, или нет\n\r(признак работает только с предупредительными "
         L"уставками)."},
        {output_, L"Определяет, является ли дискретный канал\n\rвыходом внешнего устройства"},
        {inv_,
         L"Для внешнего канала типа «Выход» задает\n\rинверсию, а для типа «Дискретный»\u00A0— "
         L"нормальное\n\rсостояние контактов Данное поле недоступно,\n\rесли в поле «Тип канала» задано "
         L"значение «Аналоговый»"},
        {lim_str_, L"Задает текст, который выводится\n\rпри срабатывании уставки. До 6 символов"},
        {on_text_, L"Задает текст, который отображается, если канал находится во включенном состоянии"},
        {off_text_, L"Задает текст, который отображается, если канал находится в отключенном состоянии"},
        {self_def_,
         L"Определяет, будут ли задаваться дополнительные \n\r настройки канала, а также будет ли "
         L"переопределяться \n\r вид сигнализации"},
        {butt_, L"Определяет, является ли данный канал кнопкой квитирования внешнего табло"},
        {lim_type_, L"Определяет вид сигнализации\n\rпри срабатывании канала"},
        {discrete_delays_.on, L"Задает значение задержки на срабатывание канала"},
        {discrete_delays_.off, L"Задает значение задержки на отключение канала"},
        {discrete_delays_.self,
         L"Определяет, произойдет ли фиксация состояния выбранного канала\n\rпосле его "
         L"срабатывания (до момента квитирования)\n\r при исчезновении причины "
         L"срабатывания, или нет"},
    };
    ::kit::set_titles(titles);
    // Bounded by both counts: the page may have fewer buttons than there are limits, and extra
    // ones get no title.
    for (std::size_t i = 0; i < lim_butt_.size() && i < limit_count; ++i)
        lim_butt_[i].set_attribute("title", limit_box_titles[i]);
    for (std::size_t i = 0; i < lim_.size() && i < limit_count; ++i)
        lim_[i].set_attribute("title", limit_value_titles[i]);
}

} // namespace kit::family46
