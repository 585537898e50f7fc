#pragma once
// The "Общие" page: the general settings of the configuration and four actions on the
// connected controller.

#include "common/editor.hpp"
#include "model/general.hpp"
#include "platform/dom/event_handler.hpp"

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

class korda46t;

class general_editor : public editor, protected hl::event_handler {
public:
    general_editor(korda46t& dev, const hl::element& root);
    ~general_editor() override;

    void* hwnd() override { return nullptr; }
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    // The device's settings with what the page shows.
    general read() const;
    void show(const general& g);

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_chan_selects();
    void set_titles();
    void set_modification(const hl::element& clicked);
    void clear_archive(const hl::element& clicked);
    void clear_accounting(const hl::element& clicked);
    void clear_trends(const hl::element& clicked);

    korda46t& dev_;
    hl::element panel_, view_;
    hl::element shift_begin_, shift_duration_, light_level_, light_delay_, ack_chan_, sound_chan_;
    hl::element time_wrap_, stat_recalc_, regulator_setup_, key_sound_off_;
    hl::element set_contr_modif_, clear_archive_, clear_calc_, clear_trend_;
};

} // namespace ORDIK_MODULE_NS
