#include "common/exception.hpp"

#include "common/message_text.hpp"
#include "common/text.hpp"

#include "platform/sys/error_text.hpp"

#include <cerrno>
#include <cstring>

exception::exception(const std::wstring& message) : std::runtime_error(utf16_to_utf8(message))
{}

exception::exception(const boost::wformat& message) : exception(message.str())
{}

std::wstring exception::message() const
{
    return what_text(*this);
}

win32_exception::win32_exception(unsigned code) : exception(error_descr(code)), code_(code)
{}

std::wstring win32_exception::error_descr(unsigned code)
{
    // Codes are errno values here; glibc answers null for a code it does not know.
    if (code != 0 && strerrordesc_np(static_cast<int>(code)) != nullptr)
        return platform::sys::error_text(static_cast<int>(code));
    return (boost::wformat(common::message_text(common::msg::unknown_error)) % code).str();
}

void win32_check(bool ok)
{
    if (!ok)
        throw win32_exception(static_cast<unsigned>(errno));
}

com_exception::com_exception(long hr) : exception(win32_exception::error_descr(static_cast<unsigned>(hr))), hr_(hr)
{}

com_exception::com_exception(const std::wstring& message, long hr) : exception(message), hr_(hr)
{}

com_exception::com_exception(const boost::wformat& message, long hr) : exception(message), hr_(hr)
{}

validate_error::validate_error(const std::wstring& message, void* hwnd) : exception(message), hwnd(hwnd)
{}

validate_error::validate_error(const boost::wformat& message, void* hwnd) : exception(message), hwnd(hwnd)
{}

std::wstring what_text(const std::exception& e)
{
    const char* text = e.what();
    try {
        return utf8_to_utf16(text);
    } catch (const std::runtime_error&) {
        std::wstring out;
        for (const char* p = text; *p; ++p)
            out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
        return out;
    }
}
