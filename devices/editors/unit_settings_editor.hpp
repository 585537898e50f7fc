#pragma once
// A page of one settings unit of the device (general settings, network settings): filled from
// the device on refresh, written back on commit, its report in place of the panel when
// read-only; a pasted unit reaches the device on the next commit.

#include "common/editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/unit_page.hpp"
#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit {

namespace hl = ::htmlayout;

template <class Unit>
class unit_settings_editor : public editor, protected hl::event_handler {
public:
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return !(read() == stored()); }
    void refresh() override
    {
        if (!show_panel_or_view(panel_, view_, is_readonly())) {
            show_unit_report(view_, device(), stored());
            return;
        }
        fill();
        show(stored());
    }
    void commit() override { store(read()); }
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override { return std::make_unique<Unit>(read()); }
    bool can_paste(const unit& u) override { return dynamic_cast<const Unit*>(&u) != nullptr; }
    void paste(const unit& u) override
    {
        if (const auto* settings = dynamic_cast<const Unit*>(&u))
            show(*settings);
    }

    // The device's settings with what the page shows.
    virtual Unit read() const = 0;
    virtual void show(const Unit& settings) = 0;

protected:
    explicit unit_settings_editor(const hl::element& root)
        : event_handler(hl::HANDLE_BEHAVIOR_EVENT), panel_(root.find_first(".editor")), view_(root.find_first(".view"))
    {}

    virtual const ::device& device() const = 0;
    virtual const Unit& stored() const = 0;
    virtual void store(const Unit& settings) = 0;
    // Refills the page's choice lists from the device before it is shown.
    virtual void fill() {}

    hl::element panel_, view_;
};

} // namespace kit
