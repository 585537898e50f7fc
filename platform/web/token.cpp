/*
 * Makes the random token of a run as hex text and compares a given text with it without stopping
 * at the first difference.
 */
#include "platform/web/token.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <system_error>

namespace platform::web {

std::string make_token()
{
    std::array<unsigned char, 32> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        // The kernel may give fewer bytes than asked for, so the loop goes on behind those it has;
        // a call interrupted by a signal is repeated.
        ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    token.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 becomes "a7".
        token += digits[b >> 4];
        token += digits[b & 0x0f];
    }
    return token;
}

bool same_token(std::string_view given, std::string_view expected) noexcept
{
    // Every byte of EXPECTED is visited whatever GIVEN holds.
    unsigned diff = given.size() != expected.size() ? 1u : 0u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        diff |= g ^ static_cast<unsigned char>(expected[i]);
    }
    // An empty EXPECTED matches nothing, not even an empty GIVEN.
    return diff == 0 && !expected.empty();
}

} // namespace platform::web
