#include "zvm/zvm_triggers.hpp"
#include "zvm/kit_names.hpp"

#include "model/enums.hpp"

#include <stdexcept>

namespace zvm {

std::pair<zvm_formula_type_definition::entry const*, zvm_formula_type_definition::entry const*>
zvm_formula_type_definition::all()
{
    static entry const rows[] = {{a, {L"а", L"а - (и) или (и)"}},
                                 {b, {L"б", L"б - (или) и (или)"}},
                                 {c, {L"в", L"в - (или) и (и)"}},
                                 {k, {L"к", L"к - (к) или (к)"}}};
    return table_range(rows);
}

trigger_words zvm_formula_type_definition::words(unsigned type)
{
    switch (type) {
    case 0: return {L"и", L"и", L"л"};
    case 1: return {L"л", L"л", L"и"};
    case 2: return {L"л", L"и", L"и"};
    case 3: return {L"к", L"к", L"л"};
    }
    throw std::invalid_argument("formula_operators type");
}

} // namespace zvm
