#include "common/comm/serial_link.hpp"

#include "common/exception.hpp"
#include "common/message_text.hpp"
#include "platform/sys/registry.hpp"
#include "platform/win/ui.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace comm {

namespace {

namespace sys = platform::sys;

} // namespace

serial_link::serial_link(const std::wstring& name, unsigned baud, unsigned char parity, unsigned char stopbits,
                         const platform::sys::comm_timeouts& timeouts)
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
    std::sort(names.begin(), names.end(), sys::natural_less<std::wstring>);
}

} // namespace comm
