// The tooltips of КОРДА-53.Л from firmware 3.00 that differ from the family's.
#include "family53/profile.hpp"

namespace kit::family53 {

namespace {

const page_title titles[] = {
    // Calculated channels: the time task has no loop flag, its block tells the loop instead.
    {"div[name='calcs'] [name='task_set']", -1,
     L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться циклически\n\r(до прихода "
     L"сигнала останова)"},
};

} // namespace

std::span<page_title const> korda53l2_page_titles()
{
    return titles;
}

} // namespace kit::family53
