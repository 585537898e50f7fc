#pragma once
// System failures with their descriptions in Russian.

#include <locale.h>

#include <stdexcept>
#include <string>

namespace platform::sys {

// Description of an errno value in Russian, ending with a full stop: the system's own text in
// ru_RU.UTF-8 (the process locale stays as it is), or, without that locale, a text of our own
// for the common codes and the number with the system's text for the rest.
std::wstring error_text(int code);
// The same from the messages of a given locale; null: as without the Russian locale.
std::wstring error_text(int code, locale_t messages);

// A failed system call: the errno value and a ready text (what() holds it in UTF-8).
class sys_error : public std::runtime_error {
public:
    sys_error(int code, std::wstring text);
    int code() const noexcept { return code_; }
    const std::wstring& text() const noexcept { return text_; }

private:
    int code_;
    std::wstring text_;
};

} // namespace platform::sys
