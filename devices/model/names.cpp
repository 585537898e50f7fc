#include "model/names.hpp"

#include <boost/format.hpp>

namespace kit {

std::wstring input_name(unsigned mod_num, unsigned num, bool aout)
{
    wchar_t const* prefix = L"";
    switch (mod_num) {
    case 0: prefix = aout ? L"Аналоговый выход V" : L"Вход I"; break;
    case 1: prefix = L"Вход Ф"; break;
    case 2: prefix = L"Вход Д"; break;
    case 3: prefix = L"Вход Ш"; break;
    }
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
