#pragma once
// The modification of a КОРДА-77.НФ valve controller: its firmware version, the valves it drives
// and its input boards of each kind, its designation and its 5-byte identification record.

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/profile.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korda77nf {

struct case_type_definition {
    enum value_type { pneumo = 0, electric = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using case_type = tagged_enum<case_type_definition>;

class nf_modif : public unit {
public:
    static constexpr std::uint8_t SIGN = ::korda77nf::version::SIGN;
    static constexpr unsigned MAX_BOARD = map.max_boards;
    // Inputs of one board.
    static constexpr unsigned board_inputs = map.board_inputs;

    // The version form and the versions the module serves are the row's (profile.hpp).
    using version = ::korda77nf::version;

    // Of the row's last version.
    nf_modif() : ver_(version::newest) {}

    std::wstring name() const override { return L"Модификация"; }

    version const& ver() const { return ver_; }
    void set_ver(version const& v) { ver_ = v; }
    ::korda77nf::case_type case_type() const { return case_; }
    void set_case_type(::korda77nf::case_type c) { case_ = c; }
    unsigned ex_board() const { return ex_board_; }
    unsigned us_board() const { return us_board_; }
    // Each refuses a count above MAX_BOARD with bad_mod and keeps the old one.
    void set_ex_board(unsigned n);
    void set_us_board(unsigned n);

    // Not limited to the input slots.
    unsigned input_count() const { return board_inputs * (ex_board_ + us_board_); }
    // "КОРДА-77.НФ-10", "КОРДА-77.НФ-21-ЭП".
    std::wstring str() const;
    std::vector<unsigned char> raw() const;
    bool is_supported(std::vector<unsigned char> const& raw) const { return ver_.is_supported(raw); }

    friend bool operator==(nf_modif const& a, nf_modif const& b)
    {
        return a.ver_ == b.ver_ && a.case_ == b.case_ && a.ex_board_ == b.ex_board_ && a.us_board_ == b.us_board_;
    }

private:
    void do_validate(validator& v) const override;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void check_max() const;

    version ver_;
    ::korda77nf::case_type case_{case_type_definition::pneumo};
    unsigned ex_board_ = 1;
    unsigned us_board_ = 0;
};

// The version of the device the exchange serves; the newest without one.
inline nf_modif::version version_of(nf_host const* host)
{
    return host ? host->mod().ver() : nf_modif::version::newest;
}

} // namespace korda77nf
