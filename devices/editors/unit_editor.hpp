#pragma once
// Binds one model unit to the detail panel of a page: the unit's name as the panel's caption,
// and the panel's "Активен" check box that enables or disables every other field of it.

#include "common/unit.hpp"
#include "platform/dom/event_handler.hpp"

namespace kit {

namespace hl = ::htmlayout;

class unit_editor : protected hl::event_handler {
public:
    // The check box's tooltip is the family's own text; none leaves it without one.
    static constexpr const wchar_t* default_title =
        L"Предназначен для включения или отключения канала. Если не "
        L"установлен, то все поля и флаги становятся неактивными";
    explicit unit_editor(const hl::element& root, const wchar_t* enabled_title = default_title);
    ~unit_editor() override;

    // Shows the panel with the unit's name as its caption; none hides the panel.
    void set_unit(const unit* u);
    const unit* get_unit() const { return unit_; }
    // Checks or clears the box and enables or disables the panel's fields; with mark, the
    // list entry of the item shows it as enabled or not, and so does the caption of its group
    // while the group holds an enabled entry.
    void set_enabled(bool enabled, bool mark);
    // The same for a page whose list entries always follow the box.
    void set_enabled(bool enabled) { set_enabled(enabled, true); }
    // A locked box cannot be changed by the user; the fields follow it as before.
    void set_locked(bool locked);
    // A unit is shown and its box is checked.
    bool is_enabled() const;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const unit* unit_ = nullptr;
    hl::element nav_, panel_, block_, caption_, enabled_;
};

} // namespace kit
