// A new document of each КОРДА-53 module, made by the module's prototype as the program makes it,
// and what its own validation lists: nothing that stops a load into the controller.
#include "common/device.hpp"
#include "common/text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace app_test {
namespace new_documents53_test {

namespace {

using record = unit::validator::record;

// The boards of a new modification, three universal input boards, count 24 passive current
// channels.
constexpr wchar_t ventilation[] =
    L"Если число пассивных токовых каналов превышает 16, то требуется корпус с вентиляционными отверстиями";
// КОРДА-53.ТТ from 3.00 starts with one mimic scheme, as yet empty.
constexpr wchar_t empty_scheme[] = L"Не задано ни одного элемента";

TEST(korda53_new_documents, validate_without_errors)
{
    struct row {
        const wchar_t* type;
        std::vector<std::wstring> records;
    } const rows[] = {
        {L"korda53_2ln", {ventilation}},
        {L"korda53_2l", {ventilation}},
        {L"korda53l", {ventilation}},
        {L"korda53l2", {ventilation}},
        {L"korda53tt", {ventilation}},
        {L"korda53_2tt", {ventilation}},
        {L"korda53tt2", {ventilation, empty_scheme}},
        {L"korda53lt2", {ventilation}},
        {L"korda53_2lt", {ventilation}},
        {L"korda53lt", {ventilation}},
    };
    device::factory::init(ORDIK_MODULE_BIN_DIR);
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

} // namespace new_documents53_test
} // namespace app_test
