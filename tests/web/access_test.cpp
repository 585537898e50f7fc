/*
 * Checks who gets through to the local web server. The token tests cover how a token is made and
 * compared; the policy tests build an access_policy from one fixed token and one port and ask it
 * to sort requests into resource, socket, not_found or refused. The large test is a table: each
 * row is copied into a new access_request, so no header carries over from one row to the next. The
 * last test looks at the file type and name that the policy's answer holds beside the route.
 */
#include "platform/web/access.hpp"
#include "platform/web/token.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace access_test {

namespace web = platform::web;

// One hex digit carries 4 bits, so 256 bits take 256 / 4 = 64 digits.
TEST(token, is_256_random_bits_in_hex)
{
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        auto t = web::make_token();
        ASSERT_EQ(t.size(), 64u);
        // Lower case only: an upper-case digit would fail here, and same_token below tells the two
        // cases apart.
        EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(t);
    }
    // The set drops duplicates, so a repeated token would leave fewer than 16 entries. With 256
    // random bits a repeat by chance is negligible.
    EXPECT_EQ(seen.size(), 16u);
}

TEST(token, comparison_needs_every_byte_and_the_length)
{
    std::string t(64, 'a');
    EXPECT_TRUE(web::same_token(t, t));
    // A true prefix of the token. A comparison that stopped at the end of the shorter text would
    // accept it, and the one after it too.
    EXPECT_FALSE(web::same_token(t.substr(0, 63), t));
    EXPECT_FALSE(web::same_token(t + "a", t));
    EXPECT_FALSE(web::same_token("", t));
    // Two empty texts are equal as strings yet must not match, so an empty token never admits
    // anyone.
    EXPECT_FALSE(web::same_token("", ""));
    // One changed byte at the very end, then one at the very start, so a loop that misses either
    // end is caught. The first byte differs only in case.
    auto last = t;
    last.back() = 'b';
    EXPECT_FALSE(web::same_token(last, t));
    auto first = t;
    first.front() = 'A';
    EXPECT_FALSE(web::same_token(first, t));
}

namespace {

const std::string token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr unsigned short port = 43210;

// One request and the route expected for it. The fetch fields come last and have defaults, so a
// row that does not concern them can leave them out.
struct access_case {
    const char* what;
    const char* method;
    std::string target;
    // There is no null form here: the row without a host passes an empty text.
    const char* host;
    const char* origin; // null: absent
    bool upgrade;
    web::access_route route;
    // Null means the header is absent, which the loop passes on as has_fetch_site. Mode and
    // destination have no such flag and become empty text instead.
    const char* fetch_site = nullptr;
    const char* fetch_mode = nullptr;
    const char* fetch_dest = nullptr;
};

} // namespace

// The refused rows take a request that would pass and spoil it, so a row that starts to pass
// points at the check that was lost.
TEST(access_policy, admits_only_the_token_on_this_origin)
{
    web::access_policy policy(token, port);
    // The closing slash is part of the prefix: the same path without it is refused.
    const std::string p = "/" + token + "/";
    using r = web::access_route;
    const access_case cases[] = {
        {"page", "GET", p, "127.0.0.1:43210", nullptr, false, r::resource},
        {"page by name", "GET", p + "index.html", "localhost:43210", nullptr, false, r::resource},
        {"page with query", "GET", p + "?x=1", "127.0.0.1:43210", nullptr, false, r::resource},
        {"script", "GET", p + "client.js", "127.0.0.1:43210", "http://127.0.0.1:43210", false, r::resource},
        {"head", "HEAD", p + "client.css", "127.0.0.1:43210", nullptr, false, r::resource},
        {"fetch site none", "GET", p, "127.0.0.1:43210", nullptr, false, r::resource, "none"},
        {"unknown file", "GET", p + "secret.txt", "127.0.0.1:43210", nullptr, false, r::not_found},
        {"socket", "GET", p + "socket", "127.0.0.1:43210", "http://127.0.0.1:43210", true, r::socket},
        {"socket on localhost", "GET", p + "socket", "LocalHost:43210", "http://localhost:43210", true, r::socket},
        {"no token", "GET", "/", "127.0.0.1:43210", nullptr, false, r::refused},
        {"token without slash", "GET", "/" + token, "127.0.0.1:43210", nullptr, false, r::refused},
        {"short token", "GET", "/" + token.substr(1) + "/", "127.0.0.1:43210", nullptr, false, r::refused},
        {"wrong token", "GET", "/" + std::string(64, '0') + "/", "127.0.0.1:43210", nullptr, false, r::refused},
        {"token in query", "GET", "/?" + token, "127.0.0.1:43210", nullptr, false, r::refused},
        {"absolute target", "GET", "http://127.0.0.1:43210" + p, "127.0.0.1:43210", nullptr, false, r::refused},
        {"foreign host", "GET", p, "example.com:43210", nullptr, false, r::refused},
        {"rebinding host", "GET", p, "127.0.0.1.example.com:43210", nullptr, false, r::refused},
        {"tunnel port", "GET", p, "127.0.0.1:9000", nullptr, false, r::resource},
        {"tunnel port on localhost", "GET", p + "client.js", "localhost:9000", "http://localhost:9000", false,
         r::resource},
        {"tunnel port on ::1", "GET", p, "[::1]:9000", nullptr, false, r::resource},
        {"socket through a tunnel", "GET", p + "socket", "127.0.0.1:9000", "http://127.0.0.1:9000", true, r::socket},
        {"tunnel with a foreign origin", "GET", p + "socket", "127.0.0.1:9000", "http://127.0.0.1:43210", true,
         r::refused},
        {"tunnel with a wrong token", "GET", "/" + std::string(64, '0') + "/", "localhost:9000", nullptr, false,
         r::refused},
        {"foreign host on a tunnel port", "GET", p, "example.com:9000", nullptr, false, r::refused},
        {"other address", "GET", p, "127.0.0.2:43210", nullptr, false, r::refused},
        {"::1 without brackets", "GET", p, "::1:43210", nullptr, false, r::refused},
        {"port 0", "GET", p, "127.0.0.1:0", nullptr, false, r::refused},
        {"port out of range", "GET", p, "127.0.0.1:65536", nullptr, false, r::refused},
        {"port with a sign", "GET", p, "127.0.0.1:+80", nullptr, false, r::refused},
        {"empty port", "GET", p, "127.0.0.1:", nullptr, false, r::refused},
        {"no port", "GET", p, "127.0.0.1", nullptr, false, r::refused},
        {"no host", "GET", p, "", nullptr, false, r::refused},
        {"foreign origin", "GET", p, "127.0.0.1:43210", "http://example.com", false, r::refused},
        {"other port origin", "GET", p, "127.0.0.1:43210", "http://127.0.0.1:8080", false, r::refused},
        {"null origin", "GET", p, "127.0.0.1:43210", "null", false, r::refused},
        {"cross host origin", "GET", p, "127.0.0.1:43210", "http://localhost:43210", false, r::refused},
        {"https origin", "GET", p, "127.0.0.1:43210", "https://127.0.0.1:43210", false, r::refused},
        {"cross-site fetch", "GET", p, "127.0.0.1:43210", nullptr, false, r::refused, "cross-site"},
        {"same-site fetch", "GET", p, "127.0.0.1:43210", nullptr, false, r::refused, "same-site"},
        {"post", "POST", p, "127.0.0.1:43210", nullptr, false, r::refused},
        {"page opened from the forward file", "GET", p, "127.0.0.1:43210", nullptr, false, r::resource, "cross-site",
         "navigate", "document"},
        {"page by name from the forward file", "GET", p + "index.html", "127.0.0.1:43210", nullptr, false, r::resource,
         "cross-site", "navigate", "document"},
        {"script navigated to from elsewhere", "GET", p + "client.js", "127.0.0.1:43210", nullptr, false, r::refused,
         "cross-site", "navigate", "document"},
        {"page in another site's frame", "GET", p, "127.0.0.1:43210", nullptr, false, r::refused, "cross-site",
         "navigate", "iframe"},
        {"page read by another site's script", "GET", p, "127.0.0.1:43210", nullptr, false, r::refused, "cross-site",
         "cors", "empty"},
        {"navigation with an origin", "GET", p, "127.0.0.1:43210", "http://evil.test", false, r::refused, "cross-site",
         "navigate", "document"},
        {"socket from another site", "GET", p + "socket", "127.0.0.1:43210", "http://127.0.0.1:43210", true, r::refused,
         "cross-site", "websocket", "empty"},
        {"socket without origin", "GET", p + "socket", "127.0.0.1:43210", nullptr, true, r::refused},
        {"socket foreign origin", "GET", p + "socket", "127.0.0.1:43210", "http://evil.test", true, r::refused},
        {"socket without token", "GET", "/socket", "127.0.0.1:43210", "http://127.0.0.1:43210", true, r::refused},
        {"socket on a file", "GET", p + "client.js", "127.0.0.1:43210", "http://127.0.0.1:43210", true, r::refused},
        {"socket without upgrade", "GET", p + "socket", "127.0.0.1:43210", "http://127.0.0.1:43210", false,
         r::not_found},
    };
    for (const auto& c : cases) {
        web::access_request req;
        req.method = c.method;
        req.target = c.target;
        req.host = c.host;
        // Absence is passed as a flag of its own, because the text "null" is an origin that can be
        // sent and must be refused, while no origin at all is fine for a page.
        req.has_origin = c.origin != nullptr;
        req.origin = c.origin ? c.origin : "";
        req.has_fetch_site = c.fetch_site != nullptr;
        req.fetch_site = c.fetch_site ? c.fetch_site : "";
        req.fetch_mode = c.fetch_mode ? c.fetch_mode : "";
        req.fetch_dest = c.fetch_dest ? c.fetch_dest : "";
        req.upgrade = c.upgrade;
        EXPECT_EQ(policy.check(req).route, c.route) << c.what;
    }
}

// The answer names a file by upper-case type and name, client.js giving "JS" and "CLIENT". The
// bare prefix stands for the index page.
TEST(access_policy, names_the_client_files)
{
    web::access_policy policy(token, port);
    web::access_request req;
    req.method = "GET";
    req.host = "127.0.0.1:43210";
    std::string target = policy.prefix() + "client.js";
    req.target = target;
    auto d = policy.check(req);
    EXPECT_EQ(d.type, "JS");
    EXPECT_EQ(d.name, "CLIENT");
    target = policy.prefix();
    // Assigned again after target changed, so the second check sees the new path.
    req.target = target;
    d = policy.check(req);
    EXPECT_EQ(d.type, "HTML");
    EXPECT_EQ(d.name, "INDEX");
}

} // namespace access_test
