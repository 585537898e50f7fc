/*
 * Listens on loopback, answers HTTP requests for the page's files and turns one of them into the
 * WebSocket that carries text both ways. A connection starts as an http_session, which reads a
 * request, asks the access policy for a route and either answers or hands its socket to a
 * socket_session. The sessions, the server object and the pending accept share one core, and each
 * asynchronous handler holds a shared pointer, so the core can outlive the server. core::current
 * names the socket that counts as the page; a newer one replaces it. Nothing here locks, so the
 * io_context must be run by one thread at a time and the server used from that thread.
 */
#include "platform/web/server.hpp"

#include "platform/sys/module.hpp"
#include "platform/sys/resources.hpp"
#include "platform/web/token.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

namespace platform::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Counts http_session objects; a connection that became the page's WebSocket has left the count.
constexpr std::size_t max_connections = 64;
// Largest message taken from the page, 4 MiB; a longer one fails the read, which ends the socket.
constexpr std::size_t max_message = 4u << 20;
// Bytes waiting for the page, the message being written included. Going over 64 MiB ends the
// socket in send().
constexpr std::size_t max_queued = 64u << 20;
// Applies once a connection has shown the token; until then the shorter header_timeout of the
// options does.
constexpr auto request_timeout = std::chrono::seconds(30);

class http_session;
class socket_session;

} // namespace

// State shared by the server and its sessions. Pending handlers keep it alive after the server is
// gone, so they look at stopped before they touch the callbacks.
struct server::core {
    // Members are initialised in the order of their declaration, so the acceptor is already bound
    // when the policy takes its port. With port 0 in the endpoint this is the port the system
    // picked. A failed bind throws out of the server's constructor.
    core(asio::io_context& io, const tcp::endpoint& endpoint, std::chrono::milliseconds header_timeout)
        : io(io),
          acceptor(io, endpoint),
          policy(make_token(), acceptor.local_endpoint().port()),
          header_timeout(header_timeout)
    {}

    asio::io_context& io;
    tcp::acceptor acceptor;
    access_policy policy;
    std::chrono::milliseconds header_timeout;
    std::function<void()> opened;
    std::function<void(std::string_view)> received;
    std::function<void()> closed;
    std::function<std::optional<served_resource>(std::string_view)> resource;
    // The page's socket; null when no page is connected. Set in accepted() and cleared by lost(),
    // the destructor or the end of finish().
    std::shared_ptr<socket_session> current;
    // Weak, since a session lives by its own pending operation. New ones go to the back, so the
    // order is by age, which make_room() relies on.
    std::vector<std::weak_ptr<http_session>> sessions;
    std::size_t connections = 0;
    bool stopped = false;
    bool finishing = false; // the page's socket closes for good
};

namespace {

// The type is compared exactly, in upper case; a type not listed is sent as plain bytes.
std::string_view content_type(std::string_view type)
{
    if (type == "HTML")
        return "text/html; charset=utf-8";
    if (type == "JS")
        return "text/javascript; charset=utf-8";
    if (type == "CSS")
        return "text/css; charset=utf-8";
    if (type == "PNG")
        return "image/png";
    return "application/octet-stream";
}

// PRESENT lets the caller tell a missing header from an empty one, as the policy gets both facts
// about Origin. The view points into REQ and is valid as long as the request is.
std::string_view field(const http::request<http::empty_body>& req, http::field f, bool& present)
{
    auto it = req.find(f);
    present = it != req.end();
    return present ? std::string_view(it->value().data(), it->value().size()) : std::string_view();
}

std::string_view value_of(const http::request<http::empty_body>& req, const char* name)
{
    auto it = req.find(name);
    return it != req.end() ? std::string_view(it->value().data(), it->value().size()) : std::string_view();
}

// The page's WebSocket. A read is pending from accepted() until the socket fails, and at most one
// write is under way, with the rest waiting in queue_. closing_ is set once and never cleared:
// after it no new text is queued and no message is delivered.
class socket_session : public std::enable_shared_from_this<socket_session> {
public:
    socket_session(tcp::socket socket, std::shared_ptr<server::core> core)
        : ws_(std::move(socket)), core_(std::move(core))
    {}

    void accept(http::request<http::empty_body> request)
    {
        // Small messages (a key's answer) go out at once.
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
        // Handshake and idle timeouts are kept by the WebSocket stream from here on, not by the
        // TCP stream below it.
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& res) { res.set(http::field::server, "ordik"); }));
        ws_.read_message_max(max_message);
        ws_.text(true);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->accepted(ec); });
    }

    void send(std::string text)
    {
        if (closing_)
            return;
        // Counted before the check, so one message over the limit ends the socket as well.
        queued_ += text.size();
        queue_.push_back(std::move(text));
        if (queued_ > max_queued) {
            // The page stopped reading; it resynchronises when it connects again.
            drop_queued();
            drop();
            return;
        }
        // When a write is under way, written() picks the new message up in its turn.
        if (!writing_)
            write_next();
    }

    // Ends the socket with a close frame once what is being written is out.
    void close()
    {
        if (closing_)
            return;
        closing_ = true;
        drop_queued();
        if (!writing_)
            send_close();
    }

    // Ends the socket with a close frame once everything queued is out.
    void finish()
    {
        if (closing_)
            return;
        closing_ = true;
        if (!writing_ && queue_.empty())
            send_close();
    }

    // Ends the socket at once, without a close frame. The pending read then fails and reaches
    // lost(), which clears core::current if it still names this socket.
    void drop()
    {
        closing_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    // Forgets what is queued but the message being written, whose buffer the write still uses.
    void drop_queued()
    {
        // Erasing the tail of a deque leaves its first element in place. With messages of 10, 20
        // and 30 bytes and the first being written, one message stays and queued_ becomes 10; with
        // no write under way the queue is emptied.
        queue_.erase(queue_.begin() + (writing_ && !queue_.empty() ? 1 : 0), queue_.end());
        queued_ = queue_.empty() ? 0 : queue_.front().size();
    }

    void accepted(beast::error_code ec)
    {
        if (ec || core_->stopped)
            return;
        // The old socket is taken out of current before it is closed, so its lost() finds another
        // socket there and does not report the page as closed.
        auto previous = std::move(core_->current);
        core_->current = shared_from_this();
        if (previous)
            previous->close();
        // Reading starts before the opened handler runs, so input arrives even if that handler
        // runs a nested loop.
        read();
        if (core_->opened)
            core_->opened();
    }

    void read()
    {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
    }

    void on_read(beast::error_code ec)
    {
        if (ec) {
            lost();
            return;
        }
        bool text = ws_.got_text();
        // The message is copied and the buffer emptied first, because the read armed next fills
        // the same buffer.
        std::string message = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        // The next read is armed first, so a nested loop inside the handler keeps receiving.
        read();
        // Binary messages are ignored, and so is what a replaced or closing socket still delivers.
        if (text && !closing_ && !core_->stopped && core_->current.get() == this && core_->received)
            core_->received(message);
    }

    void write_next()
    {
        // The stream allows one write at a time, and writing_ guards that. The buffer refers to
        // the front string itself, which must stay in the queue until written() removes it;
        // push_back on a deque does not move it.
        writing_ = true;
        ws_.async_write(asio::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->written(ec); });
    }

    void written(beast::error_code ec)
    {
        writing_ = false;
        if (ec) {
            lost();
            return;
        }
        queued_ -= queue_.front().size();
        queue_.pop_front();
        // After finish() the queue drains to its end before the close frame goes out; after
        // close() only the message under way was left, so the frame follows it directly.
        if (!queue_.empty())
            write_next();
        else if (closing_)
            send_close();
    }

    void send_close()
    {
        // Going away: another page took over; normal: the program has ended.
        auto code = core_->finishing ? websocket::close_code::normal : websocket::close_code::going_away;
        ws_.async_close(code, [self = shared_from_this()](beast::error_code) {});
    }

    // A failed read and a failed write can both get here. The first call clears current, so the
    // second returns early and closed is called once at most. It is not called for a socket that
    // was replaced, nor while the server is finishing or stopped.
    void lost()
    {
        closing_ = true;
        if (core_->current.get() != this)
            return;
        core_->current.reset();
        if (!core_->stopped && !core_->finishing && core_->closed)
            core_->closed();
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::size_t queued_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    std::shared_ptr<server::core> core_;
};

// One HTTP connection, serving its requests one after another: read(), on_read(), the write, then
// read() again while the connection is kept. It lives only through the handler of its pending
// operation, so it is destroyed when it starts no new one.
class http_session : public std::enable_shared_from_this<http_session> {
public:
    http_session(tcp::socket socket, std::shared_ptr<server::core> core)
        : stream_(std::move(socket)), core_(std::move(core))
    {
        ++core_->connections;
    }
    ~http_session() { --core_->connections; }

    void run() { read(); }

    // Whether a request of this connection carried the token.
    bool authenticated() const { return authenticated_; }
    bool stopped() const { return stopped_; }

    // Closing the socket cancels the pending operation, whose handler then lets go of the session.
    // Until that has run the session still counts in connections, and stopped_ keeps make_room()
    // from choosing it again.
    void stop()
    {
        stopped_ = true;
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

private:
    void read()
    {
        // A parser takes one message only, so each request gets a new one. This destroys the
        // previous request and the views into it; buffer_ stays, as it may already hold the start
        // of the next request.
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        // The requests served have no body; one that brings a body fails the read, and the
        // connection ends without an answer.
        parser_->body_limit(0);
        // The deadline covers the answer's write too, since only the next read() sets a new one.
        stream_.expires_after(authenticated_ ? std::chrono::milliseconds(request_timeout) : core_->header_timeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
    }

    void on_read(beast::error_code ec)
    {
        if (ec || core_->stopped) {
            stop();
            return;
        }
        auto& req = parser_->get();
        // Its text fields are views into the request held by parser_, so they must be used before
        // the next read().
        access_request ar;
        ar.method = std::string_view(req.method_string().data(), req.method_string().size());
        ar.target = std::string_view(req.target().data(), req.target().size());
        bool present = false;
        ar.host = field(req, http::field::host, present);
        ar.origin = field(req, http::field::origin, ar.has_origin);
        auto site = req.find("Sec-Fetch-Site");
        ar.has_fetch_site = site != req.end();
        if (ar.has_fetch_site)
            ar.fetch_site = std::string_view(site->value().data(), site->value().size());
        ar.fetch_mode = value_of(req, "Sec-Fetch-Mode");
        ar.fetch_dest = value_of(req, "Sec-Fetch-Dest");
        ar.upgrade = websocket::is_upgrade(req);
        auto decision = core_->policy.check(ar);
        // A request naming two hosts is malformed, whichever of them would be admitted.
        if (req.count(http::field::host) > 1)
            decision = {access_route::bad_request, {}, {}};
        // From here on the connection has the longer timeout and make_room() no longer picks it.
        // Later requests do not take this back, though each is still checked by the policy.
        if (decision.route != access_route::refused && decision.route != access_route::bad_request)
            authenticated_ = true;

        if (decision.route == access_route::socket) {
            // The WebSocket stream has its own timeouts, so the TCP deadline is switched off
            // before the socket moves. This session starts nothing more and ends when the handler
            // returns.
            stream_.expires_never();
            auto socket = std::make_shared<socket_session>(stream_.release_socket(), core_);
            socket->accept(parser_->release());
            return;
        }

        http::response<http::string_body> res;
        res.version(req.version());
        res.set(http::field::server, "ordik");
        res.set(http::field::cache_control, "no-store");
        res.set("X-Content-Type-Options", "nosniff");
        res.set("Referrer-Policy", "no-referrer");
        res.set("X-Frame-Options", "DENY");
        res.set(http::field::content_type, "text/plain; charset=utf-8");
        bool keep = req.keep_alive();
        switch (decision.route) {
        case access_route::resource: {
            // The function's address only serves to find the module that contains this code, whose
            // resources hold the client's files.
            auto bytes = sys::find_resource(sys::module_of(reinterpret_cast<const void*>(&make_token)), decision.type,
                                            decision.name);
            res.result(http::status::ok);
            res.set(http::field::content_type, std::string(content_type(decision.type)));
            // The page's socket is on the origin it came from (a tunnel's port is not ours);
            // the admitted Host is a loopback name and a port.
            res.set("Content-Security-Policy",
                    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
                    "font-src 'self' data:; connect-src 'self' ws://"
                        + std::string(ar.host) + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
            res.body().assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            break;
        }
        case access_route::page_resource: {
            // Without a handler every page resource is answered 404, as when the handler has no
            // such resource.
            auto found = core_->resource ? core_->resource(decision.name) : std::nullopt;
            if (!found) {
                res.result(http::status::not_found);
                res.body() = "Not found\n";
                break;
            }
            res.result(http::status::ok);
            res.set(http::field::content_type, found->content_type);
            // Opened as a document of its own, such a resource can load nothing and run no script,
            // and the sandbox gives it an opaque origin instead of the page's.
            res.set("Content-Security-Policy", "default-src 'none'; sandbox");
            if (!found->disposition.empty())
                res.set(http::field::content_disposition, found->disposition);
            res.body() = std::move(found->body);
            break;
        }
        case access_route::not_found:
            res.result(http::status::not_found);
            res.body() = "Not found\n";
            break;
        case access_route::bad_request:
            res.result(http::status::bad_request);
            res.body() = "Bad request\n";
            keep = false;
            break;
        // Refused requests and any route without a case of its own get 403, and the connection
        // ends.
        default:
            res.result(http::status::forbidden);
            res.body() = "Forbidden\n";
            keep = false;
            break;
        }
        res.keep_alive(keep);
        res.prepare_payload();
        // Cleared only after prepare_payload() has set Content-Length, so HEAD reports the length
        // that GET would send.
        if (req.method() == http::verb::head)
            res.body().clear();
        // The write refers to the response until it completes, so it is kept in the session and
        // not on the stack.
        response_ = std::move(res);
        http::async_write(stream_, response_, [self = shared_from_this(), keep](beast::error_code ec, std::size_t) {
            if (ec || !keep || self->core_->stopped)
                self->stop();
            else
                self->read();
        });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    http::response<http::string_body> response_;
    std::shared_ptr<server::core> core_;
    bool authenticated_ = false;
    bool stopped_ = false;
};

// Makes room for a new connection: the oldest one that has not shown the token goes.
bool make_room(server::core& core)
{
    if (core.connections < max_connections)
        return true;
    // Goes from the oldest session to the newest. With 64 connections that have all shown the
    // token nothing is stopped, and the new connection is turned away.
    for (auto& w : core.sessions)
        if (auto s = w.lock(); s && !s->stopped() && !s->authenticated()) {
            s->stop();
            return true;
        }
    return false;
}

void accept_next(const std::shared_ptr<server::core>& core)
{
    core->acceptor.async_accept([core](beast::error_code ec, tcp::socket socket) {
        // finish() closes the acceptor without setting stopped, so both are checked; returning
        // here ends the chain of accepts.
        if (core->stopped || !core->acceptor.is_open())
            return;
        if (!ec) {
            // Only loopback peers; the listening address already ensures it.
            beast::error_code peer_ec;
            auto peer = socket.remote_endpoint(peer_ec);
            // Room is made last, so a peer that is not admitted costs no other connection its
            // place. A socket that is not taken is closed by its destructor.
            if (!peer_ec && peer.address().is_loopback() && make_room(*core)) {
                auto session = std::make_shared<http_session>(std::move(socket), core);
                // Entries of ended sessions are removed at each accept, which keeps the list from
                // growing; the order of the others stays.
                std::erase_if(core->sessions, [](const auto& w) { return w.expired(); });
                core->sessions.push_back(session);
                session->run();
            }
        }
        accept_next(core);
    });
}

} // namespace

server::server(asio::io_context& io, server_options options)
    : core_(std::make_shared<core>(io, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), options.port),
                                   options.header_timeout))
{
    accept_next(core_);
}

server::~server()
{
    // Set first: closing the sockets below makes handlers run later with errors, and they must
    // find the server stopped and not call back into its owner.
    core_->stopped = true;
    beast::error_code ignored;
    core_->acceptor.close(ignored);
    if (auto current = std::move(core_->current))
        current->drop();
    for (auto& w : core_->sessions)
        if (auto s = w.lock())
            s->stop();
    core_->sessions.clear();
}

unsigned short server::port() const
{
    return core_->policy.port();
}
const std::string& server::token() const
{
    return core_->policy.token();
}
std::string server::url() const
{
    return "http://127.0.0.1:" + std::to_string(port()) + core_->policy.prefix();
}

void server::on_open(std::function<void()> handler)
{
    core_->opened = std::move(handler);
}
void server::on_message(std::function<void(std::string_view)> handler)
{
    core_->received = std::move(handler);
}
void server::on_close(std::function<void()> handler)
{
    core_->closed = std::move(handler);
}
void server::on_resource(std::function<std::optional<served_resource>(std::string_view)> handler)
{
    core_->resource = std::move(handler);
}

void server::send(std::string text)
{
    if (core_->current)
        core_->current->send(std::move(text));
}

// True from the WebSocket handshake until lost() has run, so it may still hold for a moment after
// the socket was dropped.
bool server::connected() const
{
    return core_->current != nullptr;
}

void server::finish(std::chrono::milliseconds wait)
{
    // Must come before the socket's finish(), which may send the close frame at once and takes its
    // code from this flag. It also keeps lost() from calling the closed handler.
    core_->finishing = true;
    beast::error_code ignored;
    core_->acceptor.close(ignored);
    for (auto& w : core_->sessions)
        if (auto s = w.lock())
            s->stop();
    if (!core_->current)
        return;
    core_->current->finish();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // A stopped io_context would return from run_one_until() at once without running any handler.
    if (core_->io.stopped())
        core_->io.restart();
    // The pending read ends the wait: it fails when the socket has closed, and lost() clears
    // current. Other work on the same io_context runs here too, so handlers of the program can be
    // called during the wait.
    while (core_->current && std::chrono::steady_clock::now() < deadline)
        core_->io.run_one_until(deadline);
    // Still set only when the time ran out; the socket is then cut without waiting for the page.
    if (auto current = std::move(core_->current))
        current->drop();
}

} // namespace platform::web
