#include "family53/pages/msch_editor.hpp"

#include "family53/family_device.hpp"

namespace kit::family53 {

namespace {

toolbar_button const kinds[] = {
    {1, "value", L"Значение"}, {2, "icon", L"Пиктограмма"},           {3, "banner", L"Транспарант"},
    {4, "bar", L"Барграф"},    {5, "gauge", L"Стрелочный индикатор"}, {6, "stream", L"Анимированная линия"},
    {7, "trend", L"Тренд"},    {8, "control", L"Регулятор"},
};
constexpr std::size_t OLD_KINDS = 6;

std::wstring px(int n)
{
    return std::to_wstring(n) + L"px";
}

// The page on the plan of the profile: the plan and its container, and the limits of the property
// panel's positions and sizes along X and Y.
hl::element const& shaped(hl::element const& root, msch_page_profile const& p)
{
    if (hl::element plan = root.find_first(".plan")) {
        plan.set_style_attribute("width", px(p.plan_width).c_str());
        plan.set_style_attribute("height", px(p.plan_height).c_str());
    }
    if (hl::element box = root.find_first(".plan_container")) {
        box.set_style_attribute("width", px(p.container_width).c_str());
        box.set_style_attribute("min-width", px(p.container_width).c_str());
    }
    for (hl::element e : root.find_all(".msch_x"))
        e.set_attribute("maxvalue", std::to_wstring(p.plan_width));
    for (hl::element e : root.find_all(".msch_y"))
        e.set_attribute("maxvalue", std::to_wstring(p.y_most));
    if (p.panels_untabbed)
        for (hl::element e : root.find_all(".expl"))
            e.set_attribute("tabindex", L"-1");
    return root;
}

} // namespace

msch_editor::msch_editor(family_device& dev, hl::element const& root)
    : basic_msch_editor(dev, shaped(root, dev.profile().msch_page), dev.profile().msch_page.clear_title)
{
    pos_.set_attribute("title", dev.profile().msch_page.name_title);
}

std::span<toolbar_button const> msch_editor::element_buttons() const
{
    // The regulator faceplate, last, only on a layout with regulators.
    std::size_t const newest = dev_.profile().has_regulators() ? std::size(kinds) : std::size(kinds) - 1;
    return {kinds, dev_.ver().is_from(dev_.profile().msch_regulators) ? newest : OLD_KINDS};
}

} // namespace kit::family53
