#include "common/protocol_factory.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/comm/datfile.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "platform/sys/utf8.hpp"
#include "sim/server.hpp"
#include "test_device.hpp"

namespace protocol_factory_test {

namespace {

using params = protocol::params;
using type = protocol_type_definition;

class recording_hook : public process_hook {
public:
    std::vector<std::wstring> log;
    bool yield() override { return false; }
    void set_title(const std::wstring&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(const std::wstring& text) override { log.push_back(text); }
    void end_phase() override {}
    void set_stage_count(unsigned) override {}
    void begin_stage(const std::wstring& text) override { log.push_back(text); }
    void end_stage() override {}
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

params with(type::value_type t, params::baud_t baud = params::baud_t(protocol_baud_definition::b9600))
{
    params p;
    p.set_type(params::type_t(t));
    p.set_baud(baud);
    p.set_parity(params::parity_t(protocol_parity_definition::even));
    p.set_stopbits(params::stopbits_t(protocol_stopbits_definition::two));
    p.set_timeout(700);
    return p;
}

TEST(protocol_factory, serial_settings)
{
    auto k = comm::serial_settings_of(with(type::korbus));
    EXPECT_EQ(std::tuple(k.baud, k.parity, k.stopbits), std::tuple(38400u, 0, 0));
    EXPECT_EQ(std::tuple(k.timeouts.read_interval, k.timeouts.read_total_multiplier, k.timeouts.read_total_constant,
                         k.timeouts.write_total_multiplier, k.timeouts.write_total_constant),
              std::tuple(100u, 10u, 700u, 5u, 700u));

    const std::pair<protocol_baud_definition::value_type, unsigned> intervals[] = {
        {protocol_baud_definition::b2400, 140}, {protocol_baud_definition::b4800, 120},
        {protocol_baud_definition::b9600, 100}, {protocol_baud_definition::b19200, 80},
        {protocol_baud_definition::b38400, 60}, {protocol_baud_definition::b57600, 50},
        {protocol_baud_definition::b115200, 40}};
    for (auto [baud, interval] : intervals) {
        auto m = comm::serial_settings_of(with(type::modbus, params::baud_t(baud)));
        EXPECT_EQ(m.baud, params::baud_t(baud).record().rate);
        EXPECT_EQ(std::tuple(m.parity, m.stopbits), std::tuple(2, 2));
        EXPECT_EQ(std::tuple(m.timeouts.read_interval, m.timeouts.read_total_multiplier, m.timeouts.read_total_constant,
                             m.timeouts.write_total_multiplier, m.timeouts.write_total_constant),
                  std::tuple(interval, 10u, 700u, 5u, 700u));
    }
    EXPECT_EQ(comm::tcp_port_of(with(type::korbus)), 23847);
    EXPECT_EQ(comm::tcp_port_of(with(type::modbus)), 502);
}

// The line settings the port was opened with, read back from the terminal.
termios line_of(const std::string& tty)
{
    termios t{};
    int fd = ::open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    return t;
}

TEST(protocol_factory, korbus_over_the_serial_line_at_its_fixed_rate)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    test_device dev;
    params p = with(type::korbus);
    p.set_addr(5);
    p.set_portname(platform::sys::utf8_to_wide(srv.tty()));
    p.set_use_tcp(true); // TCP chosen but not offered: the serial line
    dev.set_params(p);
    recording_hook hook;

    auto made = protocol::make(dev, hook);
    auto* k = dynamic_cast<comm::korbus*>(made.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->dev(), &dev);
    EXPECT_EQ(k->hook(), &hook);
    EXPECT_TRUE(hook.log.empty()); // the first request ran without the hook
    EXPECT_GE(srv.requests(), 1u);

    termios t = line_of(srv.tty());
    EXPECT_EQ(cfgetospeed(&t), B38400);
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
}

TEST(protocol_factory, modbus_over_the_serial_line_with_its_settings)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::modbus, sim::wire::pty, 7);
    test_device dev;
    params p = with(type::modbus, params::baud_t(protocol_baud_definition::b19200));
    p.set_addr(7);
    p.set_portname(platform::sys::utf8_to_wide(srv.tty()));
    dev.set_params(p);
    recording_hook hook;

    auto made = protocol::make(dev, hook);
    ASSERT_NE(dynamic_cast<comm::modbus*>(made.get()), nullptr);
    EXPECT_EQ(made->dev(), &dev);
    termios t = line_of(srv.tty());
    EXPECT_EQ(cfgetospeed(&t), B19200);
    EXPECT_EQ(t.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB)); // a terminal keeps no parity bit
}

TEST(protocol_factory, tcp_when_offered_and_chosen)
{
    test_device dev;
    params p = with(type::korbus);
    p.set_tcp_avail(true);
    p.set_use_tcp(true);
    p.set_tcp_host(params::address({127, 0, 0, 1}));
    p.set_portname(L"no-such-port");
    dev.set_params(p);
    recording_hook hook;
    try {
        protocol::make(dev, hook);
    } catch (const std::exception&) {
        // Nothing listens on the korbus port here; the attempt is what counts.
    }
    ASSERT_FALSE(hook.log.empty());
    EXPECT_EQ(hook.log.front(), L"Установка связи");
}

TEST(protocol_factory, memory_image_file)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ordik-make-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    comm::datfile(boost::filesystem::path(dir.string()), 12, {0x56, 2, 1, 0x46});

    test_device dev;
    params p;
    p.set_type(params::type_t(type::datfile));
    p.set_path(platform::sys::utf8_to_wide(dir.string()));
    p.set_serial(12);
    dev.set_params(p);
    recording_hook hook;
    auto made = protocol::make(dev, hook);
    ASSERT_NE(dynamic_cast<comm::datfile*>(made.get()), nullptr);
    EXPECT_EQ(made->hook(), &hook);
    EXPECT_EQ(made->read_mod(), (std::vector<unsigned char>{0x56, 2, 1, 0x46}));
    made.reset();
    std::filesystem::remove_all(dir);
}

// The image file a document was opened from is the one made, whatever its name, while the folder
// and serial number stay its own; another of them names the file again.
TEST(protocol_factory, the_image_file_opened_stands_for_its_folder_and_serial)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ordik-make-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const auto wide = [](const std::filesystem::path& f) { return platform::sys::utf8_to_wide(f.string()); };
    std::filesystem::create_directories(dir / "other");
    for (const auto& [folder, serial] : {std::pair{dir, 12}, std::pair{dir, 13}, std::pair{dir / "other", 12}})
        comm::datfile(boost::filesystem::path(folder.string()), static_cast<unsigned short>(serial), {});
    std::filesystem::copy_file(dir / "eepr0012.dat", dir / "копия.dat");
    std::filesystem::copy_file(dir / "eepr0013.dat", dir / "eepr0012 (копия).dat");

    params opened;
    opened.set_type(params::type_t(type::datfile));
    opened.set_path(wide(dir));
    opened.set_serial(12);
    opened.set_image_file(wide(dir / "копия.dat"));
    test_device dev;
    recording_hook hook;
    const struct {
        const char* what;
        std::function<void(params&)> change;
        std::filesystem::path made;
    } cases[] = {
        {"as opened", [](params&) {}, dir / "копия.dat"},
        {"the same folder and serial set again",
         [&](params& p) {
             p.set_path(wide(dir));
             p.set_serial(12);
         },
         dir / "копия.dat"},
        {"another serial", [](params& p) { p.set_serial(13); }, dir / "eepr0013.dat"},
        {"another folder", [&](params& p) { p.set_path(wide(dir / "other")); }, dir / "other/eepr0012.dat"},
        {"stored ones loaded",
         [&](params& p) {
             s11n::storage node;
             params stored = p;
             stored.set_path(wide(dir / "other"));
             stored.save(node);
             p.load(node);
         },
         dir / "other/eepr0012.dat"},
    };
    for (const auto& c : cases) {
        params p = opened;
        c.change(p);
        dev.set_params(p);
        auto made = protocol::make(dev, hook);
        const auto* image = dynamic_cast<comm::datfile*>(made.get());
        ASSERT_NE(image, nullptr) << c.what;
        EXPECT_EQ(image->path().string(), c.made.string()) << c.what;
    }

    // Since opened, the file was replaced by another controller's image.
    opened.set_image_file(wide(dir / "eepr0012 (копия).dat"));
    dev.set_params(opened);
    EXPECT_THROW(protocol::make(dev, hook), comm::datfile::invalid_format);
    std::filesystem::remove_all(dir);
}

} // namespace

} // namespace protocol_factory_test
