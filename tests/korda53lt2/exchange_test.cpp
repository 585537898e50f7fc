// A rich configuration at one version of each address set through the memory-image file and the
// controller simulator over TCP and in its serial mode: read back equal and verified.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace lt_test {
namespace exchange_test {

namespace {

void round_trip(device_t const& dev, protocol& p)
{
    std::string const v = vs(dev.mod().ver());
    dev.write(p);
    device_t back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_TRUE(back.mod() == dev.mod()) << v;
    // The short block has no room for the doubling channels, mask, gateway, SNTP and time zone.
    if (dev.mod().ver().is_from(of(gates.long_block))) {
        EXPECT_TRUE(back.gen() == dev.gen()) << v;
    }
    EXPECT_EQ(back.gen().light_level(), dev.gen().light_level()) << v;
    EXPECT_TRUE(back.net().links() == dev.net().links() || !dev.mod().ver().is_from(of(gates.mac))) << v;
    EXPECT_TRUE(back.inps() == dev.inps()) << v;
    EXPECT_TRUE(back.outs() == dev.outs()) << v;
    EXPECT_TRUE(back.calcs() == dev.calcs()) << v;
    EXPECT_TRUE(back.exts() == dev.exts()) << v;
    EXPECT_EQ(back.trends().count(), dev.trends().count()) << v;
    for (unsigned i : {0u, 1u, 47u}) {
        EXPECT_TRUE(back.trends()[i].is_params_equal(dev.trends()[i])) << v << " " << i;
        EXPECT_EQ(back.trends()[i].chan(), dev.trends()[i].chan()) << v << " " << i;
    }
    EXPECT_TRUE(back.ifaces() == dev.ifaces()) << v;
    EXPECT_TRUE(back.mschs() == dev.mschs()) << v;
    EXPECT_EQ(back.trends()[47].chan(), 199u) << v;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << v;
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << v;

    device_t changed = dev;
    changed.trends()[1].set_chan(180);
    changed.trends()[1].set_enabled(true);
    EXPECT_NE(error_of([&] { changed.verify(p); }), "no error") << v;
}

} // namespace

TEST(lt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (fv v : address_sets()) {
        device_t const dev = rich_config(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class lt_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect() { return test_doubles::korbus_to(srv, GetParam(), 5); }
};

TEST_P(lt_sim, configuration_in_each_address_set)
{
    for (fv v : address_sets()) {
        device_t const dev = rich_config(v);
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, lt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace lt_test

namespace lt_test {
namespace exchange_test {

namespace {

// The errors validation gives on the output that say a condition cannot be stored.
std::vector<std::wstring> lost_conditions(device_t const& d, output const& o)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<std::wstring> found;
    for (auto const& rec : v)
        if (rec.source() == &o && rec.type() == unit::validator::record::error
            && rec.descr().find(L"не может храниться в контроллере") != std::wstring::npos)
            found.push_back(rec.descr());
    return found;
}

} // namespace

// An on formula's condition goes into the output record only where its place holds it: an analog
// channel by its set points, a discrete one by its state. What the record cannot hold is a
// validation error on the output; what it holds is written, read back equal and verified.
TEST(lt_exchange, output_formula_conditions)
{
    struct row {
        char const* what;
        int chan;
        std::uint8_t entry;
        wchar_t const* error; // empty when the record holds the condition
    } const rows[] = {
        {"analog input by its state", 0, PLAIN_BIT, L"Скобка 1: канал Вход 01.01 без уставки"},
        {"analog input by a set point", 0, 1u << limit_definition::H, L""},
        {"calculated channel by its state", 116, PLAIN_BIT, L"Скобка 1: канал Расчетный канал Р01 без уставки"},
        {"calculated channel by set points", 116, 0x0C, L""},
        {"analog external channel by its state", 140, PLAIN_BIT, L"Скобка 1: канал Внешний канал В1 без уставки"},
        {"discrete external channel by its state", 141, PLAIN_BIT, L""},
        {"discrete external channel by a set point", 141, 1u << limit_definition::L,
         L"Скобка 1: канал Внешний канал В2 с уставкой"},
        {"contact input by its state", 48, PLAIN_BIT, L""},
        {"contact input by a set point", 48, 1u << limit_definition::HH, L"Скобка 1: канал Вход 04.01 с уставкой"},
    };
    for (fv v : address_sets())
        for (row const& r : rows) {
            std::string const at = vs(v) + " " + r.what;
            device_t d = of_version(v);
            d.exts()[1].set_type(extern_chan_type_definition::discrete);
            output& o = d.outs()[0][0];
            o.set_enabled(true);
            out_formula f;
            f[0][static_cast<unsigned>(r.chan)] = r.entry;
            f[1][1] = 1u << limit_definition::L;
            o.set_fml(f, 0);
            std::vector<std::wstring> const errors = lost_conditions(d, o);
            if (*r.error) {
                ASSERT_EQ(errors.size(), 1u) << at;
                EXPECT_EQ(errors[0].rfind(r.error, 0), 0u) << at << " " << utf16_to_utf8(errors[0]);
                continue;
            }
            EXPECT_TRUE(errors.empty()) << at;
            memory_controller ctl;
            write_into(d, ctl);
            device_t back = of_version(v);
            back.read(ctl);
            EXPECT_TRUE(back.outs()[0][0].fml(0) == f) << at;
            EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error") << at;
        }
}

// The reported formula, typed as the user types it: the analog input without a set point is an
// error on the output, never a write that verify then finds different.
TEST(lt_exchange, typed_formula_on_analog_input)
{
    device_t d = of_version(gates.newest);
    output& o = d.outs()[0][0];
    o.set_enabled(true);
    out_formula f;
    f.set_str(L"(Вход 01.01 или Вход 04.01) и (Вход 04.02)");
    o.set_fml(f, 0);
    std::vector<std::wstring> const errors = lost_conditions(d, o);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(L"Вход 01.01"), std::wstring::npos);

    f.set_str(L"(Вход 01.01H или Вход 04.01) и (Вход 04.02)");
    o.set_fml(f, 0);
    EXPECT_TRUE(lost_conditions(d, o).empty());
    memory_controller ctl;
    write_into(d, ctl);
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error");
}

} // namespace exchange_test
} // namespace lt_test
