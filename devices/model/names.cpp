#include "model/names.hpp"
#include "model/module_profile.hpp"

#include <boost/format.hpp>

namespace kit {

std::wstring input_name(unsigned mod_num, unsigned num, bool aout)
{
    input_naming const& names = module_profile().names;
    wchar_t const* prefix = mod_num < 4 ? names.kinds[mod_num] : L"";
    if (mod_num == 0 && (aout || (names.first_is_aout && num == 0)))
        prefix = L"Аналоговый выход V";
    return (boost::wformat(L"%s%02d") % prefix % (num + 1)).str();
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
