/*
 * Numbers the entries of the navigation list, fills the preview-state menu and holds the one
 * instantiation of the canvas and its factory for msch.
 */
#include "widgets/plan_impl.hpp"

#include "model/control_device.hpp"

namespace kit {

int msch_item_value(int scheme, int element)
{
    // Scheme 2 itself (element -1) gives 3000, its element 0 gives 3001; values stay distinct up
    // to 999 elements a scheme.
    return scheme * 1000 + element + 1001;
}

std::vector<std::wstring> state_titles(unsigned count)
{
    std::vector<std::wstring> titles;
    for (unsigned i = 0; i < count; ++i)
        titles.push_back(L"Состояние " + std::to_wstring(i + 1));
    return titles;
}

void fill_state_menu(hl::element menu, unsigned count, unsigned current)
{
    if (!menu)
        return;
    menu.clear();
    std::vector<std::wstring> const titles = state_titles(count);
    for (unsigned i = 0; i < titles.size(); ++i) {
        hl::element o = hl::element::create("option", titles[i]);
        o.set_attribute("value", std::to_wstring(i));
        if (i == current)
            o.set_attribute("active", L"");
        menu.append(o);
    }
}

template class basic_plan_canvas<msch, control_device>;
template class basic_plan_factory<msch, control_device>;

} // namespace kit
