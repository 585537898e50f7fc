#include "languages.hpp"

namespace korda46vt {

kit::algo_language const& bus_algo_language()
{
    static kit::algo_language const l = kit::algo_language_with_bus(12);
    return l;
}

kit::formula_language const& bus_formula_language()
{
    static kit::formula_language const l = kit::formula_language_with_bus(12);
    return l;
}

} // namespace korda46vt
