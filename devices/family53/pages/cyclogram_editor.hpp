#pragma once
// The page "Циклограмма": the cyclogram's three flags above the list of its 13 stages and the
// panel of one stage (timing, 12 jumps and 12 parameters, one parameter shown at a time).

#include "common/editor.hpp"
#include "editors/list_editor.hpp"
#include "editors/stage_grids.hpp"
#include "editors/unit_editor.hpp"
#include "family53/cyclogram.hpp"
#include "platform/dom/event_handler.hpp"

#include <memory>
#include <vector>

namespace ORDIK_MODULE_NS::family53 {

namespace hl = ::htmlayout;

class family_device;

class cyclogram_editor : public editor, protected hl::event_handler {
public:
    class stage_editor;

    cyclogram_editor(family_device& dev, const hl::element& root);
    ~cyclogram_editor() override;

    void* hwnd() override { return nullptr; }
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // Shows the stage under the stage shown; the model takes it when the page is applied.
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    void show_cyclogram(const cyclogram& c);
    // The model's cyclogram with the page's flags and the stage shown.
    cyclogram read_cyclogram() const;
    stage_editor& stages() const { return *stages_; }

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void update_states(bool enabled);

    family_device& dev_;
    std::unique_ptr<stage_editor> stages_;
    hl::element view_, expl2_, enabled_, control_, pause_, expl_, nav_;
};

// The stage list and the panel of the stage shown. The parameters not on screen wait in a
// working copy of the stage until the stage is read.
class cyclogram_editor::stage_editor : public list_editor {
public:
    using stage = cyclogram::stage;

    stage_editor(family_device& dev, const hl::element& root);
    ~stage_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    void show_stage(const stage& s);
    stage read_stage();
    // The stage index of the list's present item; -1 when it names none.
    int current_index() const;

protected:
    void show_report() override {}
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value&) override {}
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void show_map(const stage::points_map& m);
    void show_map_at(int i);
    void read_map(int i);
    void set_map_channel(int value);
    void mark_maps();
    void update_stage_menus(bool rebuild);
    void enable_fields(bool on);
    void enable_duration(bool on);
    void clear_map();
    void clear_stage();
    void set_titles();
    // The kind of channel a parameter's channel value names.
    action_kind kind_of(int value) const;
    std::vector<hl::element> listened() const;

    family_device& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element unit_enabled_, arch_, timed_, start_, durable_, length_, next_, jumps_, map_num_, map_chan_,
        map_func_, map_, param_clear_, stage_clear_, stage_list_, chan_list_;
    std::vector<hl::element> week_days_;
    stage working_;
    int shown_map_ = 0;
    int shown_chan_ = 0;
};

} // namespace ORDIK_MODULE_NS::family53
