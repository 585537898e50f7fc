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

} // namespace

msch_editor::msch_editor(family_device& dev, hl::element const& root)
    : basic_msch_editor(dev, root, dev.profile().msch_page.clear_title)
{}

std::span<toolbar_button const> msch_editor::element_buttons() const
{
    return {kinds, dev_.ver().is_from(dev_.profile().msch_regulators) ? std::size(kinds) : OLD_KINDS};
}

} // namespace kit::family53
