#include "common/s11n/ini.hpp"

#include "platform/sys/cp1251.hpp"
#include "platform/sys/text.hpp"

#include <boost/format.hpp>

#include <string>
#include <string_view>

namespace s11n::ini {

namespace {

// Blanks of an INI line: spaces and tabs only.
std::string_view trim(std::string_view s)
{
    return platform::sys::trim(s, " \t");
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::wstring wide(std::string_view s)
{
    return platform::sys::cp1251_to_wide(s);
}

// Control characters other than the tab and the carriage return have no place in a text line (nor
// in a document).
void check_chars(std::string_view line, unsigned number)
{
    for (const char c : line) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && c != '\t' && c != '\r')
            throw read_error(
                (boost::wformat(L"Ошибка в строке %u: недопустимый символ с кодом 0x%02X") % number % code).str());
    }
}

} // namespace

read_error::read_error(const std::wstring& text) : exception(text)
{}

void read(std::istream& in, storage& root)
{
    root.clear();
    in.unsetf(std::ios::skipws);
    storage* section = nullptr;
    std::string line;
    unsigned number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view rest(line);
        // CR LF line ends: the CR belongs to the line end, not to the value.
        if (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        check_chars(rest, number);
        while (!rest.empty() && is_blank(rest.front()))
            rest.remove_prefix(1);
        if (rest.empty())
            continue;
        if (rest.front() == '[') {
            const auto close = rest.find(']');
            const std::string_view name = trim(rest.substr(1, close == std::string_view::npos ? rest.npos : close - 1));
            if (close == std::string_view::npos || name.empty())
                throw read_error(L"INI section name empty or not closed");
            section = &root.put_child(wide(name));
            continue;
        }
        if (section == nullptr)
            throw read_error(L"INI section expected");
        const auto eq = rest.find('=');
        const std::string_view key = trim(rest.substr(0, eq));
        if (eq == std::string_view::npos || key.empty())
            throw read_error(L"INI value expected");
        section->put(wide(key), wide(trim(rest.substr(eq + 1))), true);
    }
}

} // namespace s11n::ini
