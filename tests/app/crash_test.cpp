#include "app/crash_report.hpp"

#include "fixtures.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <zip.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace crash_test {

namespace {

// Reports land in a folder of the test's own.
struct crash_folder : test_folder {
    crash_folder() { setenv("TMPDIR", dir.c_str(), 1); }
    ~crash_folder() { unsetenv("TMPDIR"); }
    std::vector<std::filesystem::path> logs() const { return files_like(dir, "app_tests-crash-", ".log"); }
    std::vector<std::filesystem::path> dumps() const { return files_like(dir, "app_tests-crash-", ".stack", 12); }
    // The one log there is; empty when there is none or more.
    std::string log() const
    {
        const auto all = logs();
        return all.size() == 1 ? read_bytes(all[0]) : std::string();
    }
};

bool private_file(const std::filesystem::path& p)
{
    return std::filesystem::symlink_status(p).type() == std::filesystem::file_type::regular
           && (std::filesystem::status(p).permissions() & std::filesystem::perms::all)
                  == (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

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
    ASSERT_EQ(f.logs().size(), 1u);
    EXPECT_TRUE(private_file(f.logs()[0]));
    const auto zips = files_like(f.dir, "app_tests-crashreport-", ".zip");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_TRUE(private_file(zips[0]));
    EXPECT_EQ(zip_names(zips[0]), std::vector<std::string>{f.logs()[0].filename().string()});
}

TEST(crash_report, configuration_joins_the_archive)
{
    crash_folder f;
    crashrpt::report r(0, nullptr);
    write_bytes(f.file("conf.oxf"), "<ordik/>");
    r.files[f.wfile("conf.oxf")] = L"Файл конфигурации";
    r.make_zip();
    const std::filesystem::path zip = fs_path(r.zip_path);
    auto names = zip_names(zip);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{f.logs()[0].filename().string(), "conf.oxf"}));
    EXPECT_TRUE(r.save_as(f.wfile("saved.zip")));
    EXPECT_EQ(read_bytes(f.file("saved.zip")), read_bytes(zip));
    // No address: no mail is tried.
    crashrpt::support_address.clear();
    EXPECT_FALSE(r.send_mail());
}

// Report files take names nobody can foresee: what waits in the shared folder under the old
// fixed names is neither written through nor replaced.
TEST(crash_report, planted_files_are_left_alone)
{
    crash_folder f;
    write_bytes(f.file("victim"), "kept");
    for (const char* name : {"app_tests-crash.log", "app_tests-crashreport.zip"})
        std::filesystem::create_symlink(f.file("victim"), f.file(name));
    crashrpt::report r(0, nullptr);
    r.make_zip();
    EXPECT_EQ(read_bytes(f.file("victim")), "kept");
    for (const char* name : {"app_tests-crash.log", "app_tests-crashreport.zip"})
        EXPECT_TRUE(std::filesystem::is_symlink(f.file(name))) << name;
    EXPECT_EQ(f.logs().size(), 1u);
}

[[gnu::noinline]] void crash_right_here()
{
    std::raise(SIGSEGV);
    std::abort();
}

// Started by the test below as a process of its own; does nothing in a normal run.
TEST(crash_report_death, crashing_child)
{
    if (!std::getenv("APP_TESTS_CRASH_CHILD"))
        GTEST_SKIP() << "run by fatal_signal_leaves_a_raw_stack_for_the_next_start";
    crashrpt::install();
    crash_right_here();
}

// The handler of a fatal signal writes only the raw stack, to a new private file; the next
// start makes the report of it, with the names of the functions, and removes it.
TEST(crash_report_death, fatal_signal_leaves_a_raw_stack_for_the_next_start)
{
    crash_folder f;
    const auto logs = [&] { return f.logs(); };
    // A process of its own, as the next start is one: its code lies at other addresses.
    setenv("APP_TESTS_CRASH_CHILD", "1", 1);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=crash_report_death.crashing_child";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ), 0);
    unsetenv("APP_TESTS_CRASH_CHILD");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::filesystem::path folder = f.dir;
    EXPECT_TRUE(logs().empty()); // nothing but the raw stack was made in the handler
    const auto dumps = files_like(folder, "app_tests-crash-", ".stack", 12);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(private_file(dumps[0]));
    EXPECT_EQ(read_bytes(dumps[0]).substr(0, 8), "ordikst1");
    EXPECT_EQ(crashrpt::pending_dumps(), std::vector<std::wstring>{wide_path(dumps[0])});

    crashrpt::report r(wide_path(dumps[0]));
    EXPECT_FALSE(std::filesystem::exists(dumps[0]));
    EXPECT_TRUE(crashrpt::pending_dumps().empty());
    ASSERT_EQ(logs().size(), 1u);
    const std::string log = read_bytes(logs()[0]);
    EXPECT_EQ(log.rfind("Exception Information\nSignal: 11 (SIGSEGV)", 0), 0u) << log;
    EXPECT_NE(log.find("System Information\n"), std::string::npos) << log;
    const auto stack = log.find("Stack\n#0 ");
    ASSERT_NE(stack, std::string::npos) << log;
    EXPECT_NE(log.find("crash_right_here", stack), std::string::npos) << log;
    EXPECT_NE(log.find("Module 1\n"), std::string::npos) << log;
    EXPECT_EQ(r.files.size(), 1u);
    EXPECT_TRUE(private_file(logs()[0]));
}

TEST(crash_report_death, terminate_is_reported)
{
    GTEST_FLAG_SET(death_test_style, "fast");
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

// A raw stack that is not this user's own file, or not a raw stack, makes no report.
TEST(crash_report, foreign_or_broken_stacks_make_no_report)
{
    crash_folder f;
    std::string header("ordikst1", 8);
    header.append(24, '\0');
    write_bytes(f.file("stack-source"), header + "\n");
    std::filesystem::create_symlink(f.file("stack-source"), f.file("app_tests-crash-linked.stack"));
    write_bytes(f.file("app_tests-crash-broken.stack"), "not a stack at all");
    write_bytes(f.file("app_tests-crash-nothing.stack"), "");
    ASSERT_EQ(crashrpt::pending_dumps().size(), 3u);
    for (const auto& dump : crashrpt::pending_dumps()) {
        crashrpt::report r(dump);
        EXPECT_TRUE(r.files.empty()) << platform::sys::wide_to_utf8(dump);
    }
    EXPECT_TRUE(crashrpt::pending_dumps().empty());
    EXPECT_TRUE(f.logs().empty());
    EXPECT_EQ(read_bytes(f.file("stack-source")), header + "\n");
}

TEST(crash_report, signal_names)
{
    EXPECT_STREQ(crashrpt::signal_name(SIGSEGV), "SIGSEGV");
    EXPECT_STREQ(crashrpt::signal_name(SIGABRT), "SIGABRT");
    EXPECT_STREQ(crashrpt::signal_name(SIGUSR1), "UNKNOWN");
}

} // namespace crash_test
