#include "family53/extern_chans.hpp"

namespace ORDIK_MODULE_NS::family53 {

auto extern_chan_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                     tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {analog, {L"analog", L"Аналоговый"}},
        {discrete, {L"discrete", L"Дискретный"}},
        {output, {L"output", L"Выход"}},
    };
    return table_range(rows);
}

extern_chans::extern_chans() : chans_(CHAN_CNT)
{
    for (unsigned i = 0; i < CHAN_CNT; ++i)
        chans_[i].set_num(i);
}

} // namespace ORDIK_MODULE_NS::family53
