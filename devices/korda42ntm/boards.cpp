// The board positions of the КОРДА-42.НТМ.
#include "profile.hpp"
#include "korda42ntm/kit_names.hpp"

namespace korda42ntm {

input_layout const& inputs()
{
    static input_layout const layout{{
        {&internal_boards(), true, true, false, 0, {}, {}, 0, 0},
        {&external_boards(), true, true, true, 0, {}, {}, 12, 12},
    }};
    return layout;
}

} // namespace korda42ntm
