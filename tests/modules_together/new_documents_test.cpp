// A new document of every module, made by the module's prototype as the program makes it, written
// to a simulated controller and read back into another new document: both save the same text, the
// items not in use included.
#include "kit/settings_folder.hpp"
#include "kit/walk/document_change.hpp"
#include "sim/device_fakes.hpp"

#include "common/device.hpp"
#include "common/load_notes.hpp"
#include "common/s11n/storage.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace new_documents_test {

namespace {

testing::Environment* const settings =
    testing::AddGlobalTestEnvironment(new test_doubles::settings_folder("new_documents_tests_"));

using document_change::difference;

// Differences a write and a read give by the controller's own rule, by type prefix, the element
// the attribute stands on and the attribute.
struct kept_row {
    char const* types;
    char const* element;
    char const* attribute;
    char const* reason;
};

// None today: a trend whose display limits a write does not send keeps its own when the controller
// holds none.
std::vector<kept_row> const kept_rows = {};

bool kept(std::string const& type, difference const& d, std::vector<bool>& used)
{
    for (std::size_t i = 0; i < std::size(kept_rows); ++i) {
        kept_row const& k = kept_rows[i];
        if (type.starts_with(k.types) && d.attribute == k.attribute && d.path.find(k.element) != std::string::npos) {
            used[i] = true;
            return true;
        }
    }
    return false;
}

// A controller written with a new document of the type and read back into another.
struct round_trip {
    std::string written;
    std::string read;
    std::string failed;
};

round_trip write_and_read(std::wstring const& type)
{
    round_trip r;
    std::unique_ptr<device> const d = device::factory::make(type);
    std::unique_ptr<device> const back = device::factory::make(type);
    if (!d || !back) {
        r.failed = "no prototype";
        return r;
    }
    r.written = sim::document(*d);
    try {
        sim::memory_controller ctl(d->raw_mod());
        d->write(ctl);
        back->read(ctl);
    } catch (std::exception const& x) {
        r.failed = x.what();
        return r;
    }
    r.read = sim::document(*back);
    return r;
}

char const* const types[] = {
    "korda42ntm", "korda42t",    "korda42tt",   "korda42vt",   "korda42vtm",  "korda46lt", "korda46t",
    "korda46vt",  "korda53_2l",  "korda53_2ln", "korda53_2lt", "korda53_2tt", "korda53l",  "korda53l2",
    "korda53lt",  "korda53lt2",  "korda53tt",   "korda53tt2",  "korda77",     "korda77l",  "korda77lm",
    "korda77nf",  "korda_mt_lt", "korda_mt_t",  "zvm2",
};

// What a new device of the type tells when it loads the document d saved.
std::string notes_of_reopening(std::wstring const& type, device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::unique_ptr<device> const back = device::factory::make(type);
    load_notes gathered;
    back->load(root);
    std::string out;
    for (std::wstring const& n : gathered.texts())
        out += platform::sys::wide_to_utf8(n) + "\n";
    return out;
}

TEST(new_documents, a_new_document_written_and_read_back_saves_the_same_text)
{
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    std::vector<bool> used(std::size(kept_rows));
    for (char const* type : types) {
        SCOPED_TRACE(type);
        round_trip const r = write_and_read(platform::sys::utf8_to_wide(type));
        EXPECT_EQ(r.failed, "") << "the write and the read go through";
        if (!r.failed.empty())
            continue;
        std::string differ;
        for (difference const& d : document_change::differences(r.written, r.read))
            if (!kept(type, d, used))
                differ += d.text + "\n";
        EXPECT_EQ(differ, "");
    }
    device::factory::done();
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "a kept row finds no difference: " << kept_rows[i].reason;
}

// A new document of each type opens again without a note: each list holds as many items as the
// controller.
TEST(new_documents, a_document_the_program_saves_opens_without_a_note)
{
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    for (char const* type : types) {
        SCOPED_TRACE(type);
        std::wstring const name = platform::sys::utf8_to_wide(type);
        std::unique_ptr<device> const d = device::factory::make(name);
        ASSERT_TRUE(d);
        EXPECT_EQ(notes_of_reopening(name, *d), "");
    }
    device::factory::done();
}

} // namespace

} // namespace new_documents_test
