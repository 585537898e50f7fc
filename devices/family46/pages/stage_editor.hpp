#pragma once
// The "Циклограмма" page: the 20 stages of the cyclogram, each with its duration, repetitions,
// next stage and up to 50 control points in a table whose rows are reordered by dragging.

#include "editors/item_list_editor.hpp"
#include "family46/pages/page_host.hpp"
#include "model/cyclogram.hpp"

#include <string>
#include <vector>

namespace kit::family46 {

class family_device;

class stage_editor : public item_list_editor<stage> {
public:
    stage_editor(family_device& dev, const hl::element& root);
    stage_editor(std::unique_ptr<page_host> host, const hl::element& root);
    ~stage_editor() override;

    stage read_stage() const;
    void show_stage(const stage& s);
    stage read_item() const override { return read_stage(); }
    // The rows of the points table in their present order.
    std::vector<hl::element> rows() const;

protected:
    unsigned item_count() const override;
    stage& item(unsigned i) const override;
    void show_fields(const stage& s) override { show_stage(s); }
    void renamed(const stage& s) override;
    void show_report() override;
    void fill_list() override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_next_stages(bool rebuild);
    // The caption of the command a point runs (1-based), as the command menu has it.
    std::wstring point_command_caption(unsigned number) const;
    void show_child_rows(int count);
    void update_states();
    void update_point_states();
    void clear_stage();
    void set_titles();
    std::vector<hl::element> listened() const;

    std::unique_ptr<page_host> host_;
    model_host& dev_;
    hl::element enabled_, arch_, infinite_, next_, step_count_, duration_, stage_clear_, point_cnt_, tbody_;
    hl::element out_list_, command_list_, event_type_list_;
    // The shown stage keeps the repetitions and duration its controller held while infinite.
    bool length_held_ = false;
};

} // namespace kit::family46
