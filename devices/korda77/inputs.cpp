/*
 * Describes where each input board position lives in the controller's memory and which boards may
 * stand in it. The layout joins four own positions, indices 0-3, with three bus positions, indices
 * 4-6, and points into static board tables. A modification then sets the kind of board in each
 * position, and a separate check finds bus boards whose memory would collide.
 */
#include "inputs.hpp"

#include "family42/analog_input.hpp"

#include <boost/format.hpp>

namespace korda77 {

using ::kit::family42::analog_input_definition;
using ::kit::family42::area;
using ::kit::family42::board_table;
using ::kit::family42::discrete_input;
using ::kit::family42::input_group;
using ::kit::family42::input_layout;
using ::kit::family42::input_slot;
using ::kit::family42::load_board_flag;
using ::kit::family42::load_board_tag;
using ::kit::family42::save_board_flag;
using ::kit::family42::save_board_tag;

namespace {

using D = input_group;

constexpr int tp = analog_input_definition::tp, tr3 = analog_input_definition::tr3, tr4 = analog_input_definition::tr4,
              cur = analog_input_definition::cur, pn = analog_input_definition::pn;

board_table const& internal_boards()
{
    static board_table const boards{
        nullptr,
        &save_board_flag,
        &load_board_flag,
        {{0, {}, true}, {1, {{D::dsc, 12}}, true}},
    };
    return boards;
}

// Each row gives a board kind and its inputs by type. In 7 and 701-703 currents fall from 4 to 1
// while thermocouples rise from 4 to 7; ext_variant in modif.cpp tells these kinds apart by the
// same counts, so the two must change together.
board_table const& bus_boards()
{
    static board_table const boards{
        &ext_input_module_definition::all,
        &save_board_tag<ext_input_module_definition>,
        &load_board_tag<ext_input_module_definition>,
        {
            {0, {}},
            {1, {{D::dsc, 12}}, true},
            {2, {{tp, 8}}},
            {3, {{tr3, 7}}},
            {4, {{tr4, 5}}},
            {6, {{cur, 2}, {D::dsc, 6}}},
            {7, {{cur, 4}, {tp, 4}}},
            {701, {{cur, 3}, {tp, 5}}},
            {702, {{cur, 2}, {tp, 6}}},
            {703, {{cur, 1}, {tp, 7}}},
            {8, {{cur, 4}, {tr3, 3}}},
            {801, {{cur, 3}, {tr3, 4}}},
            {802, {{cur, 2}, {tr3, 5}}},
            {803, {{cur, 1}, {tr3, 6}}},
            {9, {{cur, 8}}},
            {44, {{pn, 4}}},
            {48, {{pn, 8}}},
        },
        true,
    };
    return boards;
}

input_slot internal(unsigned n)
{
    // Own boards follow one another without gaps: with twelve inputs a board, position 1 holds
    // inputs 12-23.
    return {.boards = &internal_boards(),
            .compare_kind = false,
            .assign_kind = false,
            .stride = map.records.own_input,
            .image = {map.memory.own_boards + map.records.own_board * n, map.records.own_board},
            .first = map.counts.board_inputs * n,
            .dsc_first = map.counts.board_inputs * n,
            .leds = true,
            .dsc_code = map.dsc_code};
}

input_slot bus(unsigned n)
{
    // A board of twelve contact inputs takes one and a half positions: the first one's area and
    // numbers from the first position, the third one's from the other two.
    area const wide = n == 4 ? area{map.memory.wide_first, map.records.wide_board}
                             : area{map.memory.wide_third, map.records.wide_board};
    // n counts all seven positions, while the bus records in memory start again from zero.
    unsigned const k = n - map.counts.own_boards;
    // Ordinary boards start at input 48, 56 and 64 for n = 4, 5 and 6. A twelve-contact board
    // takes 48-59 in the first bus position and 60-71 in the third, so each of them reaches into
    // the middle position's 56-63.
    return {.boards = &bus_boards(),
            .assign_kind = false,
            .stride = map.records.bus_input,
            .image = {map.memory.bus_boards + map.records.bus_board * k, map.records.bus_board},
            .dsc_image = wide,
            .first = 8 * n + 16,
            .dsc_first = n == 6 ? 60u : 48u,
            .leds = true,
            .dsc_code = map.dsc_code};
}

} // namespace

input_layout const& inputs_layout()
{
    static input_layout const layout{{internal(0), internal(1), internal(2), internal(3), bus(4), bus(5), bus(6)}};
    return layout;
}

void init_inputs(input_modules& inps, modif const& m)
{
    // Positions past the fitted boards are set to 0 explicitly, so that a smaller modification
    // empties them.
    for (unsigned n = 0; n < modif::INT_INP_MODULE_CNT; ++n)
        inps[n].set_kind(n < m.own_boards() ? 1 : 0);
    for (unsigned k = 0; k < modif::EXT_INP_MODULE_CNT; ++k)
        inps[modif::INT_INP_MODULE_CNT + k].set_kind(m.ext_inp(k));
}

std::wstring overlap_error(modif const& m)
{
    if (m.ext_inp(1) == 1)
        return L"Модуль 12 двухпозиционных входов не может стоять во второй позиции шины расширения";
    // With the middle position empty, both neighbours may hold twelve-contact boards, 48-59 and
    // 60-71, without touching.
    if (m.ext_inp(1) == 0)
        return {};
    // Any other board in the middle collides with a twelve-contact neighbour. The first one found
    // is reported, k = 2 as position 3.
    for (unsigned k : {0u, 2u})
        if (m.ext_inp(k) == 1)
            return (boost::wformat(L"Модуль 12 двухпозиционных входов в позиции %d шины расширения занимает "
                                   L"память модуля позиции 2")
                    % (k + 1))
                .str();
    return {};
}

} // namespace korda77
