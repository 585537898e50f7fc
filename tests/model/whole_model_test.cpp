// A whole channel model through the memory-image file and the controller simulator.
#include "comm/datfile.hpp"
#include "comm/korbus.hpp"
#include "comm/serial_link.hpp"
#include "comm/tcp_link.hpp"
#include "sim/server.hpp"
#include "test_device.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace model_test;
using namespace std::chrono_literals;
using A = analog_input_definition;

namespace {

// Every kind of element with settings off their defaults.
void fill(test_device& dev)
{
    modif m;
    m.set_ver(modif::version::v1_5);
    m.set_int_inps(0, input_module_definition::UB46_314);
    m.set_discr_inps(true);
    m.set_ext_inp(42);
    dev.mod() = m;
    dev.inps().init(m);

    auto& aout = *dynamic_cast<analog_input*>(dev.inps()[0][0]);
    aout.set_analog_out_chan(3);
    aout.set_m(4);
    auto& tp = *dynamic_cast<analog_input*>(dev.inps()[0][1]);
    tp.set_enabled(true);
    tp.set_posit(L"TE-101 Котел");
    tp.set_tp_calibr(tp_calibr_definition::K);
    tp.set_sc(scale(-50, 900));
    tp.set_lim(limit_definition::H, limit(true, 850));
    tp.set_lim(limit_definition::HS, limit(true, 12.5f));
    tp.set_speed_up(5);
    tp.set_hyster(true);
    tp.set_hyster_value(1.5f);
    tp.set_del_on(0.7f);
    auto& cur = *dynamic_cast<analog_input*>(dev.inps()[0][2]);
    cur.set_type(A::cur);
    cur.set_enabled(true);
    cur.set_oversize(scale(0.25f, 1.f));
    cur.set_dsc(std::make_unique<discrete_input>(0));
    cur.dsc()->set_on_text(L"Норма");
    auto& namur = *dynamic_cast<discrete_input*>(dev.inps()[0][5]);
    namur.set_enabled(true);
    namur.set_moto(true);
    auto& d = *dynamic_cast<discrete_input*>(dev.inps()[2][3]);
    d.set_butt(ack_type_definition::kn2);
    d.set_off_text(L"Стоп");
    auto& pn = *dynamic_cast<analog_input*>(dev.inps()[3][0]);
    pn.set_enabled(true);
    pn.set_square(true);

    auto& c0 = dev.calcs()[0];
    c0.set_enabled(true);
    c0.set_formula(calc_formula(L"I2+I3"));
    auto& c1 = dev.calcs()[1];
    c1.set_enabled(true);
    c1.set_type(calc_type_definition::tbl);
    calc_table t;
    t.resize(3);
    t[2] = 42;
    c1.set_table(t);
    auto& c2 = dev.calcs()[2];
    c2.set_enabled(true);
    c2.set_type(calc_type_definition::hand);
    calc_const k;
    k.set_list_only(true);
    k.resize(2);
    k[0] = {L"Мало", 1};
    k[1] = {L"Много", 2};
    c2.set_const(k);
    auto& c3 = dev.calcs()[3];
    c3.set_enabled(true);
    c3.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(2);
    task[1] = {{8, 30, 0}, 20};
    task.set_loop(true);
    c3.set_task(task);

    auto& e0 = dev.exts()[0];
    e0.set_enabled(true);
    e0.set_pos(L"Давление");
    e0.set_self_lim(true);
    e0.set_lim(limit_definition::L, limit(true, 10));
    auto& e1 = dev.exts()[1];
    e1.set_enabled(true);
    e1.set_type(extern_chan_type_definition::discrete);
    e1.set_out(true);
    e1.set_on_text(L"Вкл");

    auto& o0 = dev.outs()[0];
    o0.set_enabled(true);
    o0.set_posit(L"Сирена");
    o0.set_confirm(true);
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_chan(0, 1, 1 << limit_definition::H, 0);
    f.set_chan(0, 15, out_formula::STATE_BIT, out_formula::STATE_BIT);
    f.set_chan(0, 47, out_formula::STATE_BIT, 0);
    o0.set_fml(f, 0);
    auto& o1 = dev.outs()[1];
    o1.set_enabled(true);
    o1.set_type(out_type_definition::discrete);
    o1.set_algo(true, 1);
    out_algo a;
    a.resize(20);
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    a[0].args[1] = {55, 0, true};
    o1.set_alg(a, 1);
    o1.set_del_off(120.5f);
}

bool same_tree(s11n::storage const& a, s11n::storage const& b)
{
    if (a.name() != b.name() || a.value() != b.value() || a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!same_tree(*i, *j))
            return false;
    return true;
}

void expect_same(test_device const& a, test_device const& b)
{
    EXPECT_TRUE(a.inps() == b.inps());
    EXPECT_TRUE(a.calcs() == b.calcs());
    EXPECT_TRUE(a.exts() == b.exts());
    EXPECT_TRUE(a.outs() == b.outs());
}

void round_trip(test_device& dev, protocol& p)
{
    p.set_dev(&dev);
    dev.write(p);
    test_device back;
    back.mod() = dev.mod();
    back.inps().init(dev.mod());
    p.set_dev(&back);
    back.read(p);
    expect_same(dev, back);
    p.set_dev(&dev);
    EXPECT_NO_THROW(dev.verify(p));

    dev.outs()[1].set_del_off(1.f);
    try {
        dev.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_EQ(e.message(), L"Выходные каналы: ошибка верификации. Выход W02 не совпадает");
    }
}

} // namespace

TEST(whole_model, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    {
        test_device dev;
        fill(dev);
        comm::datfile f(dir, 46, {0x56, 2, 1, 0x46, 0, 64, 1, 42});
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

TEST(whole_model, controller_simulator_over_tcp)
{
    sim::controller ctl;
    ctl.set_mod({0x56, 2, 1, 0x46, 0, 64, 1, 42});
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::tcp, 5);
    comm::korbus k(new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms), 5);
    test_device dev;
    fill(dev);
    round_trip(dev, k);
}

TEST(whole_model, storage_round_trip_and_validation)
{
    test_device dev;
    fill(dev);
    s11n::storage doc(nullptr, L"ordik");
    dev.save(doc);
    test_device back;
    back.mod() = dev.mod();
    back.load(doc);
    expect_same(dev, back);
    s11n::storage again(nullptr, L"ordik");
    back.save(again);
    EXPECT_TRUE(same_tree(again, doc));
}
