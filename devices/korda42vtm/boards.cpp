// The board tables and captions of the КОРДА-42.ВТМ.
#include "profile.hpp"

#include "family42/input_module.hpp"

#include <vector>

namespace korda42vtm {

namespace {

using family42::module_row;
using family42::module_rows;

// The fixed board 1: twelve contact inputs whether a contact board is fitted or none.
family42::board_table const& fixed_board()
{
    static family42::board_table const boards{
        &family42::input_module_definition::dsc,
        &family42::save_board_tag<family42::input_module_definition>,
        &family42::load_board_tag<family42::input_module_definition>,
        {{0, {{family42::input_group::dsc, 12}}, true}, {1, {{family42::input_group::dsc, 12}}, true}},
        false,
        true,
    };
    return boards;
}

void init(family42::input_modules& inps, family42::modif const& m)
{
    inps[0].set_kind(m.int_inps(0));
    inps[1].offer_kind(m.ext_inps(0) != 0 ? 1 : m.int_inps(1));
    inps[2].set_kind(m.ext_inps(1));
}

} // namespace

module_rows first_ext_boards()
{
    static std::vector<module_row> const rows = [] {
        std::vector<module_row> r;
        auto const vt = family42::ext_input_module_definition::vt();
        for (auto p = vt.first; p != vt.second; ++p)
            if (p->value == 1 || p->value == 0)
                r.push_back(*p);
        return r;
    }();
    return {rows.data(), rows.data() + rows.size()};
}

module_rows out_rows()
{
    static std::vector<module_row> const rows = [] {
        auto const all = family42::output_module_definition::all();
        std::vector<module_row> r(all.first, all.second);
        r.back().record.title = L"0 - нет модуля";
        return r;
    }();
    return {rows.data(), rows.data() + rows.size()};
}

family42::input_layout const& inputs()
{
    static family42::input_layout const layout = [] {
        family42::input_layout l{
            {family42::vt_slot(family42::vt_internal_boards(), 0), family42::vt_slot(fixed_board(), 1),
             family42::vt_slot(family42::vt_external_boards(), 2)},
            &init};
        l.slots[1].fixed_board = true;
        return l;
    }();
    return layout;
}

} // namespace korda42vtm
