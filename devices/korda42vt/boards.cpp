// The board layout of the КОРДА-42.ВТ.
#include "profile.hpp"

#include "family42/input_module.hpp"

namespace korda42vt {

namespace {

void init(family42::input_modules& inps, family42::modif const& m)
{
    inps[0].set_kind(m.int_inps(0));
    inps[1].set_kind(m.ext_inps(0));
    inps[2].set_kind(m.ext_inps(1));
}

} // namespace

family42::input_layout const& inputs()
{
    static family42::input_layout const layout{
        {family42::vt_slot(family42::vt_internal_boards(), 0), family42::vt_slot(family42::vt_external_boards(), 1),
         family42::vt_slot(family42::vt_external_boards(), 2)},
        &init};
    return layout;
}

} // namespace korda42vt
