/*
 * Exercises a registry-like store of keys and typed values kept in one XML file, registry.xml. The
 * fixture points ORDIK_CONFIG_DIR at a fresh temporary folder, and the store follows that
 * variable. Keys are reached through handles, and changes show up in the file and through other
 * handles. The later tests damage the file, make writes fail or kill the writer, and check that
 * the old or the new content survives whole and that errors are reported in Russian. The machine
 * root is computed from the serial ports present and refuses writes.
 */
#include "platform/sys/registry.hpp"
#include "platform/sys/serial_port.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

namespace registry_test {

namespace sys = platform::sys;
namespace fs = std::filesystem;
using sys::reg_key;
using sys::reg_root;

namespace {

const wchar_t* const app_key = L"Software\\Miralen\\ordik";

// Each test gets its own empty settings folder.
class registry : public ::testing::Test {
protected:
    // Only the parent folder is made here; dir_ itself does not exist yet, so the first write has
    // to create it.
    void SetUp() override
    {
        char pattern[] = "/tmp/ordik-registry-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = fs::path(pattern) / "ordik";
        ::setenv("ORDIK_CONFIG_DIR", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ORDIK_CONFIG_DIR");
        // Removes the mkdtemp folder, one level above dir_, with all that a test put beside the
        // settings folder.
        fs::remove_all(dir_.parent_path());
    }

    // Raw bytes of the store, so that a comparison notices any rewrite; empty when the file cannot
    // be opened.
    std::string file_text() const
    {
        std::ifstream in(sys::registry_file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Bypasses the store to plant arbitrary content. The folder is made first because ofstream
    // does not create it.
    void put_file(const std::string& text) const
    {
        fs::create_directories(dir_);
        std::ofstream(sys::registry_file(), std::ios::binary) << text;
    }

    // Sorted, because directory_iterator gives no fixed order.
    std::vector<fs::path> files() const
    {
        std::vector<fs::path> names;
        for (auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Keeps the order in which values() returns them, which the callers compare.
std::vector<std::wstring> value_names(const reg_key& key)
{
    std::vector<std::wstring> names;
    for (auto& value : key.values())
        names.push_back(value.name);
    return names;
}

} // namespace

TEST_F(registry, typed_values_round_trip_through_the_file)
{
    EXPECT_EQ(sys::registry_file(), dir_ / "registry.xml");
    EXPECT_FALSE(reg_key::exists(reg_root::current_user, app_key));
    auto key = reg_key::create(reg_root::current_user, app_key);
    // Creating a key writes the file at once, with no separate save step.
    EXPECT_TRUE(fs::exists(sys::registry_file()));

    // Picked to strain the XML: the largest dword, a qword beyond 32 bits, markup characters and
    // quotes, line breaks and trailing spaces that attribute parsing could normalise, and
    // characters such as 0x01 and 0xFFFE that XML 1.0 does not allow at all. Empty bytes and a
    // blank string must come back as two different types.
    const std::vector<sys::reg_value> values{
        {L"", std::wstring(L"default")},
        {L"DocumentCount", std::uint32_t{0xFFFFFFFF}},
        {L"big", std::uint64_t{0x123456789ABCDEF0}},
        {L"path", std::wstring(L"/home/пользователь/a&b <\"c\">'\t\r\n  ")},
        {L"odd", std::wstring(L"\x01\x1F end \xFFFE")},
        {L"bytes", std::vector<std::uint8_t>{0x00, 0xFF, 0x10}},
        {L"empty", std::vector<std::uint8_t>{}},
        {L"blank", std::wstring()},
        {L"имя \x02 с кодом", std::uint32_t{7}},
    };
    key.set_values(values);
    // Opens a second handle and compares the whole list, so names, types, data and order must all
    // match.
    EXPECT_EQ(reg_key::open(reg_root::current_user, app_key)->values(), values);

    EXPECT_EQ(key.get_dword(L"DocumentCount"), 0xFFFFFFFFu);
    EXPECT_EQ(key.get_qword(L"big"), 0x123456789ABCDEF0u);
    EXPECT_EQ(key.get_string(L"path"), L"/home/пользователь/a&b <\"c\">'\t\r\n  ");
    EXPECT_EQ(key.get_binary(L"bytes"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    // Asking for the wrong type gives nullopt, the same answer as a missing value; nothing is
    // converted.
    EXPECT_EQ(key.get_string(L"DocumentCount"), std::nullopt); // another type
    EXPECT_EQ(key.get_dword(L"missing"), std::nullopt);
    EXPECT_EQ(sys::type_of(*key.value(L"big")), sys::reg_type::qword);

    // A value changes type in its place.
    key.set_string(L"DocumentCount", L"4");
    // Index 1 is where the value stood as a dword; removing and appending it would have moved it
    // to the end.
    EXPECT_EQ(value_names(key)[1], L"DocumentCount");
    EXPECT_EQ(key.get_string(L"documentcount"), L"4");
}

TEST_F(registry, keys_and_values_enumerate_in_creation_order_and_ignore_case)
{
    auto app = reg_key::create(reg_root::current_user, app_key);
    // Neither list is in alphabetical order, so a store that sorted its names would fail.
    for (auto name : {L"protocol", L"MainWindow", L"Recent Document List", L"ValidatorDlg", L"Ёлка"})
        app.create_subkey(name);
    for (auto name : {L"60161", L"60160", L"Zeta", L"alpha"})
        app.set_dword(name, 1);

    const std::vector<std::wstring> keys{L"protocol", L"MainWindow", L"Recent Document List", L"ValidatorDlg", L"Ёлка"};
    EXPECT_EQ(app.subkey_names(), keys);
    EXPECT_EQ(value_names(app), (std::vector<std::wstring>{L"60161", L"60160", L"Zeta", L"alpha"}));

    // Names in another case reach the same keys and values; creating them adds nothing.
    EXPECT_TRUE(reg_key::exists(reg_root::current_user, L"SOFTWARE\\miralen\\ORDIK\\recent document list"));
    // Case folding has to cover Ё as well, and one trailing backslash is accepted.
    EXPECT_TRUE(reg_key::exists(reg_root::current_user, L"software\\miralen\\ordik\\ёЛКА\\"));
    auto mru = reg_key::create(reg_root::current_user, L"software\\MIRALEN\\Ordik\\RECENT DOCUMENT LIST");
    // The second write finds the value by its folded name, replaces the data and keeps the first
    // spelling, Document1.
    mru.set_string(L"Document1", L"/tmp/a.k46");
    mru.set_string(L"DOCUMENT1", L"/tmp/b.k46");
    EXPECT_EQ(app.subkey_names(), keys);
    ASSERT_EQ(mru.values().size(), 1u);
    EXPECT_EQ(mru.values()[0].name, L"Document1");
    EXPECT_EQ(reg_key::open(reg_root::current_user, L"Software\\Miralen\\ordik\\Recent Document List")
                  ->get_string(L"document1"),
              L"/tmp/b.k46");

    // The order survives removals and rewrites.
    EXPECT_TRUE(app.remove_value(L"ZETA"));
    EXPECT_FALSE(app.remove_value(L"Zeta"));
    app.set_dword(L"60161", 2);
    EXPECT_EQ(value_names(app), (std::vector<std::wstring>{L"60161", L"60160", L"alpha"}));

    // Other roots are kept apart.
    EXPECT_FALSE(reg_key::exists(reg_root::users, app_key));
}

TEST_F(registry, missing_keys_trees_and_bad_names)
{
    auto app = reg_key::create(reg_root::current_user, app_key);
    // Missing parents are created along the way: a, then b, then c.
    app.create_subkey(L"a\\b\\c").set_dword(L"x", 1);
    app.create_subkey(L"a\\d");
    EXPECT_EQ(reg_key::open(reg_root::current_user, L"Software\\Nobody"), std::nullopt);

    // Removing a key takes its whole tree; a handle to it then fails as on a deleted key.
    auto c = *app.open_subkey(L"A\\B\\C");
    // Takes b with c inside it, while the sibling d stays under a.
    EXPECT_TRUE(app.remove_subkey(L"a\\B"));
    EXPECT_FALSE(app.remove_subkey(L"a\\b"));
    EXPECT_EQ(app.open_subkey(L"a")->subkey_names(), std::vector<std::wstring>{L"d"});
    try {
        c.set_dword(L"x", 2);
        FAIL() << "a write to a deleted key succeeded";
    } catch (const sys::registry_error& error) {
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_EQ(error.text(), L"Раздел реестра «HKEY_CURRENT_USER\\Software\\Miralen\\ordik\\A\\B\\C» не найден.");
    }
    // Reads through a dead handle throw as well; they do not return an empty list.
    EXPECT_THROW(c.values(), sys::registry_error);

    EXPECT_TRUE(reg_key::remove(reg_root::current_user, L"Software"));
    EXPECT_FALSE(reg_key::exists(reg_root::current_user, app_key));
    EXPECT_FALSE(reg_key::remove(reg_root::current_user, L"Software"));

    // A leading or doubled backslash leaves an empty name inside the path, which is refused.
    for (auto bad : {L"\\Software", L"a\\\\b"})
        EXPECT_THROW(reg_key::create(reg_root::current_user, bad), sys::registry_error) << sys::wide_to_utf8(bad);
    // An empty path would mean the root itself, which cannot be removed.
    EXPECT_THROW(reg_key::remove(reg_root::current_user, L""), sys::registry_error);
    // Builds a path of 601 names, one "k" and 600 more, to go past the depth the store accepts.
    std::wstring deep = L"k";
    for (int i = 0; i < 600; ++i)
        deep += L"\\k";
    EXPECT_THROW(reg_key::create(reg_root::current_user, deep), sys::registry_error);
}

TEST_F(registry, machine_root_is_computed_and_read_only)
{
    // Taken from the machine the test runs on. Without ports the key must be absent, with ports it
    // must list the same names in the same order, so the test holds either way.
    const auto ports = sys::serial_port_names();
    auto serialcomm = reg_key::open(reg_root::local_machine, L"HARDWARE\\DEVICEMAP\\SERIALCOMM");
    EXPECT_EQ(serialcomm.has_value(), !ports.empty());
    if (serialcomm) {
        std::vector<std::wstring> data;
        for (auto& value : serialcomm->values())
            data.push_back(std::get<std::wstring>(value.data));
        EXPECT_EQ(data, ports);
        // Even an existing key under this root refuses changes.
        EXPECT_THROW(serialcomm->set_string(L"x", L"ttyS99"), sys::registry_error);
    }
    try {
        reg_key::create(reg_root::local_machine, L"SOFTWARE\\Miralen");
        FAIL() << "a key was created under HKEY_LOCAL_MACHINE";
    } catch (const sys::registry_error& error) {
        EXPECT_EQ(error.code(), EACCES);
    }
    // Neither the reads nor the refused writes may leave a settings file behind.
    EXPECT_FALSE(fs::exists(sys::registry_file()));
}

// Builds a small imitation of the device and sysfs folders and passes both in, so the result does
// not depend on real hardware.
TEST(serial_port_names, devices_present_in_natural_order)
{
    char pattern[] = "/tmp/ordik-dev-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path root(pattern);
    const fs::path dev = root / "dev";
    const fs::path tty = root / "sys";
    fs::create_directories(dev / "serial" / "by-id");
    // ttyS10 against ttyS2 shows that numbers are compared as numbers. tty0, ttyUSB without a
    // number and null must not be listed.
    for (auto name : {"ttyS0", "ttyS1", "ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "ttyUSB", "ttyXRUSB0", "null"})
        std::ofstream(dev / name).put('\n');
    // ttyS1 has no UART behind it; ttyS0 has a 16550A.
    for (auto [name, type] : {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}}) {
        fs::create_directories(tty / name);
        std::ofstream(tty / name / "type") << type << '\n';
    }
    // The targets are relative to by-id, so ../../ttyXRUSB0 is the file in dev. ttyUSB0 is
    // reachable by name and by link yet must be listed once, and the link to ttyGone leads nowhere
    // and must add nothing.
    fs::create_symlink("../../ttyXRUSB0", dev / "serial" / "by-id" / "usb-Exar_XR21V1410-if00");
    fs::create_symlink("../../ttyUSB0", dev / "serial" / "by-id" / "usb-FTDI-if00");
    fs::create_symlink("../../ttyGone", dev / "serial" / "by-id" / "usb-gone");

    // ttyS1 drops out because its type is 0, while ttyS2 and ttyS10 have no type file and stay.
    EXPECT_EQ(sys::serial_port_names(dev, tty),
              (std::vector<std::wstring>{L"ttyACM1", L"ttyS0", L"ttyS2", L"ttyS10", L"ttyUSB0", L"ttyXRUSB0"}));
    // A missing device folder gives an empty list, not an error.
    EXPECT_TRUE(sys::serial_port_names(root / "none", tty).empty());
    fs::remove_all(root);
}

TEST_F(registry, damaged_or_foreign_file_is_reported_and_set_aside)
{
    struct case_t {
        const char* what;
        std::string text;
    };
    // The junk bytes need an explicit length of 10, as the string would otherwise end at the first
    // zero, and the literal is split because \x7F would swallow the E that follows. 4294967296 is
    // one more than a dword can hold. Keys "a" and "A" are the same name once case is ignored.
    std::vector<case_t> cases{
        {"truncated",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<registry version=\"1\">\n  <key name=\"HKEY_CURRENT_USER\">\n   "
         " <key na"},
        {"empty", ""},
        {"binary junk", std::string("\x7F"
                                    "ELF\x02\x01\x01\0\0\0",
                                    10)},
        {"foreign XML", "<?xml version=\"1.0\"?>\n<html><body/></html>\n"},
        {"newer version", "<registry version=\"2\"/>"},
        {"bad dword",
         "<registry version=\"1\"><key name=\"HKEY_CURRENT_USER\"><value name=\"x\" type=\"dword\" "
         "data=\"4294967296\"/></key></registry>"},
        {"repeated key",
         "<registry version=\"1\"><key name=\"HKEY_CURRENT_USER\"><key name=\"a\"/><key name=\"A\"/></key></registry>"},
        {"entity expansion",
         "<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><registry version=\"1\"/>"},
    };
    // Opens and closes 600 nested keys evenly, so the XML is well formed and only its depth is at
    // fault.
    std::string deep = "<registry version=\"1\"><key name=\"HKEY_CURRENT_USER\">";
    for (int i = 0; i < 600; ++i)
        deep += "<key name=\"k\">";
    for (int i = 0; i < 600; ++i)
        deep += "</key>";
    cases.push_back({"too deep", deep + "</key></registry>"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, so exactly one file is expected after each.
        fs::remove_all(dir_);
        put_file(c.text);
        try {
            // The first access reads the file, so even a plain query has to report the damage.
            reg_key::exists(reg_root::current_user, app_key);
            FAIL() << "a damaged store was read";
        } catch (const sys::registry_error& error) {
            const auto text = sys::wide_to_utf8(error.text());
            EXPECT_NE(text.find("Файл настроек «" + sys::registry_file().string() + "» повреждён"), std::string::npos)
                << text;
            EXPECT_NE(text.find("переименован в «registry.xml.damaged-"), std::string::npos) << text;
        }
        // The damaged file is kept aside as it was; the store starts again empty and works.
        const auto names = files();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].string().starts_with("registry.xml.damaged-"));
        // Compared byte for byte: a user must be able to recover the settings from the file set
        // aside.
        std::ifstream aside(dir_ / names[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text);

        // The same query now answers normally, since the damaged file no longer stands under the
        // store's name.
        EXPECT_FALSE(reg_key::exists(reg_root::current_user, app_key));
        reg_key::create(reg_root::current_user, app_key).set_dword(L"x", 1);
        EXPECT_EQ(reg_key::open(reg_root::current_user, app_key)->get_dword(L"x"), 1u);
    }
}

// A full disk (here: a file size limit) or a folder without write access fails the write and keeps
// the old store.
TEST_F(registry, a_failed_write_keeps_the_old_store)
{
    auto key = reg_key::create(reg_root::current_user, app_key);
    key.set_dword(L"x", 1);
    // Snapshot of the exact bytes, which each failed write below must leave alone.
    const auto before = file_text();
    const auto expect_failure = [&](int code) {
        try {
            // The 100000 bytes push the new file far beyond the 4096 byte limit. The small change
            // of x comes along so that a partly applied write would show as x == 2.
            key.set_values(
                std::vector<sys::reg_value>{{L"x", std::uint32_t{2}}, {L"big", std::vector<std::uint8_t>(100000)}});
            ADD_FAILURE() << "the write succeeded";
        } catch (const sys::registry_error& error) {
            EXPECT_EQ(error.code(), code);
            EXPECT_TRUE(error.text().starts_with(L"Не удалось записать файл настроек «"
                                                 + sys::utf8_to_wide(sys::registry_file().string()) + L"»: "))
                << error.what();
        }
        // The file, the value seen through the handle and the folder listing must all be as
        // before, so no temporary file may remain either.
        EXPECT_EQ(file_text(), before);
        EXPECT_EQ(key.get_dword(L"x"), 1u);
        EXPECT_EQ(files(), std::vector<fs::path>{"registry.xml"});
    };

    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    // Crossing the limit raises SIGXFSZ, which kills the process by default; ignored, the write
    // fails with EFBIG instead.
    auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard one
    // again.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    expect_failure(EFBIG);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::signal(SIGXFSZ, old_handler);

    // Root bypasses permission checks, so this half would not fail there and is left out.
    if (::geteuid() != 0) {
        // The store can still be read and listed, but no file can be created in the folder. Full
        // access has to come back afterwards, or TearDown could not delete the contents.
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
        expect_failure(EACCES);
        fs::permissions(dir_, fs::perms::owner_all);
    }
}

// A writer killed in the middle of a write leaves the old store or the new one, never a broken one.
TEST_F(registry, survives_a_kill_in_the_middle_of_a_write)
{
    auto key = reg_key::create(reg_root::current_user, app_key);
    // Content and lengths all follow from n: for 7 the text is 1007 letters and "7", the bytes are
    // 2007 sevens. A mix of two writes therefore cannot match any single n.
    const auto values_of = [](std::uint32_t n) {
        return std::vector<sys::reg_value>{
            {L"n", n},
            {L"text", std::wstring(1000 + n % 100, L'я') + std::to_wstring(n)},
            {L"bytes", std::vector<std::uint8_t>(2000 + n % 100, static_cast<std::uint8_t>(n))},
        };
    };
    // The store holds exactly the values of one write.
    const auto expect_whole = [&](std::uint32_t at_least) {
        // Reads n first, then rebuilds what that write must have stored and compares all of it.
        const auto n = key.get_dword(L"n");
        ASSERT_TRUE(n.has_value());
        EXPECT_GE(*n, at_least);
        EXPECT_EQ(key.values(), values_of(*n));
        EXPECT_LE(key.subkey_names().size(), 1u);
        // The folder holds the store and at most a leftover temporary file of the last write.
        int temps = 0;
        for (const auto& file : files()) {
            const std::string name = file.string();
            // 23 is "registry.xml." with 13 characters, six that vary, and ".tmp" with 4.
            const bool temp = name.size() == 23 && name.starts_with("registry.xml.") && name.ends_with(".tmp");
            temps += temp;
            EXPECT_TRUE(name == "registry.xml" || temp) << name;
        }
        // The folder is not cleaned between kills, so a later write has to remove what an earlier
        // one left.
        EXPECT_LE(temps, 1);
    };
    key.set_values(values_of(1));
    const auto size = fs::file_size(sys::registry_file());

    // Killed by the file size limit after a given count of bytes of its next write.
    for (auto limit : {std::uintmax_t{0}, std::uintmax_t{1}, size / 3, size / 2, size - 1}) {
        SCOPED_TRACE(limit);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The signal would otherwise be able to leave a core file.
            const rlimit no_core{0, 0};
            const rlimit file_size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            ::setrlimit(RLIMIT_CORE, &no_core);
            ::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &file_size);
            // The child must not run on into the test framework: exceptions are swallowed and
            // _exit ends it without the parent's exit handlers.
            try {
                key.set_values(values_of(2));
            } catch (...) {}
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that finished its write exits with 0 and fails here, which proves that the limit
        // really struck.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        expect_whole(1);
        // The write never completed, so the old content must be the one found.
        EXPECT_EQ(key.get_dword(L"n"), 1u);
    }

    // Killed at whatever point of a stream of writes it has reached.
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        // The child sends one byte after each finished step, which tells the parent how far the
        // store has certainly come.
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            try {
                for (std::uint32_t n = 1;; ++n) {
                    key.set_values(values_of(n));
                    // Odd steps add a key and the next even step removes it: 3 adds k3, 4 drops
                    // k3. The kill can thus fall into a change of keys as well as of values.
                    if (n % 2)
                        key.create_subkey(L"k" + std::to_wstring(n));
                    else
                        key.remove_subkey(L"k" + std::to_wstring(n - 1));
                    const char ack = 1;
                    if (::write(acks[1], &ack, 1) != 1)
                        break;
                }
            } catch (...) {}
            ::_exit(1);
        }
        ::close(acks[1]);
        // The parent's copy of the write end is closed by now, so read() returns 0 if the child
        // dies early instead of blocking forever.
        char ack;
        for (int i = 0; i < round * 3; ++i)
            ASSERT_EQ(::read(acks[0], &ack, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(acks[0]);
        EXPECT_TRUE(WIFSIGNALED(status));
        // Each byte was sent after its write had finished. In round 2 six bytes were read, so n
        // must be at least 6; it may be higher, as the child kept writing until the kill.
        expect_whole(static_cast<std::uint32_t>(round * 3));
    }
}

// Whatever waits under a name in the settings folder, a write never goes through it: a link
// planted under the temporary name the store used to have leaves its target as it was.
TEST_F(registry, writes_never_follow_a_planted_link)
{
    reg_key::create(reg_root::current_user, app_key).set_dword(L"x", 1);
    // Lies outside the settings folder, so only a write through the link could change it.
    const fs::path victim = dir_.parent_path() / "victim";
    std::ofstream(victim) << "kept";
    fs::create_symlink(victim, dir_ / "registry.xml.tmp");
    reg_key::open(reg_root::current_user, app_key)->set_dword(L"x", 2);
    EXPECT_EQ(reg_key::open(reg_root::current_user, app_key)->get_dword(L"x"), 2u);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    // The link itself must stay too: it is neither replaced by the new file nor cleared away as a
    // leftover.
    EXPECT_TRUE(fs::is_symlink(dir_ / "registry.xml.tmp"));
    // Only the owner may read or write the settings.
    EXPECT_EQ(fs::status(sys::registry_file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Each problem of the settings file reaches the user once, in Russian, however many reads and
// writes meet it.
TEST_F(registry, settings_problems_are_told_once_each)
{
    // make sets up the problem for a given settings folder and is run twice per case, so it has to
    // work on a folder that already exists.
    struct case_t {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* text;
    };
    const std::vector<case_t> cases{
        {"damaged file",
         [](const fs::path& dir) {
             fs::create_directories(dir);
             std::ofstream(dir / "registry.xml") << "<registry";
         },
         "» повреждён ("},
        {"a folder in the file's place", [](const fs::path& dir) { fs::create_directories(dir / "registry.xml"); },
         "Не удалось прочитать файл настроек «"},
        {"a file in the folder's place",
         [](const fs::path& dir) {
             fs::create_directories(dir.parent_path());
             std::ofstream(dir) << "not a folder";
         },
         "Не удалось записать файл настроек «"},
    };
    // Drops problems noted by earlier tests in the same process, which would spoil the count.
    sys::take_settings_problems();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, still below the one TearDown removes.
        const fs::path dir = dir_.parent_path() / c.what / "ordik";
        ::setenv("ORDIK_CONFIG_DIR", dir.c_str(), 1);
        c.make(dir);
        for (int round = 0; round < 3; ++round) {
            // If the query throws, the write of that round is skipped. With a damaged file, round
            // 0 sets it aside, make plants it again, round 1 meets it once more and round 2 works,
            // yet one message is expected.
            try {
                reg_key::exists(reg_root::current_user, app_key);
                reg_key::create(reg_root::current_user, app_key).set_dword(L"x", 1);
            } catch (const sys::registry_error&) {}
            if (round == 0)
                c.make(dir); // met again later in the run
        }
        // Taking the list also empties it, as the second call below confirms.
        const auto told = sys::take_settings_problems();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(sys::wide_to_utf8(told[0]).find(c.text), std::string::npos) << sys::wide_to_utf8(told[0]);
        EXPECT_TRUE(sys::take_settings_problems().empty());
    }
    ::setenv("ORDIK_CONFIG_DIR", dir_.c_str(), 1);
}

} // namespace registry_test
