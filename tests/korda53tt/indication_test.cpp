// The forced indication of a КОРДА-53.ТТ 1.00 input and output as the pages offer and set it, and
// the codes the controller's records give it, through a memory-image file.
#include "common/comm/datfile.hpp"
#include "common/text.hpp"
#include "page_fixture.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace k53tt_test {
namespace indication_test {

namespace {

using D = display_type_definition;

// The bytes of the image file from controller address `addr` on.
bytes image_at(boost::filesystem::path const& file, unsigned addr, unsigned len)
{
    std::ifstream in(file.string(), std::ios::binary);
    in.seekg(512 + addr);
    bytes b(len);
    in.read(reinterpret_cast<char*>(b.data()), len);
    return b;
}

// The screens the controller has, in the order the pages offer them, and their record codes:
// bar graphs 1, trends 2, signalling 3.
TEST(korda53tt_indication, chosen_on_the_pages_and_coded_in_the_records)
{
    struct row {
        wchar_t const* caption;
        D::value_type type;
        unsigned code;
    } const rows[] = {
        {L"Нет", D::none, 0},
        {L"Тренды", D::trends, 2},
        {L"Барграфы", D::bars, 1},
        {L"Сигнализация", D::values, 3},
    };
    std::vector<std::wstring> offered;
    for (row const& r : rows)
        offered.push_back(r.caption);
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (row const& r : rows) {
        std::string const what = utf16_to_utf8(r.caption);
        korda53tt dev;
        input& in = dev.inps()[0][0];
        in.set_enabled(true);
        in.set_alarm(false);
        output& out = dev.outs()[0][0];
        out.set_enabled(true);
        out.set_alarm(false);
        // Input 1 of the first board, then output 1 of the base board.
        for (auto [tab, key] : {std::pair{"inputs", 0}, std::pair{"outputs", 104}}) {
            page_driver p(dev, tab);
            p.select(key);
            EXPECT_EQ(texts_of(p.named("alarm_type")), offered) << tab;
            p.choose("alarm_type", int(r.type));
            p.w.show("general");
        }
        ASSERT_EQ(dev.inps()[0][0].alarm_type().value(), r.type) << what;
        ASSERT_EQ(dev.outs()[0][0].alarm_type().value(), r.type) << what;
        {
            comm::datfile f(dir, 53, dev.raw_mod());
            dev.write(f);
        }
        auto const file = comm::datfile::filename(dir, 53);
        // Bits 0-2 of byte 12 of the input's record at 0, of byte 15 of the output's at 2016.
        EXPECT_EQ(image_at(file, 12, 1)[0] & 7u, r.code) << what;
        EXPECT_EQ(image_at(file, 2016 + 15, 1)[0] & 7u, r.code) << what;
        comm::datfile f(dir, 53);
        korda53tt back;
        back.read(f);
        EXPECT_EQ(back.inps()[0][0].alarm_type().value(), r.type) << what;
        EXPECT_EQ(back.outs()[0][0].alarm_type().value(), r.type) << what;
        EXPECT_EQ(error_of([&] { dev.verify(f); }), "no error") << what;
    }
    boost::filesystem::remove_all(dir);
}

} // namespace

} // namespace indication_test
} // namespace k53tt_test
