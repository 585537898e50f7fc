#pragma once
// The page "Расчетные каналы" of a КОРДА-53 configuration: the 24 calculated channels in a list,
// the selected one in a panel whose block follows its kind: a formula with its status and the
// share of formula memory it takes, a piecewise-linear function of time started and stopped by
// discrete channels, or a table over an evenly divided domain. A kind switch moves the common
// fields, the scale and the initial value over; the model changes only when the channel is applied.

#include "editors/held_kinds.hpp"
#include "editors/list_editor.hpp"
#include "editors/task_fields.hpp"
#include "editors/scaled_input_editor.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/pages/basechan_editor.hpp"

#include <memory>
#include <vector>

class device;

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

// How the КОРДА-53 task fields read and name a channel and keep a point's time.
struct task_traits {
    static int channel_value(const hl::element& e);
    static std::wstring channel_name(int value);
    static timestamp::time time_of(const calc_task::point& p);
    static void set_time(calc_task::point& p, const timestamp::time& t);
    // Points of the coded record hold their time in seconds.
    static bool coded_times() { return module_profile().calc_time_codes; }
};

class calcs_editor : public list_editor {
public:
    calcs_editor(::device& dev, const hl::element& root);
    ~calcs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The panel as a channel of the kind shown, numbered by the current key.
    calc_input read_input() const;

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
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    calc_input* model_calc(const hl::value& key) const;
    void show_input(const calc_input& c);
    calc_table read_table(bool with_hidden = false) const;
    void show_table(const calc_table& t);
    void show_table_rows(const calc_table& t);
    void update_formula_status();
    void update_states();
    void switch_kind();
    void fill_input_menu(const hl::element& list);
    void set_titles();
    std::vector<hl::element> listened() const;

    ::device& device_;
    family_device& dev_;
    tagged_enum<calc_type_definition> kind_;
    // The channel last shown: the panel is read onto it, so what the panel does not show (set
    // points of the other kinds, the parts of the kinds not current) is kept.
    calc_input shown_;
    held_kinds held_;
    basechan_editor base_;
    scaled_input_editor scaled_;
    task_fields<calc_task, task_traits> task_;
    hl::element type_, init_, formula_, formula_state_, memory_state_, formula_set_, task_set_, table_set_,
        table_points_, low_, high_, task_init_, task_low_, task_high_, table_points_cnt_, xmin_, xmax_, tbl_out_,
        tbl_out_val_, point_, value_x_, value_y_;
};

} // namespace kit::family53
