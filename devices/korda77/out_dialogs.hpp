#pragma once
// The КОРДА-77 forms of the algorithm and formula dialogs: the operands are the inputs, the
// outputs W, the timers, the network parameters and the algorithm's blocks; the set points are
// the lower and upper ones, one at a time.

#include "channel.hpp"
#include "family42/pages/out_algo_editor.hpp"
#include "editors/formula_dialog.hpp"
#include "out_logic.hpp"

#include <string>

namespace korda77 {

class korda77;
class output;

class out_algo_editor : public kit::family42::channel_algo_dialog<channel> {
public:
    out_algo_editor(platform::win::HWND parent, const korda77& dev, const out_algo& algo, const std::wstring& name);

    // The edited algorithm: its blocks from the dialog after "OK".
    const out_algo& algo() const { return algo_; }

private:
    std::vector<kit::algo_row> do_rows() const override;
    void do_fill_operands(const htmlayout::element& menu) const override;
    void do_take(const std::vector<kit::algo_row>& rows) override;

    const korda77& dev_;
    out_algo algo_;
};

class out_formula_editor : public kit::formula_dialog {
public:
    out_formula_editor(platform::win::HWND parent, const korda77& dev, const out_formula& formula, const output& out);

    // The edited formula: its type as handed, its groups from the dialog after "OK".
    const out_formula& formula() const { return formula_; }

private:
    std::vector<std::wstring> do_brackets() const override;
    bool do_inversion() const override { return false; }
    std::vector<std::wstring> do_groups() const override;
    std::vector<kit::formula_item> do_group(unsigned group) const override;
    std::vector<kit::formula_item> do_bracket(unsigned bracket) const override;
    void do_take(const std::vector<kit::formula_terms>& brackets) override;

    // The options of the channel of id for the bits of mask: its set points, or itself.
    void add_items(std::vector<kit::formula_item>& list, const std::wstring& name, int id, unsigned mask) const;
    // By group: 0 inputs, 1 outputs W, 2 network parameters, 3 timers; with the slot bytes of a
    // group, only what they hold.
    std::vector<kit::formula_item> items(unsigned group, const std::vector<std::uint8_t>* held) const;

    const korda77& dev_;
    out_formula formula_;
};

} // namespace korda77
