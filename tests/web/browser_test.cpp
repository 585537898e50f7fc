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

namespace {

namespace web = platform::web;
namespace fs = std::filesystem;

// A PATH holding only a fake browser that writes its arguments and ends.
class fake_browser {
public:
    explicit fake_browser(const char* name)
    {
        dir_ = fs::temp_directory_path() / ("ordik-browser-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream script(dir_ / name);
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir_ / "args").string() << "'\n";
        script.close();
        ::chmod((dir_ / name).c_str(), 0755);
        if (const char* p = std::getenv("PATH"))
            saved_ = p;
        ::setenv("PATH", dir_.c_str(), 1);
    }
    ~fake_browser()
    {
        ::setenv("PATH", saved_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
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
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(browser, the_started_browser_gets_the_app_url_and_is_reaped_when_it_ends)
{
    struct choice {
        const char* program;
        web::browser_opened opened;
        const char* args;
    };
    for (auto c : {choice{"chromium", web::browser_opened::chromium, "--app=http://127.0.0.1:1/t/\n"},
                   choice{"xdg-open", web::browser_opened::xdg_open, "http://127.0.0.1:1/t/\n"}}) {
        ASSERT_TRUE(no_children());
        fake_browser fake(c.program);
        boost::asio::io_context io;
        web::child_reaper reaper(io);
        EXPECT_EQ(web::open_browser("http://127.0.0.1:1/t/", web::browser_choice::automatic, &reaper), c.opened) << c.program;
        EXPECT_EQ(reaper.watched(), 1u);
        // The reaper's wait is the only work: the context runs until the process is collected.
        io.run_for(std::chrono::seconds(20));
        EXPECT_EQ(reaper.watched(), 0u) << c.program;
        EXPECT_TRUE(no_children()) << c.program;
        EXPECT_EQ(fake.args(), c.args) << c.program;
    }
}

TEST(browser, with_no_browser_only_the_url_is_printed)
{
    fake_browser fake("chromium");
    boost::asio::io_context io;
    web::child_reaper reaper(io);
    testing::internal::CaptureStdout();
    EXPECT_EQ(web::open_browser("http://127.0.0.1:1/t/", web::browser_choice::none, &reaper), web::browser_opened::printed);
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
