#pragma once
// HTTP and WebSocket server for the page, on the program's io_context and loopback only.

#include "platform/web/access.hpp"

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// A window's resource as the server sends it.
struct served_resource {
    std::string content_type;
    std::string body;
    std::string disposition; // Content-Disposition, when not empty
};

struct server_options {
    unsigned short port = 0; // 0: any free port
    // How long a connection that has not yet shown the token may take to send its request.
    std::chrono::milliseconds header_timeout = std::chrono::seconds(3);
};

// Serves the client's files and one WebSocket at a time: a page that connects replaces the
// previous one. Every request must carry the run's token, a Host naming this server and,
// when it has one, an Origin of this server; anything else is answered 403 and ignored.
// Connections that have not shown the token get a short time for their request and give way
// to new ones when the server is full, so they never keep the page out.
class server {
public:
    server(boost::asio::io_context& io, server_options options = {});
    ~server();
    server(const server&) = delete;
    server& operator=(const server&) = delete;

    unsigned short port() const;
    const std::string& token() const;
    // http://127.0.0.1:PORT/TOKEN/
    std::string url() const;

    // Called when a page's socket opens, for each text message it sends, and when it closes.
    void on_open(std::function<void()> handler);
    void on_message(std::function<void(std::string_view)> handler);
    void on_close(std::function<void()> handler);
    // Answers GET TOKEN/res/... and TOKEN/help/... (given as "res/..." still percent-encoded); nullopt: 404.
    void on_resource(std::function<std::optional<served_resource>(std::string_view path)> handler);

    // Queues a text message to the page's socket; dropped when no page is connected.
    void send(std::string text);
    bool connected() const;
    // Sends what is queued, closes the page's socket and serves until it has closed or WAIT has
    // passed; nothing is accepted afterwards.
    void finish(std::chrono::milliseconds wait);

    struct core;

private:
    std::shared_ptr<core> core_;
};

} // namespace platform::web
