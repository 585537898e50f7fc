#pragma once
// The page "Циклограмма" of the families: the cyclogram's flags ("settings", "enabled" first)
// above the list of its stages and the panel of one stage. The stages are a list editor of the
// family (Stages: current_index, show_stage, read_stage) that the page answers copy, paste and
// navigation with; the family names its other flags.

#include "common/device.hpp"
#include "common/editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "platform/dom/event_handler.hpp"
#include "widgets/number_field.hpp"

#include <memory>
#include <string>

namespace kit {

namespace hl = ::htmlayout;

template <class Cyclogram, class Stages>
class cyclogram_page : public editor, protected hl::event_handler {
public:
    ~cyclogram_page() override { enabled_.detach_event_handler(this); }

    void* hwnd() override { return nullptr; }
    bool is_modified() override { return do_differs(read_cyclogram(), model_); }
    void refresh() override
    {
        if (is_readonly()) {
            expl2_.set_style_attribute("display", L"none");
            view_.set_style_attribute("display", L"block");
            show_unit_report(view_, device_, model_);
            return;
        }
        expl2_.set_style_attribute("display", L"block");
        view_.set_style_attribute("display", L"none");
        show_cyclogram(model_);
    }
    void commit() override { model_ = read_cyclogram(); }
    bool can_copy() override { return stages_->can_copy(); }
    std::unique_ptr<unit> copy() override { return stages_->copy(); }
    bool can_paste(const unit& u) override { return stages_->can_paste(u); }
    // Shows the stage under the stage shown; the model takes it when the page is applied.
    void paste(const unit& u) override { stages_->paste(u); }
    bool navigate(const unit::validator::record& r) override { return stages_->navigate(r); }

    void show_cyclogram(const Cyclogram& c)
    {
        set_checked(enabled_, c.is_enabled());
        do_show_flags(c);
        for (unsigned i = 0; i < c.size(); ++i)
            if (hl::element option = nav_.find_first("option[value='" + std::to_string(i) + "']"))
                option.set_attribute("active", c[i].is_enabled() ? L"" : nullptr);
        if (const int i = stages_->current_index(); i >= 0)
            stages_->show_stage(c[unsigned(i)]);
        update_states(c.is_enabled());
    }
    // The model's cyclogram with the page's flags and the stage shown.
    Cyclogram read_cyclogram() const
    {
        Cyclogram c = model_;
        c.set_enabled(is_checked(enabled_));
        do_read_flags(c);
        if (const int i = stages_->current_index(); i >= 0) {
            auto s = stages_->read_stage();
            s.set_num(unsigned(i));
            c[unsigned(i)] = s;
        }
        return c;
    }
    Stages& stages() const { return *stages_; }

protected:
    cyclogram_page(const ::device& dev, Cyclogram& model, std::unique_ptr<Stages> stages, const hl::element& root)
        : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
          device_(dev),
          model_(model),
          stages_(std::move(stages)),
          view_(root.find_first(".view")),
          expl2_(root.find_first(".expl2")),
          enabled_(flag(root, "enabled")),
          expl_(root.find_first(".expl")),
          nav_(expl_.find_first(".nav"))
    {
        enabled_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }

    const hl::element& enabled_flag() const { return enabled_; }
    static hl::element flag(const hl::element& root, const std::string& name)
    {
        return root.find_first("[name='settings'] [name='" + name + "']");
    }

    // The family's flags beside "enabled": shown, read, and enabled while the cyclogram is.
    virtual void do_show_flags(const Cyclogram& c) = 0;
    virtual void do_read_flags(Cyclogram& c) const = 0;
    virtual void do_enable_flags(bool enabled) = 0;
    // A click on one of the family's flags that changes what is enabled.
    virtual bool do_is_state_flag(const hl::element&) const { return false; }
    virtual bool do_differs(const Cyclogram& shown, const Cyclogram& model) const { return !(shown == model); }
    // The controller's firmware lets the cyclogram be switched on.
    virtual bool do_allowed() const { return true; }

    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != hl::BUTTON_CLICK || !(target == enabled_ || do_is_state_flag(target)))
            return false;
        update_states(is_checked(enabled_));
        return true;
    }

private:
    void update_states(bool enabled)
    {
        // Without the firmware's leave the cyclogram stays off: its switch and all below it.
        const bool allowed = do_allowed();
        enable(enabled_, allowed);
        enabled = enabled && allowed;
        do_enable_flags(enabled);
        enable(expl_, enabled);
    }

    const ::device& device_;
    Cyclogram& model_;
    std::unique_ptr<Stages> stages_;
    hl::element view_, expl2_, enabled_, expl_, nav_;
};

} // namespace kit
