#pragma once
// The dialog "Редактирование формулы выхода": the operands of an output condition's bracket
// formula, picked from the device's channels by kind and added by button, double click or
// drag and drop; a check mark inverts an operand, dragging it back removes it. The formula's
// kind is the page's; the dialog edits its terms only.

#include "formula/out_formula.hpp"
#include "platform/dom/element.hpp"
#include "platform/win/page_dialog.hpp"

#include <cstdint>
#include <string>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

class model_device;

class out_formula_editor : public hl::dialog {
public:
    out_formula_editor(platform::win::HWND parent, const model_device& dev, const out_formula& formula,
                       std::wstring title);

    // Runs the dialog; true when it ends with "OK", the edited terms then in formula().
    bool edit();
    const out_formula& formula() const { return formula_; }

protected:
    void do_init(hl::element root) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_mouse(hl::element he, hl::element target, unsigned cmd, hl::point pt, unsigned mouse_buttons,
                  unsigned keyboard_states) override;
    bool handle_mouse(hl::element he, hl::mouse_params& p) override;
    std::optional<std::string> do_load_data(hl::view& v, const std::string& url) override;
    bool do_attach_behavior(hl::view& v, hl::attach_request& r) override;

private:
    void fill_source();
    void fill_bracket();
    void read_bracket();
    void update_buttons();
    // The operands of a channel: its own state (bit 8), or one line per set point in mask.
    void add_channel_items(const hl::element& list, const std::wstring& name, int id, std::uint16_t mask,
                           std::uint16_t inverted);
    bool in_bracket(const std::wstring& value) const;

    const model_device& dev_;
    std::wstring title_;
    out_formula formula_;
    hl::element chan_sel_, chans_, br1_, clear_, add1_, del1_, active_only_;
};

} // namespace ORDIK_MODULE_NS
