#pragma once
// The formula dialog of a signalling controller: one bracket of inputs, network inputs and
// external channels, each term with its inversion mark. A discrete channel is a term as a whole,
// an analog one a term per set point; a term's code is its input number, or 24 + 4n + j for
// network input n (536 + 4n + j for external channel n) at set point j of LL, L, H, HH.

#include "editors/formula_dialog.hpp"
#include "family77/signal_triggers.hpp"

#include <string>

class device;

namespace kit::family77 {

class signal_editable;

class signal_formula_dialog : public formula_dialog {
public:
    // title: the output's name.
    signal_formula_dialog(platform::win::HWND parent, ::device& dev, const signal_formula& formula,
                          const std::wstring& title, const trigger_geometry& g = korda77l_triggers);

    // The edited formula: its type as handed, its terms from the dialog after "OK".
    const signal_formula& formula() const { return formula_; }

private:
    std::vector<std::wstring> do_brackets() const override { return {L"Формула"}; }
    bool do_inversion() const override { return true; }
    std::vector<std::wstring> do_groups() const override;
    std::vector<formula_item> do_group(unsigned group) const override;
    std::vector<formula_item> do_bracket(unsigned bracket) const override;
    void do_take(const std::vector<formula_terms>& brackets) override;

    // A network input (ext false) or an external channel is a term as a whole: a discrete one, or
    // any on a Modbus bus; none for a channel the bus cannot poll.
    bool whole(bool ext, unsigned n) const;
    bool offered(bool ext, unsigned n) const;
    // Its terms among the marks of use (16 the channel as a whole), inverted by the bits of neg.
    void add_items(std::vector<formula_item>& list, bool ext, unsigned n, unsigned use, unsigned neg) const;

    signal_editable& host_;
    const trigger_geometry& g_;
    signal_formula formula_;
};

} // namespace kit::family77
