#pragma once
// Which requests the server answers: the page's own origin, carrying the run's token.

#include <string>
#include <string_view>

namespace platform::web {

// What a request asks for, as read from its start line and headers (empty = header absent).
struct access_request {
    std::string_view method;
    std::string_view target;
    std::string_view host;
    std::string_view origin;
    std::string_view fetch_site; // Sec-Fetch-Site
    std::string_view fetch_mode; // Sec-Fetch-Mode
    std::string_view fetch_dest; // Sec-Fetch-Dest
    bool upgrade = false;        // a WebSocket upgrade
    bool has_origin = false;
    bool has_fetch_site = false;
};

enum class access_route {
    refused,       // 403, nothing else happens
    not_found,     // right token, unknown path
    resource,      // one of the client's files
    page_resource, // a window's "res:" resource or the help file: name holds the path ("res/...", "help/...")
    socket,        // the page's WebSocket
    bad_request,   // 400: a malformed request
};

struct access_decision {
    access_route route = access_route::refused;
    std::string type; // resource type and name in platform.so
    std::string name;
};

// Admits requests for http://127.0.0.1:PORT/TOKEN/..., http://localhost:PORT/TOKEN/... and
// http://[::1]:PORT/TOKEN/... on any PORT (a tunnel forwards another local port) from that
// same origin only; the page itself may also be opened from elsewhere (the browser
// comes to it from the local file that forwards it).
class access_policy {
public:
    access_policy(std::string token, unsigned short port);

    access_decision check(const access_request& request) const;
    // Whether HOST names this server: a loopback name with a port.
    bool host_allowed(std::string_view host) const;
    // The path prefix every admitted request starts with: "/TOKEN/".
    std::string prefix() const { return "/" + token_ + "/"; }
    const std::string& token() const { return token_; }
    unsigned short port() const { return port_; }

private:
    std::string token_;
    unsigned short port_;
};

} // namespace platform::web
