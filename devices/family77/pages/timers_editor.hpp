#pragma once
// The page "Таймеры": the ten timers in a list, the selected one in a detail panel with the
// channel and event that start it and its duration.

#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"
#include "family77/timers.hpp"

#include <string>

class device;

namespace kit::family77 {

namespace hl = ::htmlayout;

// Where the devices holding the timers differ.
struct timers_page_profile {
    timer_list& (*timers)(::device& dev);
    // The channels that can start a timer, appended to the popup of the channel list; the value
    // of an option is the channel's id.
    void (*fill_channels)(const hl::element& popup, const ::device& dev);
    // The name of a channel id that the list does not offer.
    std::wstring (*channel_name)(unsigned id);
    // A cabinet-mounted controller has no forced display.
    bool (*is_box)(const ::device& dev);
};

class timers_editor : public list_editor {
public:
    timers_editor(::device& dev, const hl::element& root, const timers_page_profile& profile);
    ~timers_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // The panel shows the pasted timer; the model takes it when the timer is applied.
    void paste(const unit& u) override;

    // The timer the panel shows, with number -1.
    timer read_timer() const;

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
    // The index of a key naming a timer; -1 otherwise.
    static int index_of(const hl::value& key);
    void fill_channels();
    void show_timer(const timer& t);
    // The set point list only for an analog channel; the duration put right to its scale.
    void update_states();

    ::device& dev_;
    const timers_page_profile& profile_;
    unit_editor unit_;
    hl::element force_display_, type_, chnum_, chlim_, len_val_, len_sc_, front_;
};

} // namespace kit::family77
