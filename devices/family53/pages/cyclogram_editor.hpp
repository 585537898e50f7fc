#pragma once
// The page "Циклограмма": the cyclogram's three flags above the list of its 13 stages and the
// panel of one stage (timing, 12 jumps and 12 parameters, one parameter shown at a time).

#include "editors/cyclogram_page.hpp"
#include "editors/list_editor.hpp"
#include "editors/stage_grids.hpp"
#include "editors/unit_editor.hpp"
#include "family53/cyclogram.hpp"

#include <memory>
#include <vector>

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class stage_editor;

class cyclogram_editor : public cyclogram_page<cyclogram, stage_editor> {
public:
    using stage_editor = family53::stage_editor;

    cyclogram_editor(family_device& dev, const hl::element& root);
    ~cyclogram_editor() override;

protected:
    void do_show_flags(const cyclogram& c) override;
    void do_read_flags(cyclogram& c) const override;
    void do_enable_flags(bool enabled) override;
    bool do_is_state_flag(const hl::element& e) const override { return e == control_; }
    // The flags and the stages; the rest of the record is not the page's.
    bool do_differs(const cyclogram& shown, const cyclogram& model) const override;

private:
    const family_device& dev_;
    hl::element control_, pause_;
};

// The stage list and the panel of the stage shown. The parameters not on screen wait in a
// working copy of the stage until the stage is read.
class stage_editor : public list_editor {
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
    // The regulator's mode, target box and function of the parameter by the channel, its kind and
    // the mode chosen, with the target in the units of the regulator's channel.
    void update_map_fields(int value);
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
    hl::element unit_enabled_, arch_, timed_, start_, durable_, length_, next_, jumps_, map_num_, map_chan_, map_func_,
        map_, param_clear_, stage_clear_, stage_list_, chan_list_;
    // The regulator's mode and target of a parameter, on layouts whose maps carry them.
    hl::element map_mode_, map_set_target_, map_target_, map_target_value_;
    std::vector<hl::element> week_days_;
    stage working_;
    int shown_map_ = 0;
    int shown_chan_ = 0;
};

} // namespace kit::family53
