/*
 * Fits every input slot from the modification.
 */
#include "inputs.hpp"
#include "korda77lm/kit_names.hpp"

namespace korda77lm {

void init_inputs(input_modules& inps, modif const& m)
{
    // With 2 and 1 boards, slots 0 to 2 get D and slot 3 none.
    for (unsigned s = 0; s < modif::INT_INP_MODULE_CNT; ++s)
        inps.fit(s, board_type(s < m.ex_boards() + m.us_boards() ? input_module_definition::D
                                                                 : input_module_definition::none));
    // Fitted unconditionally, which puts bus module 0 in slot 5.
    inps.fit(modif::INT_INP_MODULE_CNT, board_type(input_module_definition::D));
    for (unsigned k = 0; k < modif::EXT_INP_MODULE_CNT; ++k)
        inps.fit(modif::INT_INP_MODULE_CNT + 1 + k, ext_board_type(m.ext_inp(k)));
}

} // namespace korda77lm
