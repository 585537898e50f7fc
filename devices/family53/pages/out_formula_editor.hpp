#pragma once
// The КОРДА-53 form of the formula dialog: two brackets kept in step while "Синхронно" is on,
// operands of the inputs, calculated and external channels, discrete outputs and timers.

#include "editors/formula_dialog.hpp"
#include "family53/out_formula.hpp"

#include <string>

namespace kit::family53 {

class family_device;

class out_formula_editor : public formula_dialog {
public:
    out_formula_editor(platform::win::HWND parent, const family_device& dev, const out_formula& formula,
                       std::wstring title);

    // The edited formula: its kind as handed, its brackets from the dialog after "OK".
    const out_formula& formula() const { return formula_; }

protected:
    void do_init(hl::element root) override;

private:
    std::vector<std::wstring> do_brackets() const override;
    bool do_inversion() const override { return false; }
    std::vector<std::wstring> do_groups() const override;
    std::vector<formula_item> do_group(unsigned group) const override;
    std::vector<formula_item> do_bracket(unsigned bracket) const override;
    void do_take(const std::vector<formula_terms>& brackets) override;

    // The options of channel code for the items in mask (bits 0-3 set points, bit 4 its state).
    void add_items(std::vector<formula_item>& list, int code, unsigned mask) const;
    // The items a channel offers: its state alone for the channels that have no set points.
    unsigned mask_of(int code) const;

    const family_device& dev_;
    out_formula formula_;
};

} // namespace kit::family53
