/*
 * Builds the display names of signals from zero-based numbers, which are shown from one. Input and
 * output names follow the bound module profile, so asking for one before a binding throws; the
 * other names are fixed texts. The two input functions share one helper and differ in whether the
 * analog output wording may apply.
 */
#include "model/names.hpp"
#include "model/module_profile.hpp"

#include <boost/format.hpp>

namespace kit {

namespace {

std::wstring named_input(unsigned mod_num, unsigned num, bool aout)
{
    input_naming const& names = module_profile().names;
    if (!names.slots.empty()) {
        // A module past the slot table still gets a name, without a prefix: mod_num 5 and num 0
        // give 5.01.
        if (mod_num >= names.slots.size())
            return (boost::wformat(L"%d.%02d") % mod_num % (num + 1)).str();
        auto const& s = names.slots[mod_num];
        if (!s.with_module)
            return (boost::wformat(L"%s%02d") % s.prefix % (num + 1)).str();
        return (boost::wformat(L"%s%d.%02d") % s.prefix % (int(mod_num) + s.shown) % (num + 1)).str();
    }
    wchar_t const* prefix = mod_num < 4 ? names.kinds[mod_num] : L"";
    // Reached only without slots: a profile with slots ignores aout.
    if (mod_num == 0 && aout)
        prefix = L"Аналоговый выход V";
    return (boost::wformat(L"%s%02d") % prefix % (num + 1)).str();
}

} // namespace

std::wstring input_name(unsigned mod_num, unsigned num, bool aout)
{
    return named_input(mod_num, num, aout || (module_profile().names.first_is_aout && num == 0));
}

std::wstring input_kind_name(unsigned mod_num, unsigned num)
{
    return named_input(mod_num, num, false);
}

std::wstring calc_input_name(unsigned n)
{
    return (boost::wformat(L"Расчетный канал Р%d") % (n + 1)).str();
}
std::wstring extern_chan_name(unsigned n)
{
    return (boost::wformat(L"Внешний канал В%02d") % (n + 1)).str();
}
std::wstring output_name(unsigned n)
{
    // With k = 8 outputs a module, n = 9 gives W2.02; zero selects the flat numbering.
    if (unsigned const k = module_profile().outputs_by_module)
        return (boost::wformat(L"Выход W%d.%02d") % (n / k + 1) % (n % k + 1)).str();
    return (boost::wformat(L"Выход W%02d") % (n + 1)).str();
}
std::wstring regulator_name(unsigned n)
{
    return L"Регулятор " + std::to_wstring(n + 1);
}
std::wstring cyclogram_name(unsigned)
{
    return L"Циклограмма";
}
std::wstring extern_device_name(unsigned n)
{
    return L"Внешнее устройство №" + std::to_wstring(n + 1);
}

std::wstring algo_block_name(unsigned k, unsigned count)
{
    return L"Алг " + (k + 1 == count ? std::wstring(L"РЕЗ") : std::to_wstring(k + 1));
}

} // namespace kit
