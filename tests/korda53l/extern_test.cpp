// The 13-byte external channel record of КОРДА-53.Л: its bytes, the device number codes, the block
// at 92352, the document without a scale and the verification.
#include "helpers.hpp"

#include "family53/extern_chans.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace extern_test {

namespace {

using test_doubles::mem;
using test_doubles::records;
using ext = extern_chan_type_definition;

bytes packed(extern_chan const& c)
{
    bytes r(extern_chan::SHORT_RECORD_SIZE, 0xEE);
    c.pack(r.data(), unsigned(r.size()));
    return r;
}

} // namespace

TEST(korda53l_extern, record_bytes)
{
    EXPECT_EQ(extern_chan::record_size(), 13u);
    extern_chan c;
    c.set_pos(L"T1");
    c.set_eu(17);
    c.set_devnum(5);
    c.set_devpos(200);
    c.set_type(ext::output);
    c.set_inv(true);
    c.set_alarm(true);
    bytes const r = packed(c);
    EXPECT_EQ(r, (bytes{'T', '1', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 17, 0x1C, 5, 200}));
    EXPECT_TRUE(c.is_dsc());
    extern_chan back;
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_TRUE(back == c);

    c.set_type(ext::analog);
    c.set_inv(false);
    c.set_alarm(false);
    c.set_arch(true);
    EXPECT_EQ(packed(c)[10], 0x01);
    EXPECT_FALSE(c.is_dsc());
}

// Bus devices 0-7 keep their number, 22-269 take the codes from 8; others have no code.
TEST(korda53l_extern, device_number_codes)
{
    struct row {
        unsigned devnum;
        int code;
    } const rows[] = {{0, 0}, {7, 7}, {22, 8}, {30, 16}, {31, 17}, {269, 255}, {8, -1}, {10, -1}, {21, -1}, {270, -1}};
    for (row const& r : rows) {
        extern_chan c;
        c.set_devnum(r.devnum);
        EXPECT_EQ(extern_chan::has_device_code(r.devnum), r.code >= 0) << r.devnum;
        if (r.code < 0) {
            bytes rec(13);
            EXPECT_NE(error_of([&] { c.pack(rec.data(), 13); }).find("не имеет кода в записи"), std::string::npos);
            continue;
        }
        bytes const rec = packed(c);
        EXPECT_EQ(rec[11], r.code) << r.devnum;
        extern_chan back;
        back.unpack(rec.data(), 13);
        EXPECT_EQ(back.devnum(), r.devnum);
    }
    // A number without a code is a validation error of its channel.
    korda53l d;
    d.exts()[3].set_devnum(10);
    auto const all = records(d);
    EXPECT_NE(
        std::find(all.begin(), all.end(), "1 3 Номер внешнего устройства 10 недопустим: допустимы 1 .. 7 и 22 .. 269"),
        all.end());
}

TEST(korda53l_extern, block_and_verification)
{
    korda53l d;
    d.exts()[0].set_devnum(1);
    d.exts()[127].set_devnum(22);
    d.exts()[127].set_pos(L"Последний");
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.exts().write(ctl);
    EXPECT_TRUE(wrote_at(ctl.log, 92352, 1664));
    EXPECT_EQ(ctl.mem[92352 + 11], 1);
    EXPECT_EQ(ctl.mem[92352 + 13 * 127 + 11], 8);
    EXPECT_NO_THROW(d.exts().verify(ctl));

    // The kinds alone come from the controller.
    korda53l other;
    other.exts()[127].set_pos(L"Свой");
    std::wstring const own = other.exts()[127].pos();
    ctl.mem[92352 + 13 * 127 + 10] = 0x02;
    ctl.set_dev(&other);
    other.exts().read_types(ctl);
    EXPECT_EQ(other.exts()[127].type(), ext::discrete);
    EXPECT_EQ(other.exts()[127].pos(), own);
    EXPECT_EQ(other.exts()[127].devnum(), 0u);

    // Channel 5 differing in its alarm flag alone is named.
    ctl.set_dev(&d);
    d.exts().write(ctl);
    d.exts()[5].set_devnum(2);
    d.exts().write(ctl);
    ctl.mem[92352 + 13 * 5 + 10] |= 0x10;
    std::string const e = error_of([&] { d.exts().verify(ctl); });
    EXPECT_NE(e.find("Внешний канал В6 не совпадает"), std::string::npos) << e;
}

TEST(korda53l_extern, document_without_scale)
{
    extern_chan c;
    c.set_devnum(3);
    c.set_pos(L"P");
    s11n::storage node(nullptr, L"extern_chan");
    c.save(node);
    std::vector<std::wstring> names;
    for (auto const& n : node)
        names.push_back(n.name());
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"devnum", L"devpos", L"type", L"pos", L"eu", L"inv", L"arch", L"alarm"}));
    // A scale in a file is ignored; missing keys keep their fields.
    s11n::storage file(nullptr, L"extern_chan");
    file.put(L"devpos", 9u);
    file.put_child(L"scale").put(L"low", 5.0);
    extern_chan back = c;
    back.load(file);
    EXPECT_EQ(back.devnum(), 3u);
    EXPECT_EQ(back.devpos(), 9u);
    EXPECT_TRUE(back.sc() == extern_chan().sc());
}

} // namespace extern_test
} // namespace k53old_test
