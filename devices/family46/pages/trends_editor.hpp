#pragma once
// The "Тренды" page: the trends in use, each with its channel, sampling, duration, kept value
// and limits, and the share of the controller's trend memory they take together.

#include "editors/trend_list_editor.hpp"
#include "model/trends.hpp"

namespace kit::family46 {

class family_device;

class trends_editor : public trend_list_editor<trend, trend_list> {
public:
    trends_editor(family_device& dev, const hl::element& root);
    ~trends_editor() override;

    trend read_trend() const;
    void show_trend(const trend& t);
    trend read_item() const override { return read_trend(); }

protected:
    unsigned item_count() const override;
    trend& item(unsigned i) const override;
    void show_fields(const trend& t) override { show_trend(t); }
    void show_report() override;
    void fill_list() override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_channels();
    void fill_lengths(tagged_enum<trend_length_definition> length);
    void update_mem_usage();
    bool is_dsc_channel(int c) const;
    void copy_channel_settings(int c);
    void set_titles();

    family_device& dev_;
    hl::element enabled_, period_, length_, sample_, copy_settings_;
};

} // namespace kit::family46
