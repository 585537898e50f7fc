#pragma once
// The browser's side of the link for tests: plain HTTP requests and a page socket driven from
// another thread while the test's thread serves the program.

#include "platform/web/link.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace web = platform::web;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace web_test {

// One turn of the program's loop: by default its io_context for a moment.
using program_turn = std::function<void()>;

// Runs F on another thread (the browser's side) while this thread serves the program.
template <class F>
auto off_thread(asio::io_context& io, F f, int fd_to_cut = -1, const program_turn& turn = {})
{
    auto done = std::async(std::launch::async, std::move(f));
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (done.wait_for(0s) != std::future_status::ready) {
        if (turn)
            turn();
        else
            io.run_for(2ms);
        if (std::chrono::steady_clock::now() > deadline && fd_to_cut >= 0) {
            ADD_FAILURE() << "the page waited too long";
            ::shutdown(fd_to_cut, SHUT_RDWR);
            fd_to_cut = -1;
        }
    }
    return done.get();
}

struct reply {
    int status = 0;
    std::string body;
    std::string content_type;
    std::string policy;
};

inline reply fetch(unsigned short port, const std::string& target, const std::string& host,
                   std::optional<std::string> origin = {}, http::verb method = http::verb::get)
{
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> req(method, target, 11);
    req.set(http::field::host, host);
    if (origin)
        req.set(http::field::origin, *origin);
    http::write(socket, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    beast::error_code ec;
    http::read(socket, buffer, res, ec);
    return {static_cast<int>(res.result_int()), res.body(), std::string(res[http::field::content_type]),
            std::string(res["Content-Security-Policy"])};
}

inline std::string host_of(const web::client_link& link)
{
    return "127.0.0.1:" + std::to_string(link.port());
}
inline std::string origin_of(const web::client_link& link)
{
    return "http://" + host_of(link);
}
inline std::string path_of(const web::client_link& link)
{
    auto url = link.url();
    return url.substr(url.find('/', 7));
}

// The page's socket, driven from the test thread.
class page {
public:
    // HOST: the Host the browser names (a tunnel's port), by default the program's own.
    page(asio::io_context& program, web::client_link& link, std::optional<std::string> origin = {},
         std::string path = {}, program_turn turn = {}, std::string host = {})
        : program_(program), ws_(io_), turn_(std::move(turn))
    {
        if (!origin)
            origin = origin_of(link);
        if (path.empty())
            path = path_of(link) + "socket";
        if (host.empty())
            host = host_of(link);
        ok_ = off_thread(
            program_,
            [&] {
                beast::error_code ec;
                ws_.next_layer().connect({asio::ip::make_address("127.0.0.1"), link.port()}, ec);
                if (ec)
                    return false;
                ws_.set_option(websocket::stream_base::decorator(
                    [o = *origin](websocket::request_type& r) { r.set(http::field::origin, o); }));
                ws_.handshake(host, path, ec);
                return !ec;
            },
            -1, turn_);
    }

    bool open() const { return ok_; }

    std::vector<json> receive()
    {
        return off_thread(
            program_, [this] { return read(); }, ws_.next_layer().native_handle(), turn_);
    }

    // Sends MESSAGE and waits for the batch that answers it.
    std::vector<json> exchange(const json& message)
    {
        return off_thread(
            program_,
            [&] {
                ws_.write(asio::buffer(message.dump()));
                return read();
            },
            ws_.next_layer().native_handle(), turn_);
    }

    // A whole conversation on the page's side: each step sends a message (when it has one)
    // and reads the next batch. Needed while the program sits in a nested loop.
    std::vector<std::vector<json>> converse(const std::vector<std::optional<json>>& steps)
    {
        return off_thread(
            program_,
            [&] {
                std::vector<std::vector<json>> answers;
                for (const auto& step : steps) {
                    if (step)
                        ws_.write(asio::buffer(step->dump()));
                    answers.push_back(read());
                }
                return answers;
            },
            ws_.next_layer().native_handle(), turn_);
    }

    // Sends MESSAGE (when there is one) and reads batches until an item satisfies DONE; all
    // items read are returned.
    std::vector<json> exchange_until(const std::optional<json>& message, const std::function<bool(const json&)>& done)
    {
        return off_thread(
            program_,
            [&] {
                if (message)
                    write(*message);
                return read_until(done);
            },
            ws_.next_layer().native_handle(), turn_);
    }

    // Runs F(page) on the page's thread: a conversation the program answers from inside a
    // nested loop. F may only write and read_until.
    template <class F>
    auto on_page(F f)
    {
        return off_thread(
            program_, [&] { return f(*this); }, ws_.next_layer().native_handle(), turn_);
    }

    void write(const json& message) { ws_.write(asio::buffer(message.dump())); }

    std::vector<json> read_until(const std::function<bool(const json&)>& done)
    {
        std::vector<json> all;
        for (;;) {
            auto batch = read();
            if (batch.empty())
                return all;
            bool found = false;
            for (auto& item : batch) {
                found = found || done(item);
                all.push_back(std::move(item));
            }
            if (found)
                return all;
        }
    }

    void send(const std::string& text)
    {
        off_thread(
            program_, [&] { ws_.write(asio::buffer(text)); }, -1, turn_);
    }

    // Whether the program closed this page's socket.
    bool closed_by_program()
    {
        return off_thread(
            program_, [this] { return read_close(); }, ws_.next_layer().native_handle(), turn_);
    }

    // Reads until the socket closes; whether the program closed it with a close frame. For on_page.
    bool read_close()
    {
        beast::flat_buffer b;
        beast::error_code ec;
        while (!ec)
            ws_.read(b, ec);
        return ec == websocket::error::closed;
    }

    // The code of the close frame the program sent, once closed_by_program saw it.
    unsigned close_code() const { return ws_.reason().code; }

    // Closes the connection at once, as a browser does when its page goes away.
    void cut()
    {
        beast::error_code ignored;
        ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        ws_.next_layer().close(ignored);
    }

private:
    std::vector<json> read()
    {
        beast::flat_buffer b;
        beast::error_code ec;
        ws_.read(b, ec);
        if (ec)
            return {};
        auto m = json::parse(beast::buffers_to_string(b.data()));
        EXPECT_EQ(m["t"], "batch");
        return m["items"].get<std::vector<json>>();
    }

    asio::io_context& program_;
    asio::io_context io_;
    websocket::stream<tcp::socket> ws_;
    program_turn turn_;
    bool ok_ = false;
};

} // namespace web_test
