/*
 * Checks that a storage tree written with reg::write becomes typed registry values and that
 * reg::read rebuilds a tree from them, with overwriting, removal, path spellings and failures. The
 * fixture sets ORDIK_CONFIG_DIR to an empty folder before each test body and clears it afterwards,
 * so tests do not see each other's keys. Several checks open the key through reg_key instead,
 * which shows the stored type directly rather than through a conversion there and back.
 */
#include "common/s11n/registry.hpp"

#include "platform/sys/registry.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace registry_test {

using s11n::storage;
namespace reg = s11n::registry;
using platform::sys::reg_key;
using platform::sys::reg_root;

namespace {

// Each test keeps its settings in a folder of its own.
class registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart, and the test name keeps tests within one run
        // apart.
        dir_ = std::filesystem::temp_directory_path()
               / ("ordik-registry-" + std::to_string(::getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before TearDown may have left a folder of
        // this name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("ORDIK_CONFIG_DIR", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("ORDIK_CONFIG_DIR");
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

} // namespace

TEST_F(registry, value_types_follow_the_text)
{
    storage root;
    // The writer picks the type from the text: 5 and -1 go in as DWORD, 4294967295 needs a QWORD,
    // and 99999999999999999999 exceeds 64 bits, so it stays a string like 1.5, abc and the empty
    // text.
    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"five", L"5"},   {L"minus", L"-1"}, {L"big", L"4294967295"}, {L"real", L"1.5"},
        {L"word", L"abc"}, {L"empty", L""},   {L"octal", L"007"},      {L"huge", L"99999999999999999999"},
    };
    for (const auto& [name, text] : values)
        root.put(name, text, true);
    root.put(L"bin", storage::bytes{1, 0, 255});
    reg::write(L"Software\\Test", root);

    const auto key = reg_key::open(reg_root::current_user, L"Software\\Test");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->get_dword(L"five"), 5u);
    // -1 is stored as its 32-bit pattern, and that DWORD reads back as -1. 4294967295 has the same
    // low 32 bits, so only the wider type keeps the two apart.
    EXPECT_EQ(key->get_dword(L"minus"), 0xFFFFFFFFu);
    EXPECT_EQ(key->get_qword(L"big"), 4294967295u);
    EXPECT_EQ(key->get_string(L"real"), L"1.5");
    EXPECT_EQ(key->get_string(L"word"), L"abc");
    EXPECT_EQ(key->get_string(L"empty"), L"");
    EXPECT_EQ(key->get_dword(L"octal"), 7u);
    EXPECT_EQ(key->get_string(L"huge"), L"99999999999999999999");
    EXPECT_EQ(key->get_binary(L"bin"), (std::vector<std::uint8_t>{1, 0, 255}));

    storage back;
    reg::read(L"Software\\Test", back);
    // Differs from the input in one place: 007 was stored as a number, so its leading zeros are
    // gone.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"five", L"5"},   {L"minus", L"-1"}, {L"big", L"4294967295"}, {L"real", L"1.5"},
        {L"word", L"abc"}, {L"empty", L""},   {L"octal", L"7"},        {L"huge", L"99999999999999999999"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(back.get_child(name).value(), text) << name;
    EXPECT_TRUE(back.get_child(L"bin").is_binary());
    // Binary data is held one byte per wide character, and a zero byte does not end it.
    EXPECT_EQ(back.get_child(L"bin").value(), (std::wstring{1, 0, 255}));
}

TEST_F(registry, keys_texts_and_default_values)
{
    storage root(nullptr, L"", L"корень");
    root.put(L"x", 1);
    storage& window = root.put_child(L"MainWindow");
    window.put(L"left", 10);
    window.put(L"title", L"Окно");
    storage& layout = root.put_child(L"layout");
    layout.set_value(L"текст ключа");
    layout.put(L"w", 5);
    reg::write(reg::app_reg_key(), root);

    // Values already there and not named by the tree stay.
    reg_key::open(reg_root::current_user, L"Software\\Miralen\\ordik\\MainWindow")->set_dword(L"keep", 9);
    // This reference was taken before layout was added, so the test relies on children staying in
    // place when siblings are added. The second write replaces left, 10 by 11.
    window.put(L"left", 11);
    reg::write(reg::app_reg_key(), root);

    storage back;
    // Reading replaces the target's contents, whereas writing merges into the key: this child must
    // be gone afterwards.
    back.put(L"stale", 1);
    reg::read(L"HKCU\\Software\\Miralen\\ordik", back);
    // The root's own text returns as the target's value, unlike the text of layout below, which
    // returns as an extra child.
    EXPECT_EQ(back.value(), L"корень");
    EXPECT_FALSE(back.find(L"stale") != back.end());
    EXPECT_EQ(back.get_child(L"x").value(), L"1");
    const storage& w = back.get_child(L"MainWindow");
    EXPECT_EQ(w.get_child(L"left").value(), L"11");
    EXPECT_EQ(w.get_child(L"title").value(), L"Окно");
    EXPECT_EQ(w.get_child(L"keep").value(), L"9");
    // A key's own text is a value named after the key.
    EXPECT_EQ(back.get_child(L"layout").get_child(L"layout").value(), L"текст ключа");

    EXPECT_TRUE(reg::exists(L"Software\\Miralen\\ordik\\MainWindow"));
    // The key still has subkeys, so removal must take the whole subtree. The second call returns
    // false because nothing is left.
    EXPECT_TRUE(reg::remove(L"Software\\Miralen\\ordik"));
    EXPECT_FALSE(reg::exists(L"Software\\Miralen\\ordik"));
    EXPECT_FALSE(reg::remove(L"Software\\Miralen\\ordik"));
}

TEST_F(registry, paths_and_failures)
{
    storage root;
    root.put(L"a", 1);
    // A root component in lower case is a subkey of that name under HKEY_CURRENT_USER.
    reg::write(L"hklm\\Software", root);
    // Checked through reg_key first; the HKCU prefix and the leading backslash then have to lead
    // to the same key.
    EXPECT_TRUE(reg_key::exists(reg_root::current_user, L"hklm\\Software"));
    EXPECT_TRUE(reg::exists(L"HKCU\\hklm\\Software"));
    EXPECT_TRUE(reg::exists(L"\\hklm\\Software"));

    // The machine root is read only; reading a missing key fails.
    try {
        reg::write(L"HKLM\\Software\\x", root);
        ADD_FAILURE();
    } catch (const reg::write_error& e) {
        // rfind with position 0 tests for a prefix; the rest of the message is left open and
        // printed on failure.
        EXPECT_EQ(e.message().rfind(L"s11n::registry write error", 0), 0u) << e.message();
    }
    storage target;
    target.put(L"kept", 1);
    try {
        reg::read(L"Software\\Missing", target);
        ADD_FAILURE();
    } catch (const reg::read_error& e) {
        EXPECT_EQ(e.message().rfind(L"s11n::registry read error", 0), 0u) << e.message();
    }
    EXPECT_FALSE(reg::exists(L"Software\\Missing"));
    // The key exists, as the check below shows, so false here means a refusal to delete, not a
    // missing key.
    EXPECT_FALSE(reg::remove(L"HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM"));

    // The serial port list reads under the machine root.
    EXPECT_TRUE(reg::exists(L"HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM"));
    // The ports found depend on the machine, so only the absence of an exception is checked.
    storage ports;
    EXPECT_NO_THROW(reg::read(L"HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM", ports));
}

} // namespace registry_test
