#pragma once
// Times of day in storage trees and texts: "07:05:00".

#include "common/s11n/storage.hpp"
#include "common/timestamp.hpp"

#include <string>

namespace kit {

// Hours, minutes and seconds, two digits each at least, separated by colons.
std::wstring write_time(timestamp::time const& t);
// "h:m:s", or "h:m" / "h" / "h:" / "h<c>m" with the missing fields 0; no blanks, nothing left over.
bool read_time(std::wstring const& text, timestamp::time& t);

// Seconds of a time compared as hours x 10000 + minutes x 100 + seconds.
inline long time_key(timestamp::time const& t)
{
    return t.hour * 10000 + t.minute * 100 + t.second;
}

inline bool time_equal(timestamp::time const& a, timestamp::time const& b)
{
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

void put_time(s11n::storage& node, std::wstring_view key, timestamp::time const& t);
// False when the child is absent; boost::bad_lexical_cast when its text is no time.
bool get_time(s11n::storage const& node, std::wstring_view key, timestamp::time& t);

} // namespace kit
