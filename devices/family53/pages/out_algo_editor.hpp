#pragma once
// The КОРДА-53 form of the algorithm dialog: operands of the inputs, calculated channels,
// outputs, external channels and timers and the blocks' results, four set points per operand.

#include "editors/algo_dialog.hpp"
#include "family53/out_algo.hpp"

#include <string>

namespace kit::family53 {

class family_device;

class out_algo_editor : public algo_dialog {
public:
    out_algo_editor(platform::win::HWND parent, const family_device& dev, const out_algo& algo, std::wstring title);

    // The edited algorithm: as handed, its blocks from the dialog after "OK".
    const out_algo& algo() const { return algo_; }

private:
    std::vector<algo_row> do_rows() const override;
    void do_fill_operands(const hl::element& menu) const override;
    int do_first_block() const override;
    std::vector<std::pair<unsigned, std::wstring>> do_limits() const override;
    std::wstring do_operand_name(std::uint32_t value) const override;
    std::optional<std::wstring> do_no_operand_caption() const override;
    void do_take(const std::vector<algo_row>& rows) override;

    const family_device& dev_;
    out_algo algo_;
};

} // namespace kit::family53
