#pragma once
// The КОРДА-46 form of the algorithm dialog: operands from the device's channels, the network
// parameters and the blocks' results, eight set points per operand.

#include "editors/algo_dialog.hpp"
#include "model/out_algo.hpp"

#include <string>

namespace kit {

class model_device;

class out_algo_editor : public algo_dialog {
public:
    out_algo_editor(platform::win::HWND parent, const model_device& dev, const out_algo& algo, std::wstring title);

    const out_algo& algo() const { return algo_; }

private:
    std::vector<algo_row> do_rows() const override;
    void do_fill_operands(const hl::element& menu) const override;
    int do_first_block() const override;
    std::vector<std::pair<unsigned, std::wstring>> do_limits() const override;
    std::wstring do_operand_name(std::uint32_t value) const override;
    void do_take(const std::vector<algo_row>& rows) override;

    const model_device& dev_;
    out_algo algo_;
};

} // namespace kit
