#pragma once
// The КОРДА-77.ЛМ modification: the firmware version, the intrinsically safe and ordinary input
// boards in four slots and the input modules in the three slots of the expansion bus.

#include "model/input_module.hpp"
#include "model/modif.hpp"
#include "profile.hpp"

#include <string>
#include <vector>

namespace korda77lm {

using namespace ::kit;

class modif : public kit::modif {
public:
    static constexpr unsigned INT_INP_MODULE_CNT = map.own_boards, EXT_INP_MODULE_CNT = map.bus_boards,
                              EXT_INP_MODULES = map.bus_boards;
    static constexpr unsigned INT_OUT_MODULE_CNT = map.int_out_modules, EXT_OUT_MODULE_CNT = map.ext_out_modules,
                              EXT_OUT_MODULES = map.ext_out_modules;
    static constexpr unsigned EXT_ETU_CNT = map.ext_etu_modules, EXT_INP_AMODULE_CNT = map.ext_analog_modules;
    // Inputs of an internal board.
    static constexpr unsigned BOARD_INPUTS = map.board_inputs;
    static constexpr unsigned RAW_SIZE = map.modif_image;

    modif();

    unsigned ex_boards() const { return ex_boards_; }
    unsigned us_boards() const { return us_boards_; }
    // Both refuse a count that leaves the four slots too few.
    void set_ex_boards(unsigned n);
    void set_us_boards(unsigned n);
    ext_board_type ext_inp(unsigned i) const { return ext_inp_[i]; }
    void set_ext_inp(unsigned i, ext_board_type kind) { ext_inp_[i] = kind; }

    // Inputs of the internal boards.
    unsigned input_count() const { return (ex_boards_ + us_boards_) * BOARD_INPUTS; }
    // The 14-byte identification image.
    std::vector<unsigned char> raw(bool = false) const;

    bool is_same_int(modif const& o) const { return ex_boards_ == o.ex_boards_ && us_boards_ == o.us_boards_; }
    bool is_same_ext(modif const& o) const;
    bool is_same_outs(modif const&) const { return true; }
    // The version and the expansion bus; the board counts are no part of it.
    friend bool operator==(modif const& a, modif const& b) { return a.ver() == b.ver() && a.is_same_ext(b); }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator&) const override {}
    // "КОРДА-77.ЛМ-20".
    std::wstring do_str() const override;

    void check_max() const;

    unsigned ex_boards_ = 2;
    unsigned us_boards_ = 0;
    ext_board_type ext_inp_[EXT_INP_MODULE_CNT] = {};
};

} // namespace korda77lm
