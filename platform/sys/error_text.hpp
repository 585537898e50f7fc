#pragma once
// System failures with their descriptions in Russian.

#include <stdexcept>
#include <string>

namespace platform::sys {

// Description of an errno value in Russian; unknown codes fall back to strerror.
std::wstring error_text(int code);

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
