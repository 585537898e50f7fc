#include "inputs.hpp"

namespace korda77lm {

void init_inputs(input_modules& inps, modif const& m)
{
    for (unsigned s = 0; s < modif::INT_INP_MODULE_CNT; ++s)
        inps[s].set_int_type(s < m.ex_boards() + m.us_boards() ? input_module_definition::D
                                                               : input_module_definition::none);
    inps[modif::INT_INP_MODULE_CNT].set_int_type(input_module_definition::D);
    for (unsigned k = 0; k < modif::EXT_INP_MODULE_CNT; ++k)
        inps[modif::INT_INP_MODULE_CNT + 1 + k].set_ext_type(m.ext_inp(k));
}

} // namespace korda77lm
