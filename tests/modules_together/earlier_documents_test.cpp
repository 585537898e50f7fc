// Documents earlier versions of the program saved, each opened as the program opens a file. It
// refuses at validation only what the version that saved it refused (beside each document, one
// message a line). One that version let through writes to a simulated controller and verifies; read
// back into a new document, and saved and reopened, it writes the same bytes again.
#include "kit/settings_folder.hpp"
#include "kit/walk/document_change.hpp"
#include "sim/device_fakes.hpp"

#include "common/device.hpp"
#include "common/load_notes.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

namespace earlier_documents_test {

namespace {

namespace fs = std::filesystem;

testing::Environment* const settings =
    testing::AddGlobalTestEnvironment(new test_doubles::settings_folder("earlier_documents_tests_"));

// One folder per earlier version, a file per document it saved.
std::vector<fs::path> documents()
{
    std::vector<fs::path> out;
    for (auto const& e : fs::recursive_directory_iterator(ORDIK_EARLIER_DOCUMENTS))
        if (e.is_regular_file() && e.path().extension() == ".oxf")
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string joined(std::vector<std::wstring> const& texts)
{
    std::string out;
    for (std::wstring const& t : texts)
        out += platform::sys::wide_to_utf8(t) + "\n";
    return out;
}

std::string errors_of(device const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::string out;
    for (auto const& r : v)
        if (r.type() == unit::validator::record::error)
            out += platform::sys::wide_to_utf8(r.descr()) + "\n";
    return out;
}

using bytes = std::vector<unsigned char>;

// What validation refuses since a document was saved: a setting its records cannot hold, named by
// the message. A row that refuses nothing fails.
struct refused_since {
    char const* file;
    char const* message;
    char const* reason;
};

std::vector<refused_since> const refused_since_rows = {
    {"129b01ed/korda42ntm.oxf", "В поле Выход канал Вход 02 не является аналоговым выходом",
     "a loop's output on an input that is no analog output: the controller drives nothing there"},
    {"cbb78468/korda42ntm.oxf", "В поле Выход канал Вход 02 не является аналоговым выходом",
     "the same loop, saved later"},
};

// The document of a file, opened as the program opens one, and the notes its opening gives.
std::unique_ptr<device> opened(fs::path const& file, std::vector<std::wstring>& notes)
{
    std::ifstream in(file, std::ios::binary);
    s11n::storage root;
    s11n::xml::read(in, root);
    std::unique_ptr<device> d = device::factory::make(root.get_child(L"device").value());
    if (!d)
        throw std::runtime_error("no module takes the document");
    load_notes gathered;
    d->load(root);
    notes = gathered.texts();
    return d;
}

// The lines of a text, sorted.
std::vector<std::string> lines(std::string const& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    std::sort(out.begin(), out.end());
    return out;
}

std::string read_file(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The controller's memory after a write of d, over a memory that held `before`.
bytes written(device const& d, bytes const& before = {})
{
    sim::memory_controller ctl(d.raw_mod());
    if (!before.empty())
        ctl.mem = before;
    d.write(ctl);
    d.verify(ctl);
    return ctl.mem;
}

// The places where two memories differ, the first few.
std::string differing(bytes const& a, bytes const& b)
{
    std::string out;
    unsigned n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i] && n++ < 8)
            out += "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " -> " + std::to_string(b[i]) + "\n";
    if (n > 8)
        out += std::to_string(n) + " bytes in all\n";
    return out;
}

// The document d saved and opened again by a new device of its type.
std::unique_ptr<device> reopened(device const& d)
{
    std::unique_ptr<device> back = device::factory::make(d.class_name());
    sim::load_document(*back, sim::document(d));
    return back;
}

TEST(earlier_documents, open_validate_write_and_read_back_as_the_version_that_saved_them)
{
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    std::set<std::wstring> reached;
    std::vector<bool> used(refused_since_rows.size());
    for (fs::path const& file : documents()) {
        std::string const name = fs::relative(file, ORDIK_EARLIER_DOCUMENTS).string();
        SCOPED_TRACE(name);
        std::unique_ptr<device> d;
        std::vector<std::wstring> notes;
        try {
            d = opened(file, notes);
        } catch (std::exception const& x) {
            ADD_FAILURE() << "does not open: " << x.what();
            continue;
        }
        ASSERT_TRUE(d);
        reached.insert(d->class_name());
        std::string refused = read_file(fs::path(file).replace_extension(".errors"));
        std::string const then = refused;
        for (std::size_t i = 0; i < refused_since_rows.size(); ++i)
            if (name == refused_since_rows[i].file) {
                refused += std::string(refused_since_rows[i].message) + "\n";
                used[i] = true;
            }
        std::cout << name << ": " << platform::sys::wide_to_utf8(d->class_name()) << ", " << notes.size()
                  << " notes at opening, " << std::count(then.begin(), then.end(), '\n')
                  << " errors of the version that saved it\n"
                  << joined(notes);
        EXPECT_EQ(lines(errors_of(*d)), lines(refused)) << "validation refuses what the version that saved it refused";
        if (!refused.empty())
            continue;
        try {
            bytes const first = written(*d);
            std::unique_ptr<device> const back = device::factory::make(d->class_name());
            ASSERT_TRUE(back);
            sim::memory_controller ctl(d->raw_mod());
            ctl.mem = first;
            back->read(ctl);
            EXPECT_EQ(differing(first, written(*back, first)), "") << "read back, it writes the same bytes";
            EXPECT_EQ(differing(first, written(*reopened(*d))), "") << "saved and reopened, it writes the same bytes";
        } catch (std::exception const& x) {
            ADD_FAILURE() << "the write, verify or read fails: " << x.what();
        }
    }
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "a row names no document: " << refused_since_rows[i].file;
    // Every type the program loads has a document of an earlier version.
    for (auto const& proto : device::factory::prototypes())
        EXPECT_TRUE(reached.contains(proto->class_name()))
            << "no earlier document of " << platform::sys::wide_to_utf8(proto->class_name());
    device::factory::done();
}

} // namespace

} // namespace earlier_documents_test
