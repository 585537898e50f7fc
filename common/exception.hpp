#pragma once
// The exceptions of the system: std::runtime_error made from a wide message kept as UTF-8.

#include <stdexcept>
#include <string>

#include <boost/format.hpp>

class exception : public std::runtime_error {
public:
    explicit exception(const std::wstring& message);
    explicit exception(const boost::wformat& message);

    // The wide message, decoded from what().
    std::wstring message() const;
};

// A failed system call, with its error code.
class win32_exception : public exception {
public:
    explicit win32_exception(unsigned code);

    unsigned code() const { return code_; }

    // The system's text for an error code; "Неизвестная ошибка: 0x.." when it has none.
    static std::wstring error_descr(unsigned code);

private:
    unsigned code_;
};

// Throws win32_exception with errno when ok is false.
void win32_check(bool ok);

// A failed component call, with its result code.
class com_exception : public exception {
public:
    explicit com_exception(long hr);
    com_exception(const std::wstring& message, long hr);
    com_exception(const boost::wformat& message, long hr);

    long hr() const { return hr_; }

private:
    long hr_;
};

// A bad value in a dialog field; hwnd is the field's window, focused when the error is shown.
class validate_error : public exception {
public:
    validate_error(const std::wstring& message, void* hwnd);
    validate_error(const boost::wformat& message, void* hwnd);

    void* hwnd;
};

// The wide text of any standard exception: what() decoded from UTF-8; a text that is not
// valid UTF-8 is taken byte by byte.
std::wstring what_text(const std::exception& e);
