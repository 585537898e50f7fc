// Whole configurations through the controller simulator over a pseudo-terminal, korbus and
// Modbus RTU.
#include "helpers.hpp"

#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace exchange_test {

namespace {

// Each test runs once per dialect, against a simulated controller served over a pseudo-terminal. A
// test sets the controller's modification, opens a protocol with connect and passes whole
// documents through it. The outcome is judged both by what comes back and by the simulator's
// memory.
class korda77_sim : public testing::TestWithParam<sim::dialect> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, GetParam(), sim::wire::pty, 5};

    std::unique_ptr<protocol> connect()
    {
        std::string const tty = srv.tty();
        // The path is widened character by character, which is right for ASCII names only.
        auto* l = new comm::serial_link(std::wstring(tty.begin(), tty.end()), 38400, platform::sys::NOPARITY,
                                        platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000});
        if (GetParam() == sim::dialect::modbus)
            return std::make_unique<comm::modbus>(l, 5);
        return std::make_unique<comm::korbus>(l, 5);
    }
};

TEST_P(korda77_sim, whole_configurations_read_back_equal_and_verify)
{
    for (korda77 const& dev : {korda77(), rich_config(), rich_config(case_type(case_type_definition::small))}) {
        ctl.set_mod(dev.raw_mod());
        auto p = connect();
        dev.write(*p);
        EXPECT_FALSE(ctl.prog_mode());
        bytes const raw = dev.raw_mod();
        // The 15 bytes at 1916 are the raw modification without its first four, so the comparison
        // also holds its length at 19.
        EXPECT_EQ(ctl.memory(1916, 15), bytes(raw.begin() + 4, raw.end()));

        // A default document: the rich cases match only if the read takes over the controller's
        // modification too.
        korda77 back;
        back.read(*p);
        EXPECT_EQ(back.mod(), dev.mod());
        EXPECT_EQ(back.gen(), dev.gen());
        EXPECT_EQ(back.inps(), dev.inps());
        EXPECT_TRUE(back.outs() == dev.outs());
        EXPECT_EQ(back.timers(), dev.timers());
        EXPECT_EQ(back.name(), dev.name());
        EXPECT_NO_THROW(dev.verify(*p));
        EXPECT_EQ(records(back), std::vector<std::string>{});
    }
}

TEST_P(korda77_sim, a_verify_against_a_one_board_controller_leaves_the_document_alone)
{
    korda77 const dev = rich_config();
    modif one = dev.mod();
    one.set_us_boards(0);
    one.set_ex_boards(1);
    ctl.set_mod(one.raw());
    std::string const before = document(dev);
    auto p = connect();
    EXPECT_EQ(error_of([&] { dev.verify(*p); }), "Модификация: ошибка верификации. Несоответствие модификации");
    EXPECT_EQ(document(dev), before);
    // The refused verify has written nothing: the first 2048 bytes are still zero.
    EXPECT_EQ(ctl.memory(0, 0x800), bytes(0x800, 0));
}

INSTANTIATE_TEST_SUITE_P(pty, korda77_sim, testing::Values(sim::dialect::korbus, sim::dialect::modbus));

} // namespace

} // namespace exchange_test
} // namespace k77_test
