#include "family77/modif_errors.hpp"

#include <boost/format.hpp>

namespace kit::family77 {

bad_mod::bad_mod() : exception(L"Недопустимая модификация")
{}

invalid_mod::invalid_mod() : exception(L"Несоответствие модификации")
{}

invalid_sign::invalid_sign() : exception(L"Несоответствие типа контроллера")
{}

error_mod::error_mod() : exception(L"Ошибки в модификации")
{}

unsupported_version::unsupported_version(std::wstring const& version)
    : exception(boost::wformat(L"Неподдерживаемая версия контроллера %s") % version)
{}

} // namespace kit::family77
