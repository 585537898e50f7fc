// A read names every byte the next write would change: the spare bits of input records and a
// group's flag byte, which every write gives as the document holds them.
#include "rich_config.hpp"

#include "family42/analog_input.hpp"
#include "kit/read_rows.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace k42vt_test {
namespace read_check_test {

namespace {

// Board and place of the first input of kind T, if the boards have one.
template <class T, class Device>
std::optional<std::pair<unsigned, unsigned>> first_of(Device const& d)
{
    for (unsigned b = 0; b < 3; ++b)
        for (unsigned i = 0; i < d.inps()[b].size(); ++i)
            if (dynamic_cast<T const*>(&d.inps()[b][i]))
                return std::pair{b, i};
    return std::nullopt;
}

// Where an input's record begins: its name's first letter is its first byte.
template <class Device>
unsigned record_of(Device const& d, std::pair<unsigned, unsigned> at)
{
    return read_rows::moved_at(d, [&](Device& m) {
        input& in = m.inps()[at.first][at.second];
        in.set_posit(L"Ж" + in.posit().substr(1));
    });
}

template <class Device>
void check(Device d)
{
    std::vector<read_rows::plant> rows;
    auto bits = [](unsigned at, unsigned char mask) { return [at, mask](read_rows::bytes& m) { m[at] ^= mask; }; };
    if (auto const contact = first_of<discrete_input>(d)) {
        input& in = d.inps()[contact->first][contact->second];
        in.set_enabled(true);
        in.set_posit(L"Дверь");
        unsigned const c = record_of(d, *contact);
        std::wstring const n = in.name() + L": байт ";
        rows.push_back({"contact: byte 10 bits 1 and 3", bits(c + 10, 0x0A), {n + L"10 — в контроллере "}});
        rows.push_back({"contact: byte 11 bits 4-7", bits(c + 11, 0xF0), {n + L"11 — в контроллере "}});
        rows.push_back({"contact: byte 17 bit 5", bits(c + 17, 0x20), {n + L"17 — в контроллере "}});
    }
    auto const analog = first_of<analog_input>(d);
    ASSERT_TRUE(analog);
    input& in = d.inps()[analog->first][analog->second];
    in.set_enabled(true);
    in.set_posit(L"Давление");
    unsigned const a = record_of(d, *analog);
    std::wstring const n = in.name() + L": байт ";
    rows.push_back({"analog: byte 38 bit 4", bits(a + 38, 0x10), {n + L"38 — в контроллере "}});
    rows.push_back({"analog: byte 39 bits 1, 3, 4 and 7", bits(a + 39, 0x9A), {n + L"39 — в контроллере "}});
    unsigned const group = read_rows::moved_at(d, [](Device& m) { m.ifaces()[0].set_pos(L"Жотел"); });
    rows.push_back({"group 3: byte 6 holds 2",
                    [=](read_rows::bytes& m) { m[group + 2 * iface_groups::group::RECORD_SIZE + 6] = 2; },
                    {L"Интерфейсная группа 3: байт 6 — в контроллере 02, при записи будет 01"}});
    // The trends' display limits, which the controller does not keep, are the configuration's.
    read_rows::expect_named(d, rows, 1);
}

} // namespace

TEST(korda42vt_read_check, spare_bits_of_inputs_and_a_groups_flag_byte_are_named)
{
    check(rich_config<korda42vt>(mount_definition::box));
    check(rich_config<korda42vtm>(mount_definition::board));
}

} // namespace read_check_test
} // namespace k42vt_test
