#pragma once
// The page "Расчетные каналы" of a КОРДА-42 configuration: the six calculated channels in a list,
// the selected one in a panel whose block follows its kind: a formula with its status and the
// share of formula memory it takes, or a piecewise-linear function of time started and stopped by
// discrete channels. A kind switch keeps what the panel holds; the model changes only when the
// channel is applied.

#include "editors/held_kinds.hpp"
#include "editors/list_editor.hpp"
#include "editors/task_fields.hpp"
#include "family42/calc_input.hpp"
#include "family42/pages/basechan_editor.hpp"
#include "family42/pages/input_page_host.hpp"
#include "family42/pages/scaled_input_editor.hpp"

#include <memory>
#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

// How the КОРДА-42 task fields read and name a channel and keep a point's time.
struct task_traits {
    static int channel_value(const hl::element& e);
    static std::wstring channel_name(int value);
    static timestamp::time time_of(const calc_task::point& p) { return p.time; }
    static void set_time(calc_task::point& p, const timestamp::time& t) { p.time = t; }
};

class calcs_editor : public list_editor {
public:
    calcs_editor(::device& dev, const hl::element& root);
    ~calcs_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // The panel shows the pasted channel; the model takes it when the channel is applied.
    void paste(const unit& u) override;

    // The panel as a channel of kind, numbered by the current key.
    calc_input read_calc(calc_type kind) const;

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
    void show_calc(const calc_input& c);
    // The status of the formula typed and the share of formula memory it takes.
    void update_formula_memory();
    void fill_task_channels(const hl::element& list);
    std::vector<hl::element> listened() const;

    ::device& dev_;
    device_model& model_;
    calc_type kind_;
    std::unique_ptr<input_page_host> host_;
    basechan_editor base_;
    scaled_input_editor scaled_;
    hl::element type_, init_, formula_, formula_state_, memory_state_, formula_set_, task_set_;
    // A channel the panel shows in place of the model's, until another is shown.
    std::unique_ptr<calc_input> pasted_;
    held_kinds held_;
    hl::element low_, high_, task_init_, task_low_, task_high_;
    task_fields<calc_task, task_traits> task_;
};

} // namespace kit::family42
