#pragma once
// The page "Внешние каналы": the 128 channels taken from subordinate devices on the bus or from IP
// nodes, one in the detail panel. A channel is in use while it has a device number.

#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"

namespace kit::family53 {

namespace hl = ::htmlayout;

class extern_chan;
class family_device;

class extern_chans_editor : public list_editor {
public:
    extern_chans_editor(family_device& dev, const hl::element& root);
    ~extern_chans_editor() override;

    // A box or slave controller takes network parameters in place of external channels.
    bool has_content() const override;
    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // Shows the channel on the page; the model takes it when the page is applied.
    void paste(const unit& u) override;

    // The channel the page shows, built afresh.
    extern_chan read_chan() const;

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The channel index of a key; -1 for anything but an integer below 128.
    int index_of(const hl::value& key) const;
    int channel_count() const;
    void show_chan(const extern_chan& c);
    void update_states();
    void fill_devnum_options();
    void set_titles();

    family_device& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element devnum_, devpos_, name_, eu_, type_, inv_, arch_, alarm_, low_, high_;
};

} // namespace kit::family53
