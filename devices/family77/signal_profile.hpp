#pragma once
// The controller map and counts of a КОРДА-77 group signalling controller: where each unit's
// records lie, how many elements each list holds and the signature of its modification.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace kit::family77 {

// The member defaults are the signalling-controller layout a module's row starts from: its boards,
// lamps, lists and where each lies; a row names its signature and whatever it moves.
struct signal_profile {
    // The first bytes of the modification.
    std::array<std::uint8_t, 4> signature{};
    // The input modules of each kind and in all; inputs per module.
    unsigned max_boards = 2, max_boards_total = 2, board_inputs = 12;
    // Lamps of the two lamp types.
    unsigned small_lamps = 12, large_lamps = 24;
    unsigned modif_addr = 0;
    unsigned comm_addr = 4;
    unsigned inputs_addr = 20, max_inputs = 24;
    unsigned ext_chans_addr = 44, ext_chans = 128;
    unsigned net_inputs_addr = 556, net_inputs = 128;
    unsigned lamps_addr = 684, sound_addr = 19980;
    unsigned ip_addr = 20784;
    unsigned links_addr = 20792, links = 8;
};

// The image begins with the profile's signature.
inline bool has_signature(signal_profile const& p, std::vector<unsigned char> const& raw)
{
    return raw.size() >= p.signature.size() && std::equal(p.signature.begin(), p.signature.end(), raw.begin());
}

} // namespace kit::family77
