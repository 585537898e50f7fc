#pragma once
// The page "Расчетные каналы": the 16 calculated channels in a list, the selected one in a panel
// whose blocks follow the channel's kind (formula, table, hand input or time task). A kind
// switch keeps what was typed under the kind left; the model changes only when the channel is
// left or the page is committed.

#include "editors/basechan_editor.hpp"
#include "editors/list_editor.hpp"
#include "editors/scaled_input_editor.hpp"
#include "editors/task_fields.hpp"
#include "model/calc_input.hpp"

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;

// How the task fields read and name a channel and keep a point's time.
struct task_traits {
    static int channel_value(const hl::element& e);
    static std::wstring channel_name(int value);
    static timestamp::time time_of(const calc_task::point& p) { return p.time; }
    static void set_time(calc_task::point& p, const timestamp::time& t) { p.time = t; }
};

class calcs_editor : public list_editor {
public:
    calcs_editor(family_device& dev, const hl::element& root);
    ~calcs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    void show_input(const calc_input& c);
    // The channel the page shows, built as one of kind k.
    calc_input read_input(calc_type k) const;
    calc_type shown_kind() const { return shown_; }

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
    bool on_mouse(hl::element he, hl::element target, unsigned cmd, hl::point pt, unsigned buttons,
                  unsigned keys) override;

private:
    calc_input* model_calc(const hl::value& key) const;
    void update_states();
    void update_formula_memory();
    calc_table get_table(bool with_hidden = false) const;
    void show_table(const calc_table& t);
    void show_table_rows(const calc_table& t);
    calc_const read_params(bool with_hidden = false) const;
    void show_params(const calc_const& c);
    void show_const_rows(const calc_const& c);
    void fill_functions();
    void fill_input_menu(const hl::element& list);
    void switch_kind();
    void show_description();
    // The help link: the topic of the function chosen, from the help file beside the program.
    void show_function_help() const;
    void set_titles();
    std::vector<hl::element> listened() const;

    family_device& dev_;
    hl::element root_;
    calc_type shown_;
    calc_input working_;
    basechan_editor base_;
    scaled_input_editor scaled_;
    hl::element type_, formula_set_, table_set_, const_set_, task_set_;
    hl::element init_, formula_, formula_state_, memory_state_, low_, high_, sc_out_, delay_on_, delay_off_, self_,
        precision_, hyster_, hyster_value_, formula_nav_, help_ref_, fml_legend_, fml_descr_;
    hl::element xmin_, xmax_, tbl_out_, tbl_out_val_, table_points_cnt_, table_points_;
    hl::element cxmin_, cxmax_, const_precision_, const_init_, const_step_, is_const_points_, const_points_cnt_,
        const_tbl_;
    hl::element task_low_, task_high_, task_init_;
    task_fields<calc_task, task_traits> task_;
};

} // namespace kit::family46
