/*
 * Supplies the logic block types with their texts as a pointer range over static rows, which stays
 * valid between calls.
 */
#include "formula/algo_type.hpp"

#include <iterator>

namespace kit {

std::pair<const algo_type_definition::entry*, const algo_type_definition::entry*> algo_type_definition::all()
{
    static const entry rows[] = {
        {or_op, {L"или", L"или"}},
        {and_op, {L"и", L"и"}},
        {xor_op, {L"искл. или", L"искл. или"}},
        {trigger, {L"триггер", L"триггер"}},
    };
    return {std::begin(rows), std::end(rows)};
}

} // namespace kit
