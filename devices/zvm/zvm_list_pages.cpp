#include "zvm/zvm_list_pages.hpp"
#include "zvm/kit_names.hpp"

#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace zvm {

namespace {

// The unit's delays are the controller's own step counts and scales.
void show_zvm_delay(const hl::element& time, const hl::element& scale, const delay& d)
{
    show_delay(time, scale, basic_delay<delay_traits>(d.count(), d.is_coarse()));
}

delay read_zvm_delay(const hl::element& time, const hl::element& scale)
{
    const basic_delay<delay_traits> d = read_delay(time, scale);
    return delay(d.count(), d.is_coarse());
}

} // namespace

zvm_inputs_editor::zvm_inputs_editor(::device& dev, const hl::element& root) : editable_list_page(dev, root, false)
{
    const hl::element panel = panel_.find_first(".editor");
    nz_ = panel.find_first("[name='nz']");
    self_off_ = panel.find_first("[name='self_off']");
    del_on_ = panel.find_first("[name='del_on']");
    del_on_sc_ = panel.find_first("[name='del_on_sc']");
    del_off_ = panel.find_first("[name='del_off']");
    del_off_sc_ = panel.find_first("[name='del_off_sc']");
    for (auto e : {del_on_sc_, del_off_sc_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto e : {del_on_, del_off_}) {
        e.attach_event_handler(this, hl::HANDLE_FOCUS);
        attach_input_behavior(e);
    }
}

zvm_inputs_editor::~zvm_inputs_editor()
{
    for (auto e : {del_off_, del_on_, del_off_sc_, del_on_sc_})
        e.detach_event_handler(this);
}

void zvm_inputs_editor::show_fields(const zvm_input& in)
{
    unit_.set_enabled(in.is_enabled());
    set_control_value(nz_, hl::value(in.is_nz()));
    set_checked(self_off_, in.is_self());
    show_zvm_delay(del_on_, del_on_sc_, in.del_on());
    show_zvm_delay(del_off_, del_off_sc_, in.del_off());
}

zvm_input zvm_inputs_editor::read_item() const
{
    zvm_input in;
    in.set_num(unsigned(-1));
    in.set_enabled(unit_.is_enabled());
    in.set_nz(is_set(nz_));
    in.set_self(is_checked(self_off_));
    in.set_del_on(read_zvm_delay(del_on_, del_on_sc_));
    in.set_del_off(read_zvm_delay(del_off_, del_off_sc_));
    return in;
}

bool zvm_inputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == del_on_sc_ || he == del_off_sc_)) {
        reshow_delays({del_on_, del_off_}, {del_on_sc_, del_off_sc_});
        return true;
    }
    return editable_list_page::on_event(he, target, cmd, reason);
}

// In place of the list's first focus: a time left holding text snaps to its scale.
bool zvm_inputs_editor::on_focus(hl::element he, hl::element, unsigned cmd)
{
    if (cmd == (hl::FOCUS_LOST | hl::SINKING) && (he == del_on_ || he == del_off_))
        reshow_left_delay(he, {del_on_, del_off_}, {del_on_sc_, del_off_sc_});
    return false;
}

zvm_net_params_editor::zvm_net_params_editor(::device& dev, const hl::element& root)
    : editable_list_page(dev, root, false), dsc_(root.find_first(".editor [name='dsc']"))
{}

void zvm_net_params_editor::show_fields(const zvm_net_input& in)
{
    unit_.set_enabled(in.is_enabled());
    set_control_value(dsc_, hl::value(in.is_dsc()));
}

// A slave's entry keeps the master's address and channel its record holds and the page does not show.
zvm_net_input zvm_net_params_editor::read_item() const
{
    const int shown = index_of(current_key());
    zvm_net_input in = shown >= 0 ? item(unsigned(shown)) : zvm_net_input();
    in.set_num(unsigned(-1));
    in.set_enabled(unit_.is_enabled());
    in.set_dsc(is_set(dsc_));
    return in;
}

zvm_ext_chans_editor::zvm_ext_chans_editor(::device& dev, const hl::element& root)
    : editable_list_page(dev, root, false, ".nav [type='select']"),
      count_(root.find_first(".nav [name='count']")),
      devnum_(root.find_first(".editor [name='devnum']")),
      devpos_(root.find_first(".editor [name='devpos']")),
      dsc_(root.find_first(".editor [name='dsc']"))
{
    attach_input_behavior(count_);
    count_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(devnum_);
    attach_input_behavior(devpos_);
}

zvm_ext_chans_editor::~zvm_ext_chans_editor()
{
    count_.detach_event_handler(this);
}

void zvm_ext_chans_editor::fill_list()
{
    set_control_value(count_, hl::value(int(item_count())));
    editable_list_page::fill_list();
    if (item_count() == 0) {
        set_control_value(nav_, hl::value());
        unit_.set_unit(nullptr);
        return;
    }
    if (has_item(current_key()))
        set_control_value(nav_, current_key());
}

void zvm_ext_chans_editor::show_fields(const zvm_net_input& c)
{
    unit_.set_enabled(c.is_enabled());
    set_control_value(devnum_, hl::value(int(c.devnum())));
    set_control_value(devpos_, hl::value(int(c.devpos())));
    set_control_value(dsc_, hl::value(c.is_dsc()));
}

zvm_net_input zvm_ext_chans_editor::read_item() const
{
    zvm_net_input c;
    c.set_num(unsigned(-1));
    c.set_master_mode(true);
    c.set_enabled(unit_.is_enabled());
    c.set_devnum(unsigned(std::max(int_value(devnum_, 0), 0)));
    c.set_devpos(unsigned(std::max(int_value(devpos_, 0), 0)));
    c.set_dsc(is_set(dsc_));
    return c;
}

// The entries past a smaller count stay in the model for when it grows again. An entry that comes
// into use without a slave's address takes the fields' first values: the unit reads the list only
// up to the last channel with an address, and channel 0 has no record.
void zvm_ext_chans_editor::resize_to_count()
{
    if (list().zvm_mode() == int(net_mode_definition::master)) {
        const unsigned before = list().size();
        const int n = std::clamp(int_value(count_, 0), 0, int(zvm_net_inputs::MAX_INPUTS));
        list().resize(unsigned(n));
        for (unsigned i = before; i < list().size(); ++i)
            if (list()[i].devnum() == 0) {
                list()[i].set_devnum(1);
                list()[i].set_devpos(1);
            }
    }
    fill_list();
    if (!has_item(current_key())) {
        unit_.set_unit(nullptr);
        forget_current();
    }
}

bool zvm_ext_chans_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (he == count_ && (cmd == hl::EDIT_VALUE_CHANGED || cmd == hl::SELECT_SELECTION_CHANGED)) {
        resize_to_count();
        return true;
    }
    return editable_list_page::on_event(he, target, cmd, reason);
}

} // namespace zvm
