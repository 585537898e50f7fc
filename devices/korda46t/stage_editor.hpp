#pragma once
// The "Циклограмма" page: the 20 stages of the cyclogram, each with its duration, repetitions,
// next stage and up to 50 control points in a table whose rows are reordered by dragging.

#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"
#include "model/cyclogram.hpp"

#include <vector>

namespace ORDIK_MODULE_NS {

class korda46t;

class stage_editor : public list_editor {
public:
    stage_editor(korda46t& dev, const hl::element& root);
    ~stage_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    stage read_stage() const;
    void show_stage(const stage& s);
    // The rows of the points table in their present order.
    std::vector<hl::element> rows() const;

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
    static int number_of(const hl::value& key);
    std::wstring caption(const stage& s) const;
    void fill_next_stages(bool rebuild);
    void show_child_rows(int count);
    void update_states();
    void update_point_states();
    void clear_stage();
    void set_titles();
    std::vector<hl::element> listened() const;

    korda46t& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element enabled_, arch_, infinite_, next_, step_count_, duration_, stage_clear_, point_cnt_, tbody_;
    hl::element out_list_, command_list_, event_type_list_;
};

} // namespace ORDIK_MODULE_NS
