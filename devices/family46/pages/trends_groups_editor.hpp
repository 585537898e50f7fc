#pragma once
// The "Группы трендов" page: how many groups the display shows, and for each its name, vertical
// shift and scale, display period and the trends it shows with their colours.

#include "editors/list_editor.hpp"
#include "family46/pages/color_options.hpp"
#include "model/trend_groups.hpp"

#include <array>
#include <optional>

namespace kit::family46 {

class family_device;

class trends_groups_editor : public list_editor {
public:
    trends_groups_editor(family_device& dev, const hl::element& root);
    ~trends_groups_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    trend_group read_group() const;
    void show_group(const trend_group& g);
    // The field of the list that holds the count of groups in use.
    hl::element count_field() const { return count_; }

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value&) override {}
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    int index_of(const hl::value& key) const;
    // The group the panel's fields belong to: the key's, or while the list's parent item is
    // selected the group the panel still shows; -1 when none.
    int edited(const hl::value& key) const;
    void update_period();
    void fill_trend_options();
    void fill_trend_colors();
    void refresh_if_shown();

    family_device& dev_;
    // The group the panel shows; -1 while it is hidden.
    int shown_ = -1;
    // The groups a lowered count took, given back when the count is raised again: the device
    // holds none of them meanwhile, as the document saves none.
    std::array<std::optional<trend_group>, trend_groups::MAX_GROUPS> past_count_;
    hl::element root_, editor_, caption_, hint_, placement_, off_, sc_, period_, period_buddy_, data_, count_,
        trend_menu_, color_menu_;
};

} // namespace kit::family46
