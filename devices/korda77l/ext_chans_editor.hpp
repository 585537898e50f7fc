#pragma once
// The page "Внешние каналы" of a signalling controller: the external channels in a list, the
// selected one with its interface, its slave on the RS-485 line or its IP device, and the slave's
// settings for КОРБАС and for Modbus, each usable as the lower-level protocol allows.

#include "korda77l/ext_channels.hpp"
#include "korda77l/list_page.hpp"

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

class ext_chans_editor : public signal_list_page<ext_channel, ext_channels, &signal_editable::ext_chans> {
public:
    ext_chans_editor(::device& dev, const hl::element& root);
    ~ext_chans_editor() override;

    // Every field counts, also of a disabled channel.
    bool is_modified() override;
    // The channel shown, over a copy of the model's so that what the page does not show stays.
    ext_channel read_item() const override;

protected:
    void show_fields(const ext_channel& c) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_ip_list();
    // The interface's own field, and the settings block of the lower-level protocol.
    void update_states();

    hl::element enabled_, arch_, itype_, ip_addr_, devnum_, bus_korbus_, kor_devpos_, kor_type_;
    hl::element bus_modbus_, mod_group_, mod_addr_, group_scan_;
};

} // namespace korda77l
