/*
 * Sorts controller prototypes into groups by class name: group_of gives each name a number from 0
 * to 7, and group_prototypes collects the indices under it and drops empty groups.
 */
#include "app/prototypes.hpp"

#include <array>

namespace {

int group_of(const std::wstring& name)
{
    auto has = [&](const wchar_t* part) { return name.find(part) != std::wstring::npos; };
    // These exact names also contain "korda53", so they must be tested before it.
    if (name == L"korda53l" || name == L"korda53tt" || name == L"korda53lt")
        return 7;
    if (has(L"korda42"))
        return 0;
    // Tested before the shorter "korda53": "korda53_2ln" contains both and belongs to 4.
    if (has(L"korda53_2"))
        return 4;
    if (has(L"korda53"))
        return 3;
    if (has(L"korda46"))
        return 1;
    if (has(L"korda_mt"))
        return 2;
    if (has(L"korda77"))
        return 5;
    return 6;
}

} // namespace

std::vector<std::vector<int>> group_prototypes(const device::factory::prototype_list& prototypes)
{
    // One slot for each number group_of can return; a new number needs a larger array.
    std::array<std::vector<int>, 8> groups;
    for (std::size_t i = 0; i < prototypes.size(); ++i)
        groups[group_of(prototypes[i]->class_name())].push_back(static_cast<int>(i));
    std::vector<std::vector<int>> result;
    for (auto& g : groups)
        if (!g.empty())
            result.push_back(std::move(g));
    return result;
}
