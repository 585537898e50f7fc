#pragma once
// The page "Циклограмма" of a КОРДА-42 configuration: whether the cyclogram runs and archives,
// above the list of its five stages and the panel of one stage (duration in steps, four jumps and
// five parameters, one parameter shown at a time, each with four points).

#include "editors/cyclogram_page.hpp"
#include "editors/item_list_editor.hpp"
#include "editors/stage_grids.hpp"
#include "editors/unit_editor.hpp"
#include "family42/cyclogram.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

class stage_editor;

class cyclogram_editor : public cyclogram_page<cyclogram, stage_editor> {
public:
    using stage_editor = family42::stage_editor;

    cyclogram_editor(::device& dev, const hl::element& root);

protected:
    void do_show_flags(const cyclogram& c) override;
    void do_read_flags(cyclogram& c) const override;
    void do_enable_flags(bool enabled) override;
    bool do_allowed() const override;

private:
    hl::element arch_;
    hl::element pause_; // where the stages are plain
    const device_model& dev_;
};

// The stage list and the panel of the stage shown. The parameters not on screen wait in a
// working copy of the stage until the stage is read.
class stage_editor : public item_list_editor<cyclogram::stage> {
public:
    using stage = cyclogram::stage;
    using points_map = stage::points_map;

    stage_editor(device_model& dev, const hl::element& root);
    ~stage_editor() override;

    void show_stage(const stage& s);
    stage read_stage() const;
    stage read_item() const override { return read_stage(); }
    // The stage index of the list's present item; -1 when it names none.
    int current_index() const { return index_of(current_key()); }
    // The kind of channel a parameter's channel value (channel number + 1) names.
    action_kind kind_of(int value) const;

protected:
    unsigned item_count() const override { return cyclogram::MAX_STAGES; }
    stage& item(unsigned i) const override;
    void show_fields(const stage& s) override { show_stage(s); }
    void show_report() override {}
    void fill_list() override;
    void update_item_option(const hl::value&) override {}
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    std::wstring global_name(int value) const;
    bool is_loop(int value) const;
    // Whether channel `value`'s map takes a function and a target, as its mode and loop have it.
    std::pair<bool, bool> loop_fields(int value) const;
    void show_map(const points_map& m);
    void store_map(int i) const;
    void select_map(int i);
    void update_channel(int value);
    void update_points(int value);
    void update_duration();
    void mark_maps();
    void fill_stage_lists(bool rebuild);
    void reset_stage();
    void reset_map();
    std::vector<hl::element> point_rows() const;
    std::vector<hl::element> listened() const;

    device_model& dev_;
    // The maps drive channels alone: no loop fields on the page.
    bool plain_;
    hl::element unit_enabled_, durable_, step_count_, step_len_, next_, jumps_, map_num_, map_chan_, map_func_,
        map_mode_, map_set_target_, map_target_, map_target_value_, map_, stage_clear_, param_clear_, stage_list_,
        chan_list_;
    // The stage shown, its parameters not on screen among them.
    mutable stage working_;
    int shown_map_ = 0;
    int shown_chan_ = 0;
};

} // namespace kit::family42
