#pragma once
// The КОРДА-42 form of the algorithm dialog: operands of the inputs, calculated channels,
// outputs and network parameters and the blocks' results; an analog operand at its low or high
// set point, one of the two; an operand without set points keeps none, as the controller does.

#include "editors/algo_dialog.hpp"
#include "family42/channel.hpp"
#include "model/limits42.hpp"
#include "family42/out_logic.hpp"

#include <string>

namespace kit::family42 {

class device_model;

// The algorithm dialog over a numbering of channels like the family's (Channel: as_alg, number,
// global_name): the blocks' results after the channels, an operand named by its channel, the
// alarm set points one at a time.
template <class Channel>
class channel_algo_dialog : public algo_dialog {
protected:
    using algo_dialog::algo_dialog;

    int do_first_block() const override { return Channel::as_alg(0).number() + 1; }
    std::vector<std::pair<unsigned, std::wstring>> do_limits() const override
    {
        return limit_definition::alarm_marks();
    }
    std::wstring do_operand_name(std::uint32_t value) const override { return Channel(int(value - 1)).global_name(); }
    bool do_one_limit() const override { return true; }
};

class out_algo_editor : public channel_algo_dialog<channel> {
public:
    out_algo_editor(platform::win::HWND parent, const device_model& dev, const out_algo& algo, std::wstring name);

    // The edited algorithm: as handed, its blocks from the dialog after "OK".
    const out_algo& algo() const { return algo_; }

private:
    std::vector<algo_row> do_rows() const override;
    void do_fill_operands(const hl::element& menu) const override;
    void do_take(const std::vector<algo_row>& rows) override;

    const device_model& dev_;
    out_algo algo_;
};

} // namespace kit::family42
