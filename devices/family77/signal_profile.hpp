#pragma once
// The controller map and counts of a КОРДА-77 group signalling controller: where each unit's
// records lie, how many elements each list holds and the signature of its modification.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace kit::family77 {

// The member defaults are the signalling-controllers' layout a module's row starts from: the
// boards, lamps and inputs they share. Where each unit lies differs from controller to controller,
// and the totals, external channels and links one controller alone has stay at zero: a row names
// its signature and sets those.
struct signal_profile {
    // The first bytes of the modification.
    std::array<std::uint8_t, 4> signature{};
    // The input modules of each kind and in all; inputs per module.
    unsigned max_boards = 2, max_boards_total = 0, board_inputs = 12;
    // Lamps of the two lamp types.
    unsigned small_lamps = 12, large_lamps = 24;
    unsigned modif_addr = 0;
    unsigned comm_addr = 0;
    unsigned inputs_addr = 0, max_inputs = 24;
    unsigned ext_chans_addr = 0, ext_chans = 0;
    unsigned net_inputs_addr = 0, net_inputs = 0;
    unsigned lamps_addr = 0, sound_addr = 0;
    unsigned ip_addr = 0;
    unsigned links_addr = 0;
};

// The image begins with the profile's signature.
inline bool has_signature(signal_profile const& p, std::vector<unsigned char> const& raw)
{
    return raw.size() >= p.signature.size() && std::equal(p.signature.begin(), p.signature.end(), raw.begin());
}

} // namespace kit::family77
