#pragma once
// The КОРДА-46 form of the formula dialog: one bracket whose operands carry an inversion mark,
// the channels offered by the device's channel layout. The formula's kind is the page's; the
// dialog edits its terms only.

#include "editors/formula_dialog.hpp"
#include "model/out_formula.hpp"

#include <cstdint>
#include <string>

namespace kit {

class model_device;

class out_formula_editor : public formula_dialog {
public:
    out_formula_editor(platform::win::HWND parent, const model_device& dev, const out_formula& formula,
                       std::wstring title);

    const out_formula& formula() const { return formula_; }

private:
    std::vector<std::wstring> do_brackets() const override;
    bool do_inversion() const override { return true; }
    std::vector<std::wstring> do_groups() const override;
    std::vector<formula_item> do_group(unsigned group) const override;
    std::vector<formula_item> do_bracket(unsigned bracket) const override;
    void do_take(const std::vector<formula_terms>& brackets) override;

    // The operands of a channel: its own state (bit 8), or one line per set point in mask.
    void add_channel_items(std::vector<formula_item>& list, const std::wstring& name, int id, std::uint16_t mask,
                           std::uint16_t inverted) const;

    const model_device& dev_;
    out_formula formula_;
};

} // namespace kit
