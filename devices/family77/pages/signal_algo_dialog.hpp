#pragma once
// The algorithm dialog of a signalling controller: the operands are the inputs, the kinds of
// network operand the device offers and the blocks' results, each valued by its controller code;
// a channel with set points takes any of LL, L, H and HH.

#include "editors/algo_dialog.hpp"
#include "family77/pages/trigger_operands.hpp"
#include "family77/signal_triggers.hpp"

#include <string>

class device;

namespace kit::family77 {

class signal_algo_dialog : public algo_dialog {
public:
    // title: the output's name.
    signal_algo_dialog(platform::win::HWND parent, trigger_operands operands, const signal_algo& algo,
                       const std::wstring& title, const trigger_geometry& g);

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
    std::wstring do_active_only() const override { return ops_.active_only; }
    std::wstring do_none_text() const override { return L"<нет>"; }

    // Where the codes of each kind start; the kinds of a geometry whose network entries are the
    // external channels share theirs.
    std::uint32_t first_of(unsigned kind) const;

    trigger_operands ops_;
    const trigger_geometry& g_;
    // The kind of the shared codes: the one the operands offer.
    unsigned shared_kind_;
    signal_algo algo_;
};

} // namespace kit::family77
