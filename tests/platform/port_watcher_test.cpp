/*
 * Watches a temporary folder for serial port names appearing and vanishing, with ordinary files
 * standing in for devices. The tests drive the io_context by hand on their own thread, so notices
 * arrive only inside poll(). They cover name filtering, folders that cannot be watched, and a
 * watcher destroyed from its own callback.
 */
#include "platform/sys/port_watcher.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace port_watcher_test {

namespace sys = platform::sys;
using change = sys::port_watcher::change;

namespace {

struct port_folder : ::testing::Test {
    std::filesystem::path dir;
    boost::asio::io_context io;
    std::vector<std::pair<change, std::string>> heard;

    port_folder()
    {
        // mkdtemp replaces the X's in place, hence a named, writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "ordik-dev-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~port_folder() override { std::filesystem::remove_all(dir); }

    void touch(const std::string& name) { std::ofstream(dir / name) << ""; }
    // Runs the context until n notices have come (the watch is readable as soon as the folder changed).
    void wait_for(std::size_t n)
    {
        // restart() is needed because a context that ran out of work stays stopped and poll()
        // would then do nothing. The bound turns a lost notice into a failed comparison instead of
        // a hang.
        for (int i = 0; i < 1000 && heard.size() < n; ++i) {
            io.restart();
            io.poll();
        }
    }
    sys::port_watcher::callback record()
    {
        return [this](change c, const std::string& name) { heard.emplace_back(c, name); };
    }
};

TEST_F(port_folder, serial_ports_coming_and_going_are_heard_and_other_names_are_not)
{
    // The watcher starts before any file exists, so each port is heard as a change.
    sys::port_watcher w(io, dir, record());
    touch("tty0");
    touch("ttyUSBx");
    touch("notaport");
    std::filesystem::create_directory(dir / "ttyUSB7");
    touch("ttyUSB0");
    touch("ttyACM12");
    // A rename into a port name counts as an arrival, though the old name was never reported.
    std::filesystem::rename(dir / "notaport", dir / "ttyS3");
    std::filesystem::remove(dir / "ttyUSB0");
    std::filesystem::remove(dir / "tty0");
    wait_for(4);
    EXPECT_EQ(heard, (std::vector<std::pair<change, std::string>>{{change::arrival, "ttyUSB0"},
                                                                  {change::arrival, "ttyACM12"},
                                                                  {change::arrival, "ttyS3"},
                                                                  {change::removal, "ttyUSB0"}}));
}

TEST_F(port_folder, a_folder_that_cannot_be_watched_is_an_error)
{
    EXPECT_THROW(sys::port_watcher(io, dir / "missing", record()), std::system_error);
    touch("ttyUSB0");
    EXPECT_THROW(sys::port_watcher(io, dir / "ttyUSB0", record()), std::system_error) << "a file, not a folder";
}

TEST_F(port_folder, the_watcher_may_go_away_from_its_own_notice)
{
    auto w = std::make_unique<sys::port_watcher>(io, dir, nullptr);
    std::vector<std::string> names;
    // The new watcher is built before the assignment destroys the old one, so for a moment two
    // watch the same folder. The callback stores the name first, since reset() destroys the
    // watcher that is still calling it.
    w = std::make_unique<sys::port_watcher>(io, dir, [&](change, const std::string& name) {
        names.push_back(name);
        w.reset();
    });
    touch("ttyUSB1");
    touch("ttyUSB2");
    for (int i = 0; i < 1000 && names.empty(); ++i) {
        io.restart();
        io.poll();
    }
    // One more pass gives ttyUSB2 its chance to be reported wrongly after the watcher is gone.
    io.restart();
    io.poll();
    EXPECT_EQ(names, std::vector<std::string>{"ttyUSB1"});
    EXPECT_FALSE(w);
}

} // namespace

} // namespace port_watcher_test
