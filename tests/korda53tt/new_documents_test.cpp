// A new document of КОРДА-53 modules, made by the module's prototype as the program makes it, and
// what its own validation lists: nothing that stops a load into the controller.
#include "common/device.hpp"
#include "common/text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace k53tt_test {
namespace {

using record = unit::validator::record;

// The boards of a new modification, three universal input boards, count 24 passive current
// channels.
constexpr wchar_t ventilation[] =
    L"Если число пассивных токовых каналов превышает 16, то требуется корпус с вентиляционными отверстиями";

TEST(korda53_new_documents, validate_without_errors)
{
    struct row {
        const wchar_t* type;
        std::vector<std::wstring> records;
    } const rows[] = {
        {L"korda53_2l", {ventilation}},
        {L"korda53l", {ventilation}},
        {L"korda53tt", {ventilation}},
    };
    device::factory::init(ORDIK_BIN_DIR);
    for (row const& r : rows) {
        std::string const what = utf16_to_utf8(r.type);
        std::unique_ptr<device> d = device::factory::make(r.type);
        ASSERT_TRUE(d) << what;
        unit::validator v(*d);
        d->validate(v);
        std::vector<std::wstring> seen;
        for (record const& x : v) {
            seen.push_back(x.descr());
            EXPECT_EQ(x.type(), record::warning) << what << ": " << utf16_to_utf8(x.descr());
        }
        EXPECT_EQ(seen, r.records) << what << ": " << seen.size() << " records";
    }
    device::factory::done();
}

} // namespace
} // namespace k53tt_test
