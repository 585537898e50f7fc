// The tooltips of КОРДА-53.2Л's pages that differ from the family's.
#include "korda53_2l/profile.hpp"

namespace korda53_2l {

using kit::family53::page_title;

namespace {

const page_title titles[] = {
    // Calculated channels: the time task has no loop flag, its block tells the loop instead.
    {"div[name='calcs'] [name='task_set']", -1,
     L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться циклически\n\r(до прихода "
     L"сигнала останова)"},
    {"div[name='calcs'] [name='table_points_cnt']", -1,
     L"Отображает номера точек.\n\rОт 1 до значения поля «Активных точек»"},
    {"div[name='calcs'] [name='tbl_out']", -1, L"Отображает номера точек"},
    {"div[name='calcs'] [name='tbl_out_val']", -1, L"Задает продолжительности соответствующих отрезков времени"},
};

} // namespace

std::span<page_title const> page_titles()
{
    return titles;
}

} // namespace korda53_2l
