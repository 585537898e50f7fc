#pragma once
// The page "Внешние каналы": the module's external channels in a list, the selected one in a panel whose
// fields follow its kind (analog or discrete) and the protocol of its external device (КОРБАС or
// Modbus). Every channel keeps its Modbus settings whatever the protocol; the model changes only
// when the channel is left or the page is committed.

#include "editors/item_list_editor.hpp"
#include "family46/pages/page_host.hpp"
#include "model/extern_chan.hpp"

#include <vector>

namespace kit::family46 {

class family_device;

class extern_chans_editor : public item_list_editor<extern_chan> {
public:
    extern_chans_editor(family_device& dev, const hl::element& root);
    extern_chans_editor(std::unique_ptr<page_host> host, const hl::element& root);
    ~extern_chans_editor() override;

    void show_channel(const extern_chan& c);
    // The channel the panel shows, built afresh: fields of the other kind's block keep the
    // defaults of a new channel.
    extern_chan read_channel() const;
    extern_chan read_item() const override { return read_channel(); }
    // The external device of the shown channel is polled over Modbus.
    bool is_modbus() const;
    // A Modbus channel's set points are on the page whatever "Переопределять настройки" holds:
    // an edit of them counts though channels compare them only where the box is ticked.
    bool is_modified() override;

protected:
    unsigned item_count() const override;
    extern_chan& item(unsigned i) const override;
    void show_fields(const extern_chan& c) override;
    std::wstring caption(const extern_chan& c) const override { return c.full_name(); }
    void show_report() override;
    void fill_list() override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The analog and the discrete block each have their own delays and self-disconnection flag.
    struct delays {
        hl::element block, on, off, self;
    };

    // The device number shown, also one beyond the list's devices.
    int shown_devnum() const;
    // Whether the kind fields of the channel's protocol show a discrete channel.
    bool fields_discrete() const;
    void show_modbus(const modbus_chan* m);
    modbus_chan read_modbus() const;
    void fill_addr_space(bool dsc);
    void update_states();
    void set_titles();
    void attach_inputs();
    std::vector<hl::element> listened() const;

    std::unique_ptr<page_host> host_;
    model_host& dev_;
    // The function the shown channel stores, and the one its record carries and the page shows.
    tagged_enum<modbus_addr_space_definition> stored_space_, shown_space_;
    // The channel shown: what the page does not show for its kind is read back from it.
    extern_chan shown_;
    bool shown_discrete_ = false;
    // The user chose a function or another kind since.
    bool space_chosen_ = false;
    hl::element meas_, arch_, alarm_, devnum_;
    hl::element korbus_set_, kor_chan_number_, kor_chan_type_;
    hl::element modbus_set_, mod_chan_type_, mod_addr_space_, mod_addr_, mod_analog_params_, mod_data_type_,
        mod_byteorder_, mod_group_scan_;
    hl::element analog_set_, stat_, precision_, self_lim_, umin_, umax_, sc_lim_out_, m_, n_, limits_, zero_value_,
        speed_down_, speed_up_, hyster_, hyster_value_, mod_rescan_, square_;
    delays analog_delays_;
    std::vector<hl::element> lim_butt_, lim_;
    hl::element discrete_set_, inv_, output_, lim_type_, lim_str_, on_text_, off_text_, self_def_, self_def_form_,
        butt_, butt_cap_;
    delays discrete_delays_;
};

} // namespace kit::family46
