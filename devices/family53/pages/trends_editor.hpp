#pragma once
// The page "Тренды" of a КОРДА-53 configuration: how many trends the controller keeps, and for
// each its name, unit, channel, sampling, duration, storing, kept value and limits, with the
// share of the trend memory all of them take.

#include "editors/trend_list_editor.hpp"
#include "family53/trends.hpp"

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class trends_editor : public trend_list_editor<trend, trend_list> {
public:
    trends_editor(family_device& dev, const hl::element& root);
    ~trends_editor() override;

    trend read_trend() const;
    void show_trend(const trend& t);
    trend read_item() const override { return read_trend(); }
    // A changed trend count counts as a change of the document until the page is shown afresh.
    bool is_modified() override { return count_changed_ || trend_list_editor::is_modified(); }
    void refresh() override
    {
        count_changed_ = false;
        trend_list_editor::refresh();
    }

protected:
    unsigned item_count() const override;
    trend& item(unsigned i) const override;
    void show_fields(const trend& t) override { show_trend(t); }
    hl::element record_field(const record& r) override;
    std::wstring caption(const trend& t) const override { return t.name(); }
    void show_report() override;
    void fill_list() override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_channels();
    void fill_lengths(tagged_enum<trend_length_definition> length);
    void update_states();
    void change_count();
    void copy_settings(int chan);
    void set_titles();

    family_device& dev_;
    bool count_changed_ = false;
    hl::element max_trends_, enabled_, eu_, period_, length_, store_, sample_, copy_settings_;
};

} // namespace kit::family53
