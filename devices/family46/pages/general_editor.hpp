#pragma once
// The "Общие" page: the general settings of the configuration and the actions on the connected
// controller. The page of a module shows only the fields and commands its markup holds.

#include "editors/unit_settings_editor.hpp"
#include "family46/pages/page_profile.hpp"
#include "widgets/number_field.hpp"
#include "model/general.hpp"

#include <type_traits>

namespace kit::family46 {

class family_device;
struct page_profile;

// The page's fields, found on its panel; those the markup lacks are none.
struct general_fields {
    hl::element shift_begin, shift_duration, light_level, light_delay, ack_chan, sound_chan;
    // A module's page holds either the regulator setup flag or the two lock flags.
    hl::element time_wrap, stat_recalc, regulator_setup, blocks, blocks_confirm, key_sound_off;
    hl::element set_contr_modif, clear_archive, clear_calc, clear_trend;

    explicit general_fields(const hl::element& panel);
    void attach(hl::event_handler* handler) const;
    void detach(hl::event_handler* handler) const;
    void set_titles() const;
    // "нет", the inputs that work as discrete and the enabled discrete external channels for the
    // acknowledgement; "нет" and the enabled outputs for the buzzer.
    void fill_chan_selects(const model_device& dev) const;
    // "Снятие блокировок без пароля" only while locks are allowed.
    void apply_lock_rule() const;
    // The field of a record's cause gets the focus.
    bool focus(int cause) const;
    // A click on a command runs it on the document's controller; false for another element.
    bool run_command(const hl::element& target, ::device& dev, unsigned clear_stat_ms) const;

    // A field's integer; 0 when it holds none.
    static int int_of(const hl::element& field);

    template <class General>
    void show(const General& g) const
    {
        if constexpr (requires { g.shift_len(); }) {
            set_control_value(shift_duration, int(g.shift_len()));
            set_control_value(shift_begin, g.shift_start());
            set_control_value(stat_recalc, g.is_stat_recalc());
            if (regulator_setup)
                set_control_value(regulator_setup, g.is_reg_setup());
        }
        set_control_value(light_level, int(g.light_level()));
        set_control_value(light_delay, int(g.light_delay()));
        set_control_value(time_wrap, g.is_time_wrap());
        set_control_value(key_sound_off, g.key_sound_off());
        if (blocks) {
            set_control_value(blocks, g.is_blocks_enabled());
            set_control_value(blocks_confirm, g.is_blocks_confirm_enabled());
        }
        if (ack_chan) {
            show_channel(ack_chan, g.ack_chan());
            show_channel(sound_chan, g.sound_chan());
        }
        apply_lock_rule();
    }

    // A channel number + 1 (0 for none): one the list leaves out is shown by its name and kept.
    static void show_channel(const hl::element& list, unsigned number);
    static unsigned channel_of(const hl::element& list);

    // Into g what the page shows; an empty field gives 0.
    template <class General>
    void read(General& g) const
    {
        if constexpr (requires { g.shift_len(); }) {
            g.set_shift_len(unsigned(int_of(shift_duration)));
            g.set_shift_start(int_of(shift_begin));
            g.set_stat_recalc(int_of(stat_recalc) != 0);
            if (regulator_setup)
                g.set_reg_setup(int_of(regulator_setup) != 0);
        }
        g.set_light_level(unsigned(int_of(light_level)));
        g.set_light_delay(unsigned(int_of(light_delay)));
        g.set_time_wrap(int_of(time_wrap) != 0);
        g.set_key_sound_off(int_of(key_sound_off) != 0);
        if (blocks) {
            g.set_blocks_enabled(int_of(blocks) != 0);
            g.set_blocks_confirm_enabled(int_of(blocks_confirm) != 0);
        }
        if (ack_chan) {
            g.set_ack_chan(channel_of(ack_chan));
            g.set_sound_chan(channel_of(sound_chan));
        }
    }
};

// The page over Device's general settings (gen, set_gen), a device of the shared model.
template <class Device>
class basic_general_editor
    : public unit_settings_editor<std::remove_cvref_t<decltype(std::declval<const Device&>().gen())>> {
public:
    using general_type = std::remove_cvref_t<decltype(std::declval<const Device&>().gen())>;

    basic_general_editor(Device& dev, const page_profile& pages, const hl::element& root);
    basic_general_editor(Device& dev, const hl::element& root);
    ~basic_general_editor() override { fields_.detach(this); }

    bool navigate(const unit::validator::record& r) override
    {
        return dynamic_cast<const general_type*>(r.source()) != nullptr && fields_.focus(r.cause());
    }
    general_type read() const override
    {
        general_type g = dev_.gen();
        fields_.read(g);
        return g;
    }
    void show(const general_type& g) override { fields_.show(g); }

protected:
    const ::device& device() const override { return dev_; }
    const general_type& stored() const override { return dev_.gen(); }
    void store(const general_type& g) override { dev_.set_gen(g); }
    void fill() override { fields_.fill_chan_selects(dev_); }
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (target == fields_.blocks && cmd == hl::BUTTON_STATE_CHANGED) {
            fields_.apply_lock_rule();
            return false;
        }
        return cmd == hl::BUTTON_CLICK && fields_.run_command(target, dev_, clear_stat_ms_);
    }

private:
    Device& dev_;
    unsigned clear_stat_ms_;
    general_fields fields_;
};

using general_editor = basic_general_editor<family_device>;

template <class Device>
basic_general_editor<Device>::basic_general_editor(Device& dev, const page_profile& pages, const hl::element& root)
    : unit_settings_editor<general_type>(root), dev_(dev), clear_stat_ms_(pages.clear_stat_ms), fields_(this->panel_)
{
    fields_.attach(this);
    this->refresh();
    fields_.set_titles();
}

template <class Device>
basic_general_editor<Device>::basic_general_editor(Device& dev, const hl::element& root)
    : basic_general_editor(dev, pages_of(dev), root)
{}

} // namespace kit::family46
