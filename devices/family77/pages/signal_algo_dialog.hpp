#pragma once
// The algorithm dialog of a signalling controller: the operands are the discrete inputs, the
// network inputs, the external channels and the blocks' results, each valued by its controller
// code; an analog network input, or an analog external channel on a КОРБАС bus, takes any of the
// set points LL, L, H and HH.

#include "editors/algo_dialog.hpp"
#include "family77/signal_triggers.hpp"

#include <string>

class device;

namespace kit::family77 {

class signal_editable;

class signal_algo_dialog : public algo_dialog {
public:
    // title: the output's name.
    signal_algo_dialog(platform::win::HWND parent, ::device& dev, const signal_algo& algo, const std::wstring& title,
                       const trigger_geometry& g = korda77l_triggers);

    // The edited algorithm: its blocks from the dialog after "OK".
    const signal_algo& algo() const { return algo_; }

    // The controller code of an argument, 0 for none; the argument of a code.
    std::uint32_t code_of(const signal_algo::argument& a) const;
    signal_algo::argument argument_of(std::uint32_t code) const;

private:
    std::vector<algo_row> do_rows() const override;
    void do_fill_operands(const hl::element& menu) const override;
    int do_first_block() const override;
    std::vector<std::pair<unsigned, std::wstring>> do_limits() const override;
    std::wstring do_operand_name(std::uint32_t value) const override;
    void do_take(const std::vector<algo_row>& rows) override;

    // Where the codes of each kind start.
    std::uint32_t first_of(unsigned kind) const;

    ::device& dev_;
    signal_editable& host_;
    const trigger_geometry& g_;
    signal_algo algo_;
};

} // namespace kit::family77
