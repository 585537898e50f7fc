#pragma once
// Checks the device tests share: the phases a progress hook was told, the text of a failure, the
// validation records of a device and the bytes of a controller kept in memory.

#include "common/device.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"
#include "sim/device_fakes.hpp"

#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_doubles {

// The phase counts, the device's phase and the phases of its units (not those the units open inside).
inline std::vector<std::wstring> phases(sim::recording_hook const& h)
{
    std::vector<std::wstring> out;
    int depth = 0;
    for (auto const& l : h.log) {
        if (l == L"end phase")
            --depth;
        else if (l.rfind(L"phases", 0) == 0)
            out.push_back(l);
        else if (l.rfind(L"phase ", 0) == 0 && depth++ < 2)
            out.push_back(l);
    }
    return out;
}

// The titles of the phases the device's own phase holds, without those nested in them.
inline std::vector<std::wstring> inner_phases(std::vector<std::wstring> const& log)
{
    std::vector<std::wstring> units;
    int depth = 0;
    for (auto const& s : log) {
        if (s.rfind(L"phase ", 0) == 0 && depth++ == 1)
            units.push_back(s.substr(6));
        else if (s == L"end phase")
            --depth;
    }
    return units;
}

// The phases of the units in an order, each titled with the operation.
inline std::vector<std::wstring> unit_phases(std::wstring const& op, std::vector<std::wstring> const& units)
{
    std::vector<std::wstring> out;
    for (auto const& u : units)
        out.push_back(L"phase " + op + L" - " + u);
    return out;
}

// Two lists of phases one after the other.
inline std::vector<std::wstring> operator+(std::vector<std::wstring> a, std::vector<std::wstring> const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The text of the exception `f` throws, or "no error".
inline std::string error_of(std::function<void()> const& f)
{
    try {
        f();
    } catch (std::exception const& e) {
        return e.what();
    }
    return "no error";
}

// The validation records of a device, each as "type cause text".
inline std::vector<std::string> records(device const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<std::string> out;
    for (auto const& r : v)
        out.push_back(std::to_string(r.type()) + " " + std::to_string(r.cause()) + " "
                      + platform::sys::wide_to_utf8(r.descr()));
    return out;
}

// `len` bytes of a controller's memory from `addr`.
template <class Controller>
std::vector<unsigned char> mem(Controller const& c, unsigned addr, unsigned len)
{
    return std::vector<unsigned char>(c.mem.begin() + addr, c.mem.begin() + addr + len);
}

} // namespace test_doubles
