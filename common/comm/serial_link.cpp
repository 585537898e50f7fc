#include "common/comm/serial_link.hpp"

#include "common/exception.hpp"
#include "common/message_text.hpp"
#include "platform/sys/registry.hpp"
#include "platform/win/ui.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>

namespace comm {

namespace {

namespace sys = platform::sys;

// What _wtoi makes of a text: leading blanks, a sign, then digits.
long wtoi(std::wstring_view s)
{
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
        negative = s[i++] == L'-';
    long v = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9' && v < 100000000; ++i)
        v = v * 10 + (s[i] - L'0');
    return negative ? -v : v;
}

long com_number(const std::wstring& name)
{
    return name.starts_with(L"COM") ? wtoi(std::wstring_view(name).substr(3)) : 0;
}

} // namespace

serial_link::serial_link(const std::wstring& name, unsigned baud, unsigned char parity, unsigned char stopbits,
                         const sys::comm_timeouts& timeouts)
{
    try {
        port_ = sys::serial_port(name);
        port_.configure(baud, parity, stopbits);
        port_.set_dtr(true);
        port_.set_rts(true);
        port_.set_timeouts(timeouts);
        // The program's window stays answered while the line is waited for.
        port_.serve_while_waiting([] { platform::win::ui::get().serve_io(); });
        port_.purge();
        port_.set_rts(false);
    } catch (const sys::sys_error& e) {
        port_.close();
        throw exception(boost::wformat(common::message_text(common::msg::port_open_error)) % name
                        % (e.code() == ENOENT ? common::message_text(common::msg::port_missing) : e.text()));
    }
}

serial_link::~serial_link() = default;

void serial_link::do_reset()
{
    drop_ahead();
    try {
        port_.purge();
        port_.set_rts(false);
    } catch (const sys::sys_error& e) {
        throw win32_exception(static_cast<unsigned>(e.code()));
    }
}

unsigned serial_link::do_write(const void* data, unsigned n)
{
    // Input left over from an earlier exchange must not pass for the answer to this one.
    drop_ahead();
    try {
        port_.purge();
    } catch (const sys::sys_error&) {
        return 0;
    }
    const auto written = port_.write(data, n);
    try {
        port_.flush();
    } catch (const sys::sys_error&) {}
    return static_cast<unsigned>(written);
}

unsigned serial_link::receive(unsigned char* out, unsigned n, bool following)
{
    unsigned got = std::min(n, ahead_end_ - ahead_begin_);
    std::memcpy(out, ahead_ + ahead_begin_, got);
    ahead_begin_ += got;
    if (got < n)
        got += static_cast<unsigned>(following || got > 0 ? port_.read_following(out + got, n - got)
                                                          : port_.read(out + got, n - got));
    if (ahead_begin_ == ahead_end_) {
        ahead_begin_ = 0;
        ahead_end_ = static_cast<unsigned>(port_.read_ready(ahead_, sizeof ahead_));
    }
    return got;
}

unsigned serial_link::do_read(void* buf, unsigned n)
{
    return receive(static_cast<unsigned char*>(buf), n, false);
}

unsigned serial_link::do_read_following(void* buf, unsigned n)
{
    return receive(static_cast<unsigned char*>(buf), n, true);
}

std::deque<std::wstring> serial_link::names()
{
    std::deque<std::wstring> out;
    const auto key = sys::reg_key::open(sys::reg_root::local_machine, L"HARDWARE\\DEVICEMAP\\SERIALCOMM");
    if (!key)
        return out;
    for (const auto& v : key->values())
        if (const auto* text = std::get_if<std::wstring>(&v.data))
            out.push_back(*text);
    sort_names(out);
    return out;
}

void serial_link::sort_names(std::deque<std::wstring>& names)
{
    std::stable_sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        const long na = com_number(a), nb = com_number(b);
        if (na > 0 && nb > 0)
            return na < nb;
        return a < b;
    });
}

} // namespace comm
