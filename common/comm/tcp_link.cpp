#include "common/comm/tcp_link.hpp"

#include "common/exception.hpp"
#include "common/message_text.hpp"
#include "platform/sys/error_text.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/sys/wait.hpp"
#include "platform/win/ui.hpp"
#include "common/process_hook.hpp"
#include "common/protocol.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace comm {

tcp_link::tcp_link(const std::string& host, unsigned short port, process_hook* hook)
    : tcp_link(host, port, hook, TIMEOUT)
{}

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
    boost::system::error_code ignored;
    socket_.close(ignored);
}

bool tcp_link::wait(short events, std::chrono::steady_clock::time_point deadline) const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0)
        return false;
    return platform::sys::wait_ready(const_cast<boost::asio::ip::tcp::socket&>(socket_).native_handle(), events,
                                     static_cast<int>(std::min<long long>(left, 0x7FFFFFFF)),
                                     [] { platform::win::ui::get().serve_io(); });
}

void tcp_link::connect(const std::string& host, unsigned short port)
{
    namespace asio = boost::asio;
    host_ = host;
    port_ = port;
    boost::system::error_code ignored;
    socket_.close(ignored);
    const auto deadline = std::chrono::steady_clock::now() + deadline_;
    boost::system::error_code ec;
    asio::ip::tcp::endpoint endpoint;
    if (auto address = asio::ip::make_address(host, ec); !ec) {
        endpoint = {address, port};
    } else {
        asio::ip::tcp::resolver resolver(io_);
        auto found = resolver.resolve(host, std::to_string(port), ec);
        if (!ec && !found.empty())
            endpoint = *found.begin();
        else if (!ec)
            ec = asio::error::host_not_found;
    }
    if (!ec)
        socket_.open(endpoint.protocol(), ec);
    if (!ec)
        socket_.non_blocking(true, ec);
    if (!ec) {
        // Asio's own connect would wait inside; the socket's descriptor connects without waiting.
        if (::connect(socket_.native_handle(), endpoint.data(), static_cast<socklen_t>(endpoint.size())) != 0)
            ec = boost::system::error_code(errno, boost::system::system_category());
        if (ec == asio::error::in_progress || ec == asio::error::would_block) {
            // A connection still pending when the deadline passes is a timeout.
            if (!wait(POLLOUT, deadline)) {
                ec = asio::error::timed_out;
            } else {
                int error = 0;
                socklen_t size = sizeof error;
                ec = ::getsockopt(socket_.native_handle(), SOL_SOCKET, SO_ERROR, &error, &size) != 0
                         ? boost::system::error_code(errno, boost::system::system_category())
                         : boost::system::error_code(error, boost::system::system_category());
            }
        }
    }
    if (!ec) {
        socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
        return;
    }
    socket_.close(ignored);
    if (ec == asio::error::timed_out || ec == asio::error::operation_aborted)
        throw protocol::timeout_error();
    if (ec.category() == boost::system::system_category() || ec.category() == boost::system::generic_category())
        throw exception(platform::sys::error_text(ec.value()));
    throw exception(platform::sys::utf8_to_wide(ec.message()));
}

void tcp_link::do_reset()
{
    connect(host_, port_);
}

namespace {

// Moves N bytes with STEP (send or recv on what is left: the count moved, or -1 with errno),
// waiting with WAIT while the socket is not ready; how many were moved before it closed, failed
// or the time ran out.
template <class Step, class Wait>
unsigned transfer(unsigned n, Step step, Wait wait)
{
    unsigned done = 0;
    while (done < n) {
        const auto k = step(done);
        if (k > 0) {
            done += static_cast<unsigned>(k);
            continue;
        }
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait())
            continue;
        break;
    }
    return done;
}

} // namespace

unsigned tcp_link::do_write(const void* data, unsigned n)
{
    if (!socket_.is_open())
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + deadline_;
    const auto* bytes = static_cast<const char*>(data);
    const auto sent = transfer(
        n,
        [&](unsigned done) {
            return ::send(socket_.native_handle(), bytes + done, n - done, MSG_DONTWAIT | MSG_NOSIGNAL);
        },
        [&] { return wait(POLLOUT, deadline); });
    // A request sent in part is no request.
    return sent == n ? n : 0;
}

unsigned tcp_link::do_read(void* buf, unsigned n)
{
    // Each part is waited for with the program's window still answered; what has arrived when
    // the peer closes or the time runs out is the answer.
    if (!socket_.is_open())
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + deadline_;
    auto* bytes = static_cast<char*>(buf);
    return transfer(
        n, [&](unsigned done) { return ::recv(socket_.native_handle(), bytes + done, n - done, MSG_DONTWAIT); },
        [&] { return wait(POLLIN, deadline); });
}

} // namespace comm
