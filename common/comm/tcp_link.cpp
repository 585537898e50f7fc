#include "comm/tcp_link.hpp"

#include "exception.hpp"
#include "message_text.hpp"
#include "platform/sys/error_text.hpp"
#include "platform/sys/utf8.hpp"
#include "process_hook.hpp"
#include "protocol.hpp"

namespace comm {

tcp_link::tcp_link(const std::string& host, unsigned short port, process_hook* hook)
    : tcp_link(host, port, hook, TIMEOUT)
{
}

tcp_link::tcp_link(const std::string& host, unsigned short port, process_hook* hook, std::chrono::milliseconds deadline)
    : deadline_(deadline)
{
    if (hook) {
        hook->begin_phase(common::message_text(common::msg::connecting_phase));
        hook->begin_stage(common::message_text(common::msg::connecting_to) + platform::sys::utf8_to_wide(host));
    }
    connect(host, port);
    if (hook)
        hook->begin_phase(std::wstring());
}

tcp_link::~tcp_link()
{
    stream_.clear();
    stream_.close();
}

void tcp_link::connect(const std::string& host, unsigned short port)
{
    host_ = host;
    port_ = port;
    stream_.expires_after(deadline_);
    stream_.connect(host, std::to_string(port));
    boost::system::error_code ec = stream_.error();
    if (!ec && stream_) {
        // A connection still pending when the deadline passed is reported as made.
        boost::system::error_code peer;
        stream_.socket().remote_endpoint(peer);
        if (peer)
            ec = boost::asio::error::timed_out;
    }
    if (!ec && stream_)
        return;
    stream_.close();
    if (ec == boost::asio::error::timed_out || ec == boost::asio::error::operation_aborted)
        throw protocol::timeout_error();
    if (ec.category() == boost::system::system_category() || ec.category() == boost::system::generic_category())
        throw exception(platform::sys::error_text(ec.value()));
    throw exception(platform::sys::utf8_to_wide(ec.message()));
}

void tcp_link::do_reset()
{
    stream_.clear();
    stream_.close();
    connect(host_, port_);
}

unsigned tcp_link::do_write(const void* data, unsigned n)
{
    stream_.clear();
    stream_.expires_after(deadline_);
    stream_.write(static_cast<const char*>(data), n);
    stream_.flush();
    return stream_ ? n : 0;
}

unsigned tcp_link::do_read(void* buf, unsigned n)
{
    // A read that ran out of time earlier must not keep every later read from waiting.
    stream_.clear();
    stream_.expires_after(deadline_);
    stream_.read(static_cast<char*>(buf), n);
    return static_cast<unsigned>(stream_.gcount());
}

} // namespace comm
