#pragma once
// The page "Интерфейсные группы": the groups of the controller's screens (trend, bar-graph and
// signalling groups) under three headers of the list, each header with the count of groups in use.
// A group's elements are a table of selectors whose rows the group's mode makes available.

#include "editors/list_editor.hpp"

#include <array>
#include <memory>
#include <string>

class device;

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class iface_groups;
class trend_group;
class bar_group;
class analog_group;
class value_group;

// The list value of a group (index 0-15) or, for index -1, of the header of its kind (2, 3, 4).
int iface_item_value(int kind, int index);

class ifaces_editor : public list_editor {
public:
    ifaces_editor(::device& dev, const hl::element& root);
    ~ifaces_editor() override;

    // The front display of a box controller has no groups.
    bool has_content() const override;
    bool is_modified() override;
    // What the page wrote at once is the model's from here on, with everything else.
    void commit() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // The unit replaces its group or list in the model at once.
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    // The model's groups with the count of the value's kind and its group as the page shows them.
    iface_groups read_groups(int value) const;
    void show_groups(const iface_groups& g, int value);

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value&) override {}
    hl::value record_key(const record&) override { return {}; }
    hl::element record_field(const record&) override { return {}; }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The value of the key when it names an item of the list, else -1.
    int value_of(const hl::value& key) const;
    hl::element header(int kind) const;
    hl::element count_field(int kind) const;
    // Moves the list's selection to value: the shown item is applied first.
    void select_value(int value);

    // The tooltip of the element table, where the module gives it one.
    void set_table_title(const wchar_t* text);
    // Builds the element table from html unless it already holds it: its cells, and a focused
    // one among them, stay when the page is shown again.
    void set_table(const std::string& html);
    void show_trend_group(const trend_group& g);
    void show_bar_group(const bar_group& g);
    void show_analog_group(const analog_group& g);
    trend_group read_trend_group() const;
    bar_group read_bar_group() const;
    analog_group read_analog_group() const;
    void show_value_group(const value_group& g);
    // A group whose cells stand column by column in a table of row_count rows.
    template <class Group>
    void show_columns(const Group& g, unsigned row_count, unsigned col_count);
    template <class Group>
    void read_columns(Group& g, unsigned row_count, unsigned col_count) const;
    value_group read_value_group() const;
    void fill_value_menu();
    void fill_trend_menu();
    void fill_bar_menu();
    void fill_analog_menu();
    // Which rows and cells of the element table are available.
    // As held: the trend group's period is shown as the group holds it.
    void update_states(bool as_held = false);
    // The display period is never shorter than the sampling of the group's trends.
    void show_group_period();
    // Focuses the element cell a validation cause names: row n, or cell n of a signalling group.
    void focus_row(int kind, int n);
    void set_titles();

    ::device& dev_;
    family_device& fam_;
    // The orientation of trend and bar-graph groups, and the slider captions that follow it.
    hl::element orientation_, orient_, tr_dir1_, tr_dir2_;
    // Bar-graph groups carry the horizontal flag as well as trend groups.
    bool bars_horz_ = false;
    hl::element root_, editor_, trend_mode_data_, trend_mode_, bar_orientation_data_, bar_orient_, analog_mode_data_,
        analog_mode_, placement_, off_, sc_, period_, period_buddy_, data_, menu_;
    std::array<hl::element, 4> counts_;
    std::string table_html_;
    // A count or a paste changed the model since the page last said it was modified.
    bool written_ = false;
    // The groups a lowered count took, given back when the count is raised again: the device
    // holds none of them meanwhile, as the document saves none.
    struct past_groups;
    std::unique_ptr<past_groups> past_;
};

} // namespace kit::family53
