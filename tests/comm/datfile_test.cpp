// The memory-image file: name, header, growth, refusals and the operations a file cannot do.
#include "common/comm/datfile.hpp"
#include "full_disk.hpp"
#include "helpers.hpp"

#include "platform/sys/error_text.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace datfile_test {

using comm::datfile;
using comm_test::bytes;
namespace fs = boost::filesystem;

namespace {

// Every test works in a folder of its own, so serial numbers can repeat between tests without one
// finding another's image.
class datfile_test : public testing::Test {
protected:
    // unique_path replaces each % with a random hexadecimal digit, which keeps test processes
    // running at once apart. The name is fixed at construction; the folder itself appears in
    // SetUp.
    fs::path dir = fs::temp_directory_path() / fs::unique_path("datfile-%%%%-%%%%");
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Reads the raw file with a plain stream, so a test can check the bytes on disk without
    // trusting datfile's own reader. A file that cannot be opened gives an empty result.
    bytes file_bytes(unsigned short serial) const
    {
        std::ifstream in(datfile::filename(dir, serial).string(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole file, since opening an ofstream this way truncates what was there.
    void write_file(unsigned short serial, const bytes& b) const
    {
        std::ofstream out(datfile::filename(dir, serial).string(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
};

TEST_F(datfile_test, file_name)
{
    // The serial is padded with zeros to four digits, so 42 becomes 0042.
    EXPECT_EQ(datfile::filename("/media/usb", 42), fs::path("/media/usb/eepr0042.dat"));
    EXPECT_EQ(datfile::filename("x", 9999).filename(), fs::path("eepr9999.dat"));
}

TEST_F(datfile_test, header_of_a_new_file)
{
    const bytes mod = {'K', '4', '6', 'T', 1, 2, 3, 4, 5, 6};
    datfile f(dir, 7, mod);
    // The file is read while f is still open, so the header must have reached it by the time the
    // constructor returns.
    const bytes b = file_bytes(7);
    ASSERT_EQ(b.size(), 512u);
    // Numbers are little-endian: the header size 00 02 is 0x200, or 512. The serial is stored as
    // four ASCII digits. Byte 20 is the length of the modification record, here 10, so the record
    // fills bytes 21 to 30 and zeros run from 31 to the end of the header.
    struct {
        std::size_t offset;
        bytes expected;
    } fields[] = {
        {0, {'e', 'e', 'p', 'r'}},
        {4, {1, 0, 0, 0}},
        {8, {0x00, 0x02, 0, 0}},
        {12, {'0', '0', '0', '7'}},
        {16, {0, 0, 0, 0}},
        {20, {10}},
        {21, mod},
        {31, bytes(512 - 31, 0)},
    };
    for (const auto& field : fields)
        EXPECT_EQ(bytes(b.begin() + field.offset, b.begin() + field.offset + field.expected.size()), field.expected)
            << "offset " << field.offset;
    EXPECT_EQ(f.read_mod(), mod);
    // The record is read again through a second object, which has nothing but the file to take it
    // from.
    EXPECT_EQ(datfile(dir, 7).read_mod(), mod);
}

TEST_F(datfile_test, writes_past_the_end_grow_the_file_and_reads_change_nothing)
{
    const auto size = [&] { return fs::file_size(datfile::filename(dir, 7)); };
    {
        datfile f(dir, 7, {});
        const bytes data(100, 0xAB);
        // Memory address 0 lies right after the 512-byte header, so 100 bytes at 0x200 end at file
        // offset 512 + 512 + 100 = 1124.
        f.write_mem(0x200, data);
        EXPECT_EQ(size(), 512u + 0x200 + 100);

        // The buffer starts as 0xFF so that the zeros can only come from the read. This range was
        // never written but lies inside the file, so it does not make the image short.
        bytes gap(0x200, 0xFF);
        f.read_mem(0, gap);
        EXPECT_EQ(gap, bytes(0x200, 0));
        EXPECT_NO_THROW(f.check_whole());

        // Partly and wholly beyond the end: zeros, the file as it was, and the image found short.
        bytes tail(200, 0xFF);
        // The read starts 50 bytes into the 100 written ones: 50 come from the file, and the other
        // 150 of the 200 are filled with zeros.
        f.read_mem(0x200 + 50, tail);
        EXPECT_EQ(bytes(tail.begin(), tail.begin() + 50), bytes(50, 0xAB));
        EXPECT_EQ(bytes(tail.begin() + 50, tail.end()), bytes(150, 0));
        bytes far(16, 0xFF);
        f.read_mem(0x100000, far);
        EXPECT_EQ(far, bytes(16, 0));
        bytes none;
        f.read_mem(0x200000, none);
        EXPECT_EQ(size(), 512u + 0x200 + 100);
        try {
            // Reads past the end do not throw by themselves. The object remembers them and reports
            // them here, so a caller has to ask after its reads.
            f.check_whole();
            FAIL() << "a read past the end passed";
        } catch (const datfile::short_image& e) {
            EXPECT_EQ(e.message(), L"Ошибка чтения данных: файл \"" + datfile::filename(dir, 7).wstring()
                                       + L"\" короче конфигурации, которую он хранит");
        }
    }
    // The shortage belongs to the object that met it and not to the file: a newly opened image
    // that reads only what is there passes check_whole.
    datfile again(dir, 7);
    bytes back(100);
    again.read_mem(0x200, back);
    EXPECT_EQ(back, bytes(100, 0xAB));
    EXPECT_NO_THROW(again.check_whole());
}

// An image that may not be written opens and reads; a write into it is refused.
TEST_F(datfile_test, a_read_only_image_is_read)
{
    {
        // The block closes the writing object before the permissions change, so the object below
        // has to open the file under the new ones.
        datfile f(dir, 8, {1, 2, 3});
        f.write_mem(0, bytes{5, 6, 7});
    }
    const fs::path file = datfile::filename(dir, 8);
    fs::permissions(file, fs::owner_read | fs::group_read | fs::others_read);
    datfile f(dir, 8);
    EXPECT_EQ(f.read_mod(), (bytes{1, 2, 3}));
    bytes b(3);
    f.read_mem(0, b);
    EXPECT_EQ(b, (bytes{5, 6, 7}));
    // Root may write regardless of the permission bits, so the refusal can be seen only under
    // another user.
    if (::geteuid() != 0) {
        EXPECT_THROW(f.write_mem(0, b), exception);
        EXPECT_EQ(fs::file_size(file), 512u + 3);
    }
    fs::permissions(file, fs::owner_all);
}

// A disk that cannot take a write, in a child process: image 7 is written first (on a small file
// system of the child's own, when asked), then `refuse` makes the disk refuse more. Each step then
// writes past the image's end, into a gap before the bytes it holds, and a new image 8; the last
// reads image 7 back. A step that fails names the file and the system's reason, and no signal
// ends the child.
class refusing_disk : public datfile_test {
protected:
    const bytes mod = {'K', '4', '6'};

    // One line a step: the error's text, or "written"; "unprepared" when no small file system
    // can be mounted.
    std::vector<std::wstring> steps(bool small, const std::function<void()>& refuse) const
    {
        // Image 7 is opened anew for each write, so a failed step leaves no object behind for the
        // next one.
        const auto write = [&](unsigned addr) { datfile(dir, 7).write_mem(addr, bytes(100, 0xAB)); };
        // Image 7 ends at address 0x4004. The write at 0x10000 has to lengthen the file, while the
        // one at 0x2000 falls in the unwritten gap below 0x4000 and would leave its length as it
        // is; both must be refused.
        const std::function<void()> steps[] = {
            [&] { write(0x10000); },
            [&] { write(0x2000); },
            [&] { datfile(dir, 8, mod); },
            [&] {
                // Throwing turns a wrong state into a line of text, so here "written" means that
                // the check held: the record and the four bytes are intact, and the failed
                // creation of image 8 left no file behind.
                datfile f(dir, 7);
                bytes held(4);
                f.read_mem(0x4000, held);
                if (f.read_mod() != mod || held != bytes(4, 0x5A) || fs::exists(datfile::filename(dir, 8)))
                    throw exception(std::wstring(L"image 7 changed, or image 8 is there"));
            },
        };
        // The limits and mounts are made inside the child so that they do not touch the test
        // process. The outcome comes back as one UTF-8 string and is split into lines below.
        const std::string text = full_disk::in_child([&] {
            // The mount comes before image 7 is written, because it covers the folder and would
            // hide a file made there earlier.
            if (small && !full_disk::mount_small(dir.string(), 64))
                return std::string("unprepared");
            // This has to succeed, so it runs before refuse; an exception here is not caught by
            // the step loop.
            datfile(dir, 7, mod).write_mem(0x4000, bytes(4, 0x5A));
            refuse();
            std::string lines;
            for (const auto& step : steps) {
                try {
                    step();
                    lines += "written";
                } catch (const exception& e) {
                    lines += platform::sys::wide_to_utf8(e.message());
                }
                lines += '\n';
            }
            return lines;
        });
        std::vector<std::wstring> result;
        std::wstring wide = platform::sys::utf8_to_wide(text);
        // Each pass takes the text up to the next line feed and erases it. Four finished steps
        // give four entries and an empty rest.
        for (std::size_t at; (at = wide.find(L'\n')) != std::wstring::npos; wide.erase(0, at + 1))
            result.push_back(wide.substr(0, at));
        // Text without a closing line feed is kept too; this is how "unprepared" arrives as a
        // single entry.
        if (!wide.empty())
            result.push_back(wide);
        return result;
    }
    // The expected lines in step order: both writes name image 7, the creation names image 8, and
    // the last step succeeds.
    std::vector<std::wstring> refused(int code) const
    {
        const auto text = [&](unsigned short serial) {
            return L"Ошибка записи данных: файл \""
                   + platform::sys::utf8_to_wide(datfile::filename(dir, serial).string()) + L"\": "
                   + platform::sys::error_text(code);
        };
        return {text(7), text(7), text(8), L"written"};
    }
};

TEST_F(refusing_disk, past_the_file_size_limit)
{
    // A write past a process's file size limit gives EFBIG, and by default also the signal
    // SIGXFSZ, which ends the process. Getting all four lines back shows that the child lived
    // through it.
    EXPECT_EQ(steps(false, [] { full_disk::limit_file_size(100); }), refused(EFBIG));
}

TEST_F(refusing_disk, full)
{
    const auto outcome = steps(true, [&] { full_disk::fill((dir / "filler").string()); });
    // Mounting needs rights that the test run may not have. This exact result skips the test;
    // anything else is compared as usual.
    if (outcome == std::vector<std::wstring>{L"unprepared"})
        GTEST_SKIP() << "no small file system can be mounted here to fill";
    EXPECT_EQ(outcome, refused(ENOSPC));
}

TEST_F(datfile_test, files_that_are_not_images)
{
    // The temporary is destroyed at the end of the statement, so the file is closed before its
    // bytes are taken as the valid pattern.
    datfile(dir, 7, {1, 2, 3});
    const bytes good = file_bytes(7);
    struct {
        const char* name;
        std::size_t offset;
        bytes value;
    } cases[] = {
        {"another serial number", 12, {'0', '0', '0', '8'}},
        {"version 3", 4, {3}},
        {"version 0", 4, {0}},
        {"header size", 8, {0x01, 0x02}},
        {"tag", 0, {'E'}},
    };
    // Each case starts from the valid bytes and changes one field, so the refusal can only come
    // from that field. The header size 01 02, for example, reads as 513 where 512 is expected, and
    // serial 0008 disagrees with the file name's 0007.
    for (const auto& c : cases) {
        bytes b = good;
        std::copy(c.value.begin(), c.value.end(), b.begin() + c.offset);
        write_file(7, b);
        EXPECT_THROW(datfile(dir, 7), datfile::invalid_format) << c.name;
    }
    // New files carry version 1. Version 2 opens as well, which makes 1 and 2 the accepted range
    // between the refused 0 and 3.
    bytes v2 = good;
    v2[4] = 2;
    write_file(7, v2);
    EXPECT_NO_THROW(datfile(dir, 7));

    // 100 bytes cannot hold the 512-byte header, and this is reported as read_error with its own
    // text, not as invalid_format.
    write_file(7, bytes(100, 0));
    const std::wstring name = platform::sys::utf8_to_wide(datfile::filename(dir, 7).string());
    try {
        datfile(dir, 7);
        FAIL() << "opened a short file";
    } catch (const datfile::read_error& e) {
        EXPECT_EQ(e.message(), L"Ошибка чтения данных: файл \"" + name + L"\" короче заголовка FLASH-образа");
    }
}

// A file that is not there, or that cannot be read, is named with the system's reason in Russian.
TEST_F(datfile_test, a_file_it_cannot_open_is_named)
{
    const std::wstring missing = platform::sys::utf8_to_wide(datfile::filename(dir, 8).string());
    // A folder under the image's name makes the path exist without being a file. The refusal then
    // carries a fixed text in place of a system reason.
    fs::create_directories(datfile::filename(dir, 9));
    const std::wstring folder = platform::sys::utf8_to_wide(datfile::filename(dir, 9).string());
    const struct {
        const char* what;
        // The constructor call is wrapped in a function so that it runs inside the try block below
        // and not while the table is built.
        std::function<void()> open;
        std::wstring text;
    } cases[] = {
        {"no such file", [&] { datfile(dir, 8); },
         L"Не удалось открыть файл \"" + missing + L"\": " + platform::sys::error_text(ENOENT)},
        {"no such file, by its path", [&] { datfile(datfile::filename(dir, 8)); },
         L"Не удалось открыть файл \"" + missing + L"\": " + platform::sys::error_text(ENOENT)},
        {"a folder", [&] { datfile(datfile::filename(dir, 9)); },
         L"Не удалось открыть файл \"" + folder + L"\": это не файл"},
    };
    for (const auto& c : cases) {
        try {
            c.open();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const exception& e) {
            EXPECT_EQ(e.message(), c.text) << c.what;
        }
    }
}

// Opened by its path, a file of any name is the one read; its serial number is the header's.
TEST_F(datfile_test, opened_by_path_reads_that_file_and_takes_the_header_serial)
{
    datfile(dir, 42, {1, 2});
    datfile(dir, 43, {3});
    // The copy has 42 in its name and 43 in its header, so the serial returned shows which of the
    // two was used.
    const fs::path copy = dir / "eepr0042 (копия).dat";
    fs::copy_file(datfile::filename(dir, 43), copy);
    datfile opened(copy);
    EXPECT_EQ(opened.serial(), 43);
    EXPECT_EQ(opened.read_mod(), bytes{3});
    EXPECT_EQ(opened.path(), copy);
    EXPECT_EQ(datfile(dir, 42).serial(), 42);
}

TEST_F(datfile_test, refuses_long_records_and_five_digit_serials)
{
    // Both limits at once: the highest serial, and the longest record whose length fits the single
    // byte at offset 20.
    EXPECT_NO_THROW(datfile(dir, 9999, bytes(255, 1)));
    try {
        datfile(dir, 1, bytes(256, 1));
        FAIL() << "created";
    } catch (const exception& e) {
        EXPECT_EQ(e.message(), L"Запись модификации контроллера слишком длинная: 256 байт (не более 255)");
    }
    // The length is checked before anything is created, so a refused record leaves no file.
    EXPECT_FALSE(fs::exists(datfile::filename(dir, 1)));
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list. The first creates an image and the second
    // opens one.
    for (auto make :
         {+[](const fs::path& d) { datfile(d, 10000, {}); }, +[](const fs::path& d) { datfile(d, 10000); }}) {
        try {
            make(dir);
            FAIL() << "accepted serial 10000";
        } catch (const exception& e) {
            EXPECT_EQ(e.message(), L"Неверный серийный номер контроллера: 10000 (допустимы номера от 0 до 9999)");
        }
    }
}

TEST_F(datfile_test, what_a_file_cannot_do)
{
    datfile f(dir, 3, {});
    try {
        f.read_time();
        FAIL();
    } catch (const datfile::unsupported_operation& e) {
        EXPECT_EQ(e.message(), L"Операция не поддерживается");
    }
    EXPECT_THROW(f.write_time(timestamp(2024, 1, 1)), datfile::unsupported_operation);
    // Unlike the time operations, these calls are accepted and do nothing; the file size at the
    // end shows that no byte was added after the header.
    f.set_prog_mode(true, true);
    f.save_mod();
    f.set_korbus();
    f.reinit_cyclo();
    f.reinit_trends("ab", 2);
    f.clear_arch();
    f.clear_stat(5000);
    EXPECT_TRUE(f.read_analogs(false).empty());
    EXPECT_EQ(fs::file_size(datfile::filename(dir, 3)), 512u);
}

TEST_F(datfile_test, the_hook_stops_reads_and_writes)
{
    datfile f(dir, 3, {});
    comm_test::recording_hook hook;
    // With zero the hook stops the very first operation, and the size below shows that the refused
    // write added nothing to the file.
    hook.stop_after = 0;
    f.set_hook(&hook);
    bytes b(4, 1);
    EXPECT_THROW(f.write_mem(0, b), protocol::terminated);
    EXPECT_THROW(f.read_mem(0, b), protocol::terminated);
    EXPECT_EQ(fs::file_size(datfile::filename(dir, 3)), 512u);
}

} // namespace

} // namespace datfile_test
