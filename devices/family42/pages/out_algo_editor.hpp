#pragma once
// The КОРДА-42 form of the algorithm dialog: operands of the inputs, calculated channels,
// outputs and network parameters and the blocks' results; an analog operand at its low or high
// set point, one of the two; an operand without set points keeps none, as the controller does.

#include "editors/algo_dialog.hpp"
#include "family42/out_logic.hpp"

#include <string>

namespace kit::family42 {

class device_model;

class out_algo_editor : public algo_dialog {
public:
    out_algo_editor(platform::win::HWND parent, const device_model& dev, const out_algo& algo, std::wstring name);

    // The edited algorithm: as handed, its blocks from the dialog after "OK".
    const out_algo& algo() const { return algo_; }

private:
    std::vector<algo_row> do_rows() const override;
    void do_fill_operands(const hl::element& menu) const override;
    int do_first_block() const override;
    std::vector<std::pair<unsigned, std::wstring>> do_limits() const override;
    std::wstring do_operand_name(std::uint32_t value) const override;
    void do_take(const std::vector<algo_row>& rows) override;
    bool do_one_limit() const override { return true; }

    const device_model& dev_;
    out_algo algo_;
};

} // namespace kit::family42
