#include "model/pid_loop.hpp"

#include "model/checks.hpp"

#include <boost/format.hpp>

namespace kit::pid {

bool loop::check_groups_finite(validator& v) const
{
    bool finite = alg_coeff_.check_finite(*this, v, 0);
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
