// Starting the browser: the arguments it gets, the URL printed without one, and its process
// reaped when it ends.

#include "platform/web/browser.hpp"
#include "platform/web/screen.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace browser_test {

namespace {

namespace web = platform::web;
namespace fs = std::filesystem;

// A PATH holding only a fake browser that writes its arguments and ends.
class fake_browser {
public:
    // Writes a shell script under the given program name, which puts each of its arguments on a
    // line of its own in the file "args", then narrows PATH to that folder. A search for a browser
    // can then find this one program and no real one.
    explicit fake_browser(const char* name)
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("ordik-browser-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream script(dir_ / name);
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir_ / "args").string() << "'\n";
        // Closed before anyone runs it: the text must have left the stream's buffer, and a file
        // still open for writing may be refused for execution.
        script.close();
        ::chmod((dir_ / name).c_str(), 0755);
        // Copied into a string, since setenv may invalidate the text getenv points to.
        if (const char* p = std::getenv("PATH"))
            saved_ = p;
        ::setenv("PATH", dir_.c_str(), 1);
    }
    ~fake_browser()
    {
        ::setenv("PATH", saved_.c_str(), 1);
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Gives an empty text when the script never ran, as there is no file to read; the test without
    // a browser relies on this.
    std::string args() const
    {
        std::ifstream in(dir_ / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    fs::path dir_;
    std::string saved_;
};

// Whether the process has no child left to wait for (none is a zombie).
bool no_children()
{
    int status = 0;
    // With WNOHANG the call gives 0 while a child still runs and a process id when it has just
    // collected a zombie. Both count as a child left over; only -1 with ECHILD means there was
    // none.
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(browser, the_started_browser_gets_a_private_file_that_leads_to_the_url_and_is_reaped_when_it_ends)
{
    // The last part of the path plays the token, which is searched for in the arguments below.
    const std::string url = "http://127.0.0.1:1/0123456789abcdef/";
    struct choice {
        const char* program;
        web::browser_opened opened;
        const char* option;
    };
    for (auto c : {choice{"chromium", web::browser_opened::chromium, "--app="},
                   choice{"xdg-open", web::browser_opened::xdg_open, ""}}) {
        // Must hold before the start, or the check after the run could fail over a child from
        // elsewhere.
        ASSERT_TRUE(no_children());
        fake_browser fake(c.program);
        boost::asio::io_context io;
        web::child_reaper reaper(io);
        web::forward_file forward;
        EXPECT_EQ(web::open_browser(url, web::browser_choice::automatic, &reaper, &forward), c.opened) << c.program;
        // Still watched even if the script has already ended, because the context has not run yet.
        EXPECT_EQ(reaper.watched(), 1u);
        // The reaper's wait is the only work: the context runs until the process is collected.
        io.run_for(std::chrono::seconds(20));
        EXPECT_EQ(reaper.watched(), 0u) << c.program;
        EXPECT_TRUE(no_children()) << c.program;

        // The token is on no command line: the browser reads it from a file only the user can read.
        const auto args = fake.args();
        EXPECT_EQ(args.find("0123456789abcdef"), std::string::npos) << args;
        // The whole command line is one argument: "--app=" and the file's URL for chromium, the
        // bare URL for xdg-open. The newline comes from the script.
        EXPECT_EQ(args, std::string(c.option) + forward.url() + "\n") << c.program;
        struct stat st {};
        // lstat does not follow a symbolic link, so a link put in the file's place would fail the
        // S_ISREG check.
        ASSERT_EQ(::lstat(forward.path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        // Checked only where the session has a runtime folder; the next test covers the case
        // without one.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && fs::is_directory(runtime)) {
            EXPECT_EQ(forward.path().parent_path(), fs::path(runtime));
        }
        std::ifstream in(forward.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("<meta http-equiv=\"refresh\" content=\"0;url=" + url + "\">"), std::string::npos)
            << text.str();

        // Copied before the removal, so the check does not depend on what the object holds
        // afterwards.
        const auto path = forward.path();
        forward.remove();
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST(browser, the_forward_file_is_made_anew_in_a_private_folder_without_a_runtime_folder)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The text is kept as a copy because the variable is changed below; the pointer then only
    // tells whether it was set.
    const std::string kept = saved ? saved : "";
    // A runtime folder others may enter is not used.
    const auto open = fs::temp_directory_path() / ("ordik-open-" + std::to_string(::getpid()));
    fs::create_directories(open);
    ::chmod(open.c_str(), 0777);
    // First no runtime folder at all, then one with mode 0777. Both must lead to a new folder with
    // mode 0700.
    for (const char* runtime : {static_cast<const char*>(nullptr), open.c_str()}) {
        if (runtime)
            ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        web::forward_file a("http://127.0.0.1:1/t/");
        web::forward_file b("http://127.0.0.1:1/t/");
        EXPECT_NE(a.path(), b.path());
        const auto folder = a.path().parent_path();
        EXPECT_NE(folder, open);
        struct stat st {};
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        a.remove();
        // Removing the file takes its folder away too.
        EXPECT_FALSE(fs::exists(folder));
    }
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(open);
}

TEST(browser, with_no_browser_only_the_url_is_printed)
{
    // A browser can be found, so nothing being started is due to the choice alone.
    fake_browser fake("chromium");
    boost::asio::io_context io;
    web::child_reaper reaper(io);
    testing::internal::CaptureStdout();
    EXPECT_EQ(web::open_browser("http://127.0.0.1:1/t/", web::browser_choice::none, &reaper),
              web::browser_opened::printed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "http://127.0.0.1:1/t/\n");
    EXPECT_EQ(reaper.watched(), 0u);
    EXPECT_EQ(fake.args(), "");
}

TEST(browser, screen_options_of_the_command_line)
{
    struct line_case {
        std::vector<const char*> argv;
        unsigned short port;
        web::browser_choice browser;
    };
    // Port 0 is what remains when none is given or the value is unusable: 70000 is above 65535 and
    // "x" is no number. Other arguments, such as a file name, change nothing.
    const line_case cases[] = {
        {{"ordik"}, 0, web::browser_choice::automatic},
        {{"ordik", "--no-browser", "a.k46"}, 0, web::browser_choice::none},
        {{"ordik", "--port=8123"}, 8123, web::browser_choice::automatic},
        {{"ordik", "--port=70000", "--port=x"}, 0, web::browser_choice::automatic},
    };
    for (const auto& c : cases) {
        auto o = web::screen_options_from(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(o.port, c.port) << c.argv.back();
        EXPECT_EQ(o.browser, c.browser) << c.argv.back();
    }
}

} // namespace

} // namespace browser_test
