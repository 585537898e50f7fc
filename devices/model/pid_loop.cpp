#include "model/pid_loop.hpp"

#include "model/checks.hpp"

#include <boost/format.hpp>

namespace kit::pid {

bool loop::check_reals_finite(validator& v) const
{
    bool finite = check_finite({{Umin_, L"Umin"},
                                {Umax_, L"Umax"},
                                {Fon_, L"Fвкл"},
                                {stopt_, L"Время стопа"},
                                {min_task_, L"Минимальное задание"},
                                {max_task_, L"Максимальное задание"},
                                {alg_coeff_.Kp, L"Специальный алгоритм: Кп"},
                                {alg_coeff_.Ti, L"Специальный алгоритм: Ти"},
                                {alg_coeff_.Ko, L"Специальный алгоритм: Ко"},
                                {alg_coeff_.D1, L"Специальный алгоритм: D1"},
                                {alg_coeff_.D2, L"Специальный алгоритм: D2"}},
                               *this, v, 0);
    for (unsigned g = 1; g <= MAX_CGROUPS; ++g) {
        coeff_group const& c = cgroups_[g - 1];
        std::pair<float, wchar_t const*> const values[] = {{c.Kp, L"Кп"}, {c.Ti, L"Ти"}, {c.Td, L"Тд"}, {c.Ko, L"Ко"}};
        for (auto const& [value, name] : values)
            finite =
                check_finite(
                    value, [g, n = name] { return (boost::wformat(L"Группа коэффициентов %d: %s") % g % n).str(); },
                    *this, v, 0)
                && finite;
    }
    return finite;
}

} // namespace kit::pid
