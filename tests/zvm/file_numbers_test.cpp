// A configuration's file with the unit's address written otherwise, as another tool may write it:
// the record keeps five bits of it, so a larger address is refused by validation naming the field,
// and the largest it keeps writes, verifies and reads back.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zvm_test {
namespace file_numbers_test {

TEST(zvm_file_numbers, an_address_past_five_bits_is_refused)
{
    struct row {
        wchar_t const* address;
        std::wstring error; // empty: let through, and it verifies
    } const rows[] = {
        {L"31", {}},
        {L"32", L"Значение поля \"Сетевой адрес\" (32) должно быть в диапазоне [0 .. 31]"},
        // Kept in a byte: -1 is 255.
        {L"-1", L"Значение поля \"Сетевой адрес\" (255) должно быть в диапазоне [0 .. 31]"},
    };
    for (auto const mode : {net_mode_definition::single, net_mode_definition::master}) {
        zvm2 const start = rich_config(mode);
        std::set<std::wstring> const base = page_walk::errors_of(start);
        for (row const& r : rows) {
            SCOPED_TRACE(platform::sys::wide_to_utf8(r.address));
            file_numbers::expect_opened(start, base, {{{{L"net"}, {L"address"}}, r.address}}, r.error);
        }
    }
}

} // namespace file_numbers_test
} // namespace zvm_test
