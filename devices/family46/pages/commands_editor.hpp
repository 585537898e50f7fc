#pragma once
// The "Команды" page: the 200 commands of the controller, each with its start condition, delay,
// action and next command.

#include "editors/channel_options.hpp"
#include "editors/item_list_editor.hpp"
#include "family46/pages/page_host.hpp"
#include "model/commands.hpp"

#include <vector>

namespace kit::family46 {

class family_device;

class commands_editor : public item_list_editor<command> {
public:
    commands_editor(family_device& dev, const hl::element& root);
    commands_editor(std::unique_ptr<page_host> host, const hl::element& root);
    ~commands_editor() override;

    // A command from the panel's fields; unreadable fields give their defaults.
    command read_command() const;
    void show_command(const command& c);
    command read_item() const override { return read_command(); }

protected:
    unsigned item_count() const override;
    command& item(unsigned i) const override;
    void show_fields(const command& c) override { show_command(c); }
    void renamed(const command& c) override;
    void show_report() override;
    void fill_list() override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // What «Номер экрана» shows for a kept screen number: «не задано» for a deleted scheme, the
    // screen's name marked when it lies past the list.
    std::wstring kept_screen_caption(int detail, int number) const;
    void fill_channel_lists();
    void fill_action_lists();
    void refill_action_channels();
    void show_detail_panel();
    void update_states();
    void update_timed_states(bool timed);
    // The value of an input or regulator action into c from its fields.
    void read_value(command& c, const hl::element& value, const hl::element& source, const hl::element& chan) const;
    // The discrete flag the command takes: the one shown while its cause and channel are, else the channel's.
    bool written_dsc(int cause, int condition) const;
    // The calculated channels' group, where the module numbers any.
    void add_calcs(const hl::element& list, const calc_filter& filter = {}) const;
    void set_titles();
    std::vector<hl::element> listened() const;

    std::unique_ptr<page_host> host_;
    // The cause and condition channel of the command shown and its discrete flag, kept while both are.
    int shown_cause_ = -1, shown_cs_chan_ = -1;
    bool shown_dsc_ = false;
    // The value an input or regulator action of the command shown sets.
    struct shown_value {
        float value = 0;
        tagged_enum<cmd_value_source_definition> source;
        unsigned chan = 0;
    } shown_value_;
    model_host& dev_;
    hl::element enabled_, event_arch_, delay_start_, next_cmd_, startup_run_, timed_, start_, week_days_;
    hl::element cause_type_, cs_chan_, lim_form_, limits_, chan_set_on_, break_, event_type_;
    hl::element detail_inp_, detail_inp_type_, inp_ev_num_, inp_lim_, inp_val_source_, lim_val_, inp_val_chan_;
    hl::element detail_out_, detail_out_type_, out_ev_num_;
    hl::element detail_scr_, detail_scr_type_, scr_ev_num_;
    hl::element detail_cycl_, detail_cycl_type_, cycl_ev_num_;
    hl::element detail_lamp_, detail_lamp_type_, lamp_ev_num_, prior_;
    hl::element detail_cont_, detail_cont_type_, cont_mode_, cont_loop_, cont_coeff_, cont_ev_num_, cgroup_num_,
        cont_val_source_, cont_ev_value_, cont_val_chan_;
    std::vector<hl::element> days_, limit_buttons_;
};

} // namespace kit::family46
