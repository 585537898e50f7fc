#pragma once
// The page "Таймеры" of a КОРДА-53 configuration: the ten timers, each with its kind, the
// channel and set point whose switching starts it, and its duration.

#include "editors/item_list_editor.hpp"
#include "family53/timers.hpp"

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class timers_editor : public item_list_editor<timer> {
public:
    timers_editor(family_device& dev, const hl::element& root);
    ~timers_editor() override;

    timer read_timer() const;
    void show_timer(const timer& t);
    timer read_item() const override { return read_timer(); }

protected:
    unsigned item_count() const override;
    timer& item(unsigned i) const override;
    void show_fields(const timer& t) override { show_timer(t); }
    std::wstring caption(const timer& t) const override { return t.name(); }
    void show_report() override;
    void fill_list() override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void update_states();
    void set_titles();

    family_device& dev_;
    hl::element type_, chnum_, chlim_, len_val_, len_sc_, front_;
};

} // namespace kit::family53
