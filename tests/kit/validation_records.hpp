#pragma once
// The records of validating one unit as type, text and cause, comparable and printable in tests.

#include "common/device.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace validation_records {

constexpr int W = 0, E = 1;

struct record {
    int type;
    std::wstring text;
    int cause;
    friend bool operator==(record const&, record const&) = default;
    friend void PrintTo(record const& r, std::ostream* os)
    {
        *os << (r.type ? "E" : "W") << r.cause << ":" << platform::sys::wide_to_utf8(r.text);
    }
};

inline std::vector<record> validate(unit const& u, device const& d)
{
    unit::validator v(d);
    u.validate(v);
    std::vector<record> out;
    for (auto const& r : v)
        out.push_back({int(r.type()), r.descr(), r.cause()});
    return out;
}

} // namespace validation_records
