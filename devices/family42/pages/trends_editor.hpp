#pragma once
// The page "Тренды" of a КОРДА-42 configuration: how many trends the controller keeps, and for
// each its name, unit, channel, sampling period, length, recording and display limits, with the
// share of the trend memory all of them take.

#include "editors/trend_list_editor.hpp"
#include "family42/trends.hpp"

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

class trends_editor : public trend_list_editor<trend, trend_list> {
public:
    trends_editor(::device& dev, const hl::element& root);
    ~trends_editor() override;

    trend read_trend() const;
    void show_trend(const trend& t);
    trend read_item() const override { return read_trend(); }
    // A count chosen went into the device: the page reports it once.
    bool is_modified() override;
    void commit() override;

protected:
    unsigned item_count() const override;
    trend& item(unsigned i) const override;
    void show_fields(const trend& t) override { show_trend(t); }
    std::wstring caption(const trend& t) const override { return t.name(); }
    void show_report() override;
    void fill_list() override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_channels();
    void fill_lengths(trend_length length);
    void show_trend_values();
    void update_states();
    void change_count();
    void copy_settings(int chan);
    std::vector<hl::element> listened() const;

    ::device& device_;
    device_model& dev_;
    hl::element max_trends_, eu_, period_, length_, disp_low_, disp_high_, low_val_, high_val_, write_use_,
        copy_settings_;
    bool written_ = false; // a chosen count went into the device
};

} // namespace kit::family42
