#pragma once
// The КОРДА-42 form of the formula dialog: two brackets kept in step while "Синхронно" is on,
// operands of the inputs and calculated channels at their low and high set points, of the
// discrete outputs and of the network parameters.

#include "editors/formula_dialog.hpp"
#include "family42/out_logic.hpp"

#include <string>

namespace kit::family42 {

class device_model;
class output;

class out_formula_editor : public formula_dialog {
public:
    // `out` is the output whose slot is edited: its name titles the dialog, its type decides
    // which set points count as configured.
    out_formula_editor(platform::win::HWND parent, const device_model& dev, const out_formula& formula,
                       const output& out);

    // The edited formula: its type as handed, its brackets from the dialog after "OK".
    const out_formula& formula() const { return formula_; }

private:
    std::vector<std::wstring> do_brackets() const override;
    bool do_inversion() const override { return false; }
    std::vector<std::wstring> do_groups() const override;
    std::vector<formula_item> do_group(unsigned group) const override;
    std::vector<formula_item> do_bracket(unsigned bracket) const override;
    void do_take(const std::vector<formula_terms>& brackets) override;

    // The options of channel `code` for the bits of mask (low, high set point or the channel itself).
    void add_items(std::vector<formula_item>& list, const std::wstring& name, int code, unsigned mask) const;

    const device_model& dev_;
    out_formula formula_;
    bool blocking_; // a "Блокировочный" output counts only the blocking set points LL and HH
};

} // namespace kit::family42
