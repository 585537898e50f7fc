/*
 * Covers the text side of reports and imports: exporter markup and captions, importer descriptions
 * and lookup by extension, and the text forms of a MAC address. The lookup works on a shared
 * prototype list: device::factory::reg adds devices, each offers an importer through imp(), and
 * find_importers gathers them until done() empties the list.
 */
#include "common/exporter.hpp"
#include "common/importer.hpp"
#include "common/mac_address.hpp"
#include "test_device.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace report_test {

TEST(exporter, markup_and_words)
{
    std::ostringstream os;
    exporter::open_tag(os, "tr");
    exporter::tag(os, "td", L"a < b & Ж");
    exporter::tag(os, "td", boost::wformat(L"%d шт.") % 3);
    exporter::tag(os, "th", std::wstring(L"x"));
    exporter::close_tag(os, "tr");
    // Wide text goes out as UTF-8, so Ж is D0 96. A newline follows each closing tag but not
    // open_tag, so the first cell shares the row's line.
    EXPECT_EQ(os.str(), "<tr><td>a < b & \xD0\x96</td>\n<td>3 \xD1\x88\xD1\x82.</td>\n<th>x</th>\n</tr>\n");

    EXPECT_EQ(exporter::boolstr(true), L"да");
    EXPECT_EQ(exporter::boolstr(false), L"нет");
    EXPECT_EQ(exporter::enabled_str(true), L"активен");
    EXPECT_EQ(exporter::enabled_str(false), L"неактивен");

    // An empty name or description takes its punctuation along: no quotes, no comma.
    EXPECT_EQ(exporter::channel_caption(L"Вход I01", L"", L"", true), L"Вход I01 - активен");
    EXPECT_EQ(exporter::channel_caption(L"Вход I01", L"Давление", L"4-20 мА", false),
              L"Вход I01 \"Давление\", 4-20 мА - неактивен");
    EXPECT_EQ(exporter::channel_caption(L"Р1", L"", L"x", true), L"Р1, x - активен");
}

TEST(importer, texts_and_filter)
{
    struct k53 : importer {
        k53() : importer(L"Файлы КОРДА-53", L".k53") {}
        // Not called in this test; the body makes sure at compile time that error can be built
        // from a boost::wformat.
        std::unique_ptr<device> read_config(std::istream&, process_hook&) const override
        {
            throw error(boost::wformat(L"Неверный файл %s") % L"x.k53");
        }
    } imp;
    EXPECT_EQ(imp.file_descr(), L"Файлы КОРДА-53");
    EXPECT_EQ(imp.file_ext(), L".k53");
    // Two null-terminated strings back to back: 14 characters + 1, then 5 + 1, make 21. The
    // explicit length is needed because a plain literal would end at the first null.
    EXPECT_EQ(imp.file_filter(), std::wstring(L"Файлы КОРДА-53\0*.k53\0", 21));
    const importer::error e(L"Ошибка");
    EXPECT_EQ(e.message(), L"Ошибка");
}

namespace {

struct plain_importer : importer {
    plain_importer(const wchar_t* ext) : importer(L"Файлы", ext) {}
    std::unique_ptr<device> read_config(std::istream&, process_hook&) const override { return nullptr; }
};

struct importing_device : test_device {
    importing_device(const wchar_t* type, const importer* imp) : test_device(type), imp_(imp) {}
    std::unique_ptr<device> clone() const override { return std::make_unique<importing_device>(*this); }
    const importer* imp() const override { return imp_; }
    // Not owned, and shared by clones, so the importer must outlive the registered prototypes.
    const importer* imp_;
};

} // namespace

TEST(importer, found_by_extension_in_prototype_order)
{
    temp_settings settings;
    const plain_importer k53(L".k53"), xml(L".xml");
    device::factory::reg(std::make_unique<importing_device>(L"a", &k53));
    device::factory::reg(std::make_unique<importing_device>(L"b", nullptr));
    device::factory::reg(std::make_unique<importing_device>(L"c", &xml));
    device::factory::reg(std::make_unique<importing_device>(L"d", &k53));
    // Results follow registration order and keep duplicates: a and d both offer k53, so it appears
    // twice, while b offers none and is skipped. An empty extension matches every importer;
    // otherwise case and the leading dot count.
    EXPECT_EQ(importer::find_importers(L".k53"), (std::deque<const importer*>{&k53, &k53}));
    EXPECT_EQ(importer::find_importers(L".xml"), (std::deque<const importer*>{&xml}));
    EXPECT_EQ(importer::find_importers(L""), (std::deque<const importer*>{&k53, &xml, &k53}));
    EXPECT_TRUE(importer::find_importers(L".K53").empty());
    EXPECT_TRUE(importer::find_importers(L"k53").empty());
    // Must run while k53 and xml are alive, since the prototypes point at these locals.
    device::factory::done();
    EXPECT_TRUE(importer::find_importers(L"").empty());
}

TEST(mac_address, text_forms)
{
    const s_mac_address mac({0x00, 0x0A, 0x00, 0x00, 0x00, 0x01});
    // Groups are hexadecimal without leading zeros; parsing takes padded, upper-case and
    // 0x-prefixed groups too.
    EXPECT_EQ(mac.to_string(), "0-a-0-0-0-1");
    EXPECT_EQ(s_mac_address({0, 0x1a, 0x2b, 3, 0xff, 0x10}).to_string(), "0-1a-2b-3-ff-10");
    EXPECT_EQ(s_mac_address::from_string("00.0a.00.00.00.01"), mac);
    EXPECT_EQ(s_mac_address::from_string("00-0A-00-00-00-01"), mac);
    EXPECT_EQ(s_mac_address::from_string(mac.to_string()), mac);
    EXPECT_EQ(s_mac_address::from_string("0x0-0xa-0-0-0-1"), mac);
    const s_mac_address zero;
    // Rejected text gives the zero address, not an exception: five groups, a group above ff, mixed
    // separators, a sign or an overflowing number.
    for (const char* bad : {"00-0a-00-00-00", "100-0-0-0-0-0", "", "zz-0-0-0-0-0", "0-0-0.0-0-0", "-1-0-0-0-0-0",
                            "ffffffffffffffffffffff-0-0-0-0-0"})
        EXPECT_EQ(s_mac_address::from_string(bad), zero) << bad;
    EXPECT_NE(mac, zero);
    EXPECT_EQ(zero.to_bytes(), (std::array<unsigned char, 6>{}));
}

} // namespace report_test
