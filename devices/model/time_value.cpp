/*
 * Converts times of day to text and back, and stores them in trees in that text form. put_time
 * goes through write_time and get_time through read_time, which walks the text with one position
 * that read_int moves past each number. Results are built in locals, so rejected text leaves the
 * caller's time as it was.
 */
#include "model/time_value.hpp"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <charconv>
#include <climits>
#include <initializer_list>

namespace kit {

namespace {

// A signed decimal integer at pos, as a stream reads it without skipping blanks.
bool read_int(std::wstring const& s, std::size_t& pos, long& out)
{
    std::size_t p = pos;
    bool neg = false;
    if (p < s.size() && (s[p] == L'-' || s[p] == L'+'))
        neg = s[p++] == L'-';
    std::size_t const first = p;
    long long v = 0;
    while (p < s.size() && s[p] >= L'0' && s[p] <= L'9') {
        v = v * 10 + (s[p++] - L'0');
        // Stops long before the sum could overflow, yet lets 2147483648 through, since with a
        // minus sign that is INT_MIN and passes the range test below.
        if (v > 0x80000000LL)
            return false;
    }
    if (p == first)
        return false;
    v = neg ? -v : v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    out = long(v);
    pos = p;
    return true;
}

} // namespace

std::wstring write_time(timestamp::time const& t)
{
    // "%02ld:%02ld:%02ld": only 0..9 are shorter than two characters.
    std::wstring out;
    for (long v : {t.hour, t.minute, t.second}) {
        if (!out.empty())
            out += L':';
        if (v >= 0 && v < 10)
            out += L'0';
        char buf[24];
        char* const end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        out.append(buf, end);
    }
    return out;
}

bool read_time(std::wstring const& text, timestamp::time& out)
{
    timestamp::time t;
    std::size_t pos = 0;
    if (!read_int(text, pos, t.hour))
        return false;
    // "7:" passes: no minute is read, but the position is at the end. "7:x" stops at the x and
    // fails the last test, and "7:05:" fails for want of seconds.
    if (pos < text.size()) {
        wchar_t const sep1 = text[pos++];
        if (read_int(text, pos, t.minute) && pos < text.size()) {
            wchar_t const sep2 = text[pos++];
            if (sep1 != L':' || sep2 != L':' || !read_int(text, pos, t.second))
                return false;
        }
    }
    if (pos != text.size())
        return false;
    out = t;
    return true;
}

void put_time(s11n::storage& node, std::wstring_view key, timestamp::time const& t)
{
    node.put(key, write_time(t), true);
}

bool get_time(s11n::storage const& node, std::wstring_view key, timestamp::time& t)
{
    std::wstring text;
    if (!node.get(key, text))
        return false;
    timestamp::time v;
    if (!read_time(text, v))
        throw boost::bad_lexical_cast();
    t = v;
    return true;
}

} // namespace kit
