#pragma once
// The formula dialog of a signalling controller: the brackets of its geometry (one with an
// inversion mark per term, or two without), each holding inputs and the channels of the kinds of
// network operand the device offers. A channel without set points is a term as a whole, one with
// them a term per set point; a term's code is its input number, or 24 + 4n + j for the channel of
// formula entry n at set point j of LL, L, H, HH (entry 128 + n for external channel n where they
// have entries of their own).

#include "editors/formula_dialog.hpp"
#include "family77/pages/trigger_operands.hpp"
#include "family77/signal_triggers.hpp"

#include <string>

class device;

namespace kit::family77 {

class signal_formula_dialog : public formula_dialog {
public:
    // title: the output's name; any formula of the geometry g.
    signal_formula_dialog(platform::win::HWND parent, trigger_operands operands, const formula_core& formula,
                          const std::wstring& title, const trigger_geometry& g);

    // The edited formula: its type as handed, its terms from the dialog after "OK".
    signal_formula formula() const { return result<signal_formula>(); }
    // The same as a formula of the kind that was handed.
    template <class Formula>
    Formula result() const
    {
        Formula f(g_);
        static_cast<formula_core&>(f) = formula_;
        return f;
    }

private:
    std::vector<std::wstring> do_brackets() const override;
    bool do_inversion() const override { return g_.negation; }
    std::vector<std::wstring> do_groups() const override;
    std::vector<formula_item> do_group(unsigned group) const override;
    std::vector<formula_item> do_bracket(unsigned bracket) const override;
    void do_take(const std::vector<formula_terms>& brackets) override;
    void do_init(hl::element root) override;

    // Whether group g's channels have entries after the network parameters' own.
    bool apart(const trigger_chan_group& g) const;
    // The formula entry of channel n of group g, among the network ones.
    unsigned slot_of(const trigger_chan_group& g, unsigned n) const { return (apart(g) ? g_.nets : 0) + n; }
    // Channel n of group g, its terms of the kind the formula entry c holds where it holds any;
    // beyond the channels in use, one named by its number.
    trigger_chan chan_of(const trigger_chan_group& g, unsigned n, const formula_core::chan& c) const;
    // The terms of channel n (c) of group g among the marks of use (16 the channel as a whole),
    // inverted by the bits of neg.
    void add_items(std::vector<formula_item>& list, const trigger_chan_group& g, unsigned n, const trigger_chan& c,
                   unsigned use, unsigned neg) const;

    trigger_operands ops_;
    const trigger_geometry& g_;
    formula_core formula_;
};

} // namespace kit::family77
