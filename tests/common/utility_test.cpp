/*
 * Checks the helpers of the common library: version blocks, file size texts, embedded resources,
 * and small number and text conversions. The version and resource tests get the library's module
 * handle from common_module, since the test program itself has no version block.
 */
#include "common/exception.hpp"
#include "common/file.hpp"
#include "common/message_text.hpp"
#include "common/resource.hpp"
#include "common/utility.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace utility_test {

namespace {

// Finds the module from the address of a function that lives in it. The static_cast picks the
// message_text signature whose address is taken.
platform::sys::module_handle common_module()
{
    return platform::sys::module_of(
        reinterpret_cast<const void*>(static_cast<const std::wstring& (*)(unsigned)>(&common::message_text)));
}

} // namespace

TEST(file_version, blocks_of_modules)
{
    const file::version v(common_module());
    EXPECT_FALSE(v.block().empty());
    EXPECT_EQ(v.file_description(), L"Общая библиотека программы ordik");
    EXPECT_EQ(v.product_name(), L"ordik");
    EXPECT_EQ(v.original_filename(), L"common.so");
    EXPECT_EQ(v.translation().language, 0x0419);
    EXPECT_EQ(v.translation().code_page, 0x04E3);
    EXPECT_NE(v.file_version(), L"0.0.0.0");
    // An unknown value name gives an empty text, not an exception.
    EXPECT_EQ(v[L"NoSuchValue"], L"");
    EXPECT_EQ(file::version(file::modname(common_module())).file_version(), v.file_version());

    // The test program has no block.
    const file::version none;
    // Without a block, versions fall back to zeros and names to empty text, while the code page
    // stays 0x04E3, which is 1251.
    EXPECT_TRUE(none.block().empty());
    EXPECT_EQ(none.file_version(), L"0.0.0.0");
    EXPECT_EQ(none.product_version(), L"0.0.0.0");
    EXPECT_EQ(none.company_name(), L"");
    EXPECT_EQ(none.translation().code_page, 0x04E3);
    EXPECT_EQ(file::modname(nullptr), platform::sys::executable_path());
}

TEST(file_version, size_texts)
{
    // The process id keeps simultaneous runs from sharing, and deleting, one directory.
    const auto dir = std::filesystem::temp_directory_path() / ("ordik-size-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Exactly 1024 still shows in bytes; 1536 / 1024 gives 1.50 KB.
    const std::pair<std::size_t, const wchar_t*> cases[] = {
        {0, L"0.00 B"}, {1024, L"1024.00 B"}, {1536, L"1.50 KB"}, {3 * 1024 * 1024 + 1, L"3.00 MB"}};
    for (const auto& [size, text] : cases) {
        const auto f = dir / "f";
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the size is asked.
        std::ofstream(f, std::ios::binary) << std::string(size, 'x');
        EXPECT_EQ(file::size_str(f), text);
    }
    EXPECT_EQ(file::size_str(dir / "missing"), L"");
    std::filesystem::remove_all(dir);
}

TEST(resources, strings_and_data)
{
    EXPECT_EQ(res_string(0, common_module()), L"Перевод контроллера в режим программирования");
    EXPECT_EQ(res_string(57, common_module()), L""); // its block holds 48-56
    EXPECT_THROW(res_string(1000, common_module()), win32_exception);
    const res_buffer strings = res_data(L"messages", L"strings", common_module());
    EXPECT_NE(strings.data, nullptr);
    EXPECT_GT(strings.size, 100u);
    // A missing resource is reported by a null pointer and zero size, whereas a missing string
    // above throws.
    const res_buffer missing = res_data(L"nothing", L"strings", common_module());
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_EQ(missing.size, 0u);
}

TEST(utility, helpers)
{
    // The second argument is a minimum width: 0x1234 keeps four digits at width 2. Width 20 still
    // gives eight digits, and width 0 gives one.
    EXPECT_EQ(hex_str(255, 4), L"00ff");
    EXPECT_EQ(hex_str(0x1234, 2), L"1234");
    EXPECT_EQ(hex_str(0xFFFFFFFF, 20), L"ffffffff");
    EXPECT_EQ(hex_str(0, 0), L"0");

    std::wstring t = L"1.5.6";
    replace_dots(t);
    EXPECT_EQ(t, L"1,5,6");

    // Digits are cut toward zero, not rounded: -0.57 becomes -0.5, where rounding down would give
    // -0.6.
    EXPECT_FLOAT_EQ(cut(2.999f, 2), 2.99f);
    EXPECT_FLOAT_EQ(cut(-0.57f, 1), -0.5f);
    EXPECT_FLOAT_EQ(cut(12345.678f, 0), 12345.0f);
    EXPECT_FLOAT_EQ(cut(1.25f, 6), 1.25f);

    EXPECT_FALSE(is_valid_ip(L"0.0.0.0"));
    EXPECT_TRUE(is_valid_ip(L"192.168.0.1"));
    EXPECT_TRUE(is_valid_ip(L""));
    EXPECT_TRUE(is_valid_ip(L"00.0.0.0"));

    // Length 0xFFFFFFFF reads up to the terminating zero. Other lengths count bytes, so two bytes
    // make two letters in 1251 but one in UTF-8 (65001).
    EXPECT_EQ(ansi_to_utf16("\xCA\xEE\xF0\xE4\xE0", 0xFFFFFFFF, 1251), L"Корда");
    EXPECT_EQ(ansi_to_utf16("\xCA\xEE\xF0", 2, 1251), L"Ко");
    EXPECT_EQ(ansi_to_utf16("\xD0\x96", 2, 65001), L"Ж");
    EXPECT_EQ(ansi_to_utf16("", 0, 1251), L"");
}

} // namespace utility_test
