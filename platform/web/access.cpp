#include "platform/web/access.hpp"

#include "platform/web/token.hpp"

#include <algorithm>
#include <cctype>

namespace platform::web {

namespace {

bool equal_nocase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct client_file {
    std::string_view path;
    std::string_view type;
    std::string_view name;
};

constexpr client_file client_files[] = {
    {"", "HTML", "INDEX"},           {"index.html", "HTML", "INDEX"},    {"client.js", "JS", "CLIENT"},
    {"client.css", "CSS", "CLIENT"}, {"icon.png", "PNG", "WINDOW-ICON"},
};

constexpr std::string_view socket_path = "socket";
constexpr std::string_view resource_paths[] = {"res/", "help/"};

} // namespace

access_policy::access_policy(std::string token, unsigned short port) : token_(std::move(token)), port_(port)
{}

bool access_policy::host_allowed(std::string_view host) const
{
    // A tunnel (ssh -L) brings the page on another local port: any port of a loopback name is
    // this server, as the token and the Origin check still say.
    auto colon = host.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    auto name = host.substr(0, colon);
    auto port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5
        || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (port.front() == '0' || std::stoul(std::string(port)) > 65535)
        return false;
    return name == "127.0.0.1" || name == "[::1]" || equal_nocase(name, "localhost");
}

access_decision access_policy::check(const access_request& r) const
{
    access_decision refused;
    if (!host_allowed(r.host))
        return refused;
    // Same origin only: the scheme and authority the browser used to reach us.
    if (r.has_origin && !equal_nocase(r.origin, "http://" + std::string(r.host)))
        return refused;
    const bool same_site = !r.has_fetch_site || r.fetch_site == "same-origin" || r.fetch_site == "none";
    const bool navigation = r.fetch_mode == "navigate" && r.fetch_dest == "document" && !r.has_origin && !r.upgrade;

    auto target = r.target;
    if (auto q = target.find('?'); q != std::string_view::npos)
        target = target.substr(0, q);
    if (target.size() < 2 || target.front() != '/')
        return refused;
    auto slash = target.find('/', 1);
    auto given = target.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    if (!same_token(given, token_) || slash == std::string_view::npos)
        return refused;
    auto rest = target.substr(slash + 1);

    if (r.upgrade) {
        if (!same_site)
            return refused;
        // A browser always names the page's origin when it opens a socket.
        if (r.method != "GET" || !r.has_origin || rest != socket_path)
            return refused;
        return {access_route::socket, {}, {}};
    }
    if (r.method != "GET" && r.method != "HEAD")
        return refused;
    if (!same_site) {
        // Only the page, opened as a document of its own, may be reached from another site.
        if (navigation && (rest == client_files[0].path || rest == client_files[1].path))
            return {access_route::resource, std::string(client_files[0].type), std::string(client_files[0].name)};
        return refused;
    }
    for (const auto& f : client_files)
        if (rest == f.path)
            return {access_route::resource, std::string(f.type), std::string(f.name)};
    for (auto p : resource_paths)
        if (rest.starts_with(p))
            return {access_route::page_resource, {}, std::string(rest)};
    return {access_route::not_found, {}, {}};
}

} // namespace platform::web
