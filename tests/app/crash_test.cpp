#include "app/crash_report.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <zip.h>

namespace {

// Reports land in a folder of the test's own.
struct crash_folder : test_folder {
    crash_folder() { setenv("TMPDIR", dir.c_str(), 1); }
    ~crash_folder() { unsetenv("TMPDIR"); }
    std::string log() const { return read_bytes(dir / "app_tests-crash.log"); }
};

std::vector<std::string> zip_names(const std::filesystem::path& p)
{
    std::vector<std::string> names;
    int err = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_RDONLY, &err);
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_close(z);
    return names;
}

[[gnu::noinline]] void fail_deep_inside()
{
    throw std::runtime_error("глубокий отказ");
}

} // namespace

TEST(crash_report, escaped_exception_gives_log_with_type_text_and_stack)
{
    crash_folder f;
    try {
        fail_deep_inside();
    } catch (const std::exception& e) {
        crashrpt::handle_crash(0, &e);
    }
    const std::string log = f.log();
    EXPECT_EQ(log.rfind("Unhandled exception std::runtime_error: глубокий отказ\n\n", 0), 0u) << log;
    EXPECT_NE(log.find("System Information\n"), std::string::npos);
    EXPECT_NE(log.find("Stack\n#0 "), std::string::npos);
    EXPECT_NE(log.find("crashrpt::handle_crash"), std::string::npos) << log;
    EXPECT_NE(log.find("Module 1\n"), std::string::npos);
    EXPECT_EQ(log.find("Exception Information"), std::string::npos);
    EXPECT_EQ(zip_names(f.dir / "app_tests-crashreport.zip"), std::vector<std::string>{"app_tests-crash.log"});
}

TEST(crash_report, configuration_joins_the_archive)
{
    crash_folder f;
    crashrpt::report r(0, nullptr);
    write_bytes(f.file("conf.oxf"), "<ordik/>");
    r.files[f.wfile("conf.oxf")] = L"Файл конфигурации";
    r.make_zip();
    auto names = zip_names(f.dir / "app_tests-crashreport.zip");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"app_tests-crash.log", "conf.oxf"}));
    EXPECT_TRUE(r.save_as(f.wfile("saved.zip")));
    EXPECT_EQ(read_bytes(f.file("saved.zip")), read_bytes(f.dir / "app_tests-crashreport.zip"));
    // No address: no mail is tried.
    crashrpt::support_address.clear();
    EXPECT_FALSE(r.send_mail());
}

TEST(crash_report_death, fatal_signal_and_terminate_are_reported)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    {
        crash_folder f;
        EXPECT_EXIT(
            {
                crashrpt::install();
                std::raise(SIGSEGV);
            },
            testing::KilledBySignal(SIGSEGV), "");
        const std::string log = f.log();
        EXPECT_EQ(log.rfind("Exception Information\nSignal: 11 (SIGSEGV)", 0), 0u) << log;
        EXPECT_NE(log.find("Stack\n"), std::string::npos);
    }
    {
        crash_folder f;
        EXPECT_EXIT(
            {
                crashrpt::install();
                try {
                    fail_deep_inside();
                } catch (...) {
                    std::terminate();
                }
            },
            testing::ExitedWithCode(255), "");
        EXPECT_EQ(f.log().rfind("Unhandled exception std::runtime_error: глубокий отказ", 0), 0u) << f.log();
    }
}

TEST(crash_report, signal_names)
{
    EXPECT_STREQ(crashrpt::signal_name(SIGSEGV), "SIGSEGV");
    EXPECT_STREQ(crashrpt::signal_name(SIGABRT), "SIGABRT");
    EXPECT_STREQ(crashrpt::signal_name(SIGUSR1), "UNKNOWN");
}
