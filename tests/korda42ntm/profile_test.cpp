// The family's configuration laid out by another controller type's profile: what reaches the
// controller and what the channel numbers name follow the profile, not the КОРДА-42.НТМ layout.
#include "helpers.hpp"

#include "family42/channel.hpp"
#include "family42/controller.hpp"
#include "korda42tt/profile.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace k42_test {
namespace profile_test {

namespace {

// КОРДА-42.НТМ with 20 algorithm blocks and its outputs in shorter slots past the other blocks.
constexpr profile moved = [] {
    // An outputs entry is address, record size and record count: nine 78-byte slots from 4000 end
    // at 4702, where the ten of the second module begin. The channel end is exclusive, so 137 is
    // the last number.
    profile p = ::korda42ntm::profile;
    p.channels.end = 138;
    p.outputs[0] = {4000, 78, 9};
    p.outputs[1] = {4702, 78, 10};
    p.write_phases = 17;
    p.exchange_types = 7;
    return p;
}();

// КОРДА-42.НТМ with the outputs of a КОРДА-42.ТТ: 78-byte records at its addresses, 20 blocks.
constexpr profile short_outputs = [] {
    // Nine records of 78 bytes from 669 end at 1371, the start of the second module. The record
    // layout changes together with the slots, because the packed form and the operand codes follow
    // it.
    profile p = ::korda42ntm::profile;
    p.channels.end = 138;
    p.outputs[0] = {669, 78, 9};
    p.outputs[1] = {1371, 78, 10};
    p.outputs_layout = ::korda42tt::outputs;
    return p;
}();

// A minimal device whose layout is the profile in the template argument. The parameter is a
// reference, so the profile needs static storage, as moved and short_outputs have at namespace
// scope.
template <profile const& layout>
class profiled_device : public ::kit::family42::controller {
public:
    profiled_device() : controller(layout) {}
    std::wstring class_name() const override { return L"profiled"; }
    std::wstring descr() const override { return L"profiled"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<profiled_device>(*this); }

protected:
    std::wstring metro_text() const override { return {}; }
};

using moved_device = profiled_device<moved>;
using short_device = profiled_device<short_outputs>;

out_algo::operand op(int code, std::uint8_t mask = 0)
{
    return {code, mask, false};
}

} // namespace

TEST(profile42, algorithm_results_end_where_the_profile_says)
{
    moved_device d;
    korda42ntm ntm_dev;
    EXPECT_TRUE(channel(137).is_alg(d));
    EXPECT_TRUE(channel(137).is_exists(d));
    EXPECT_EQ(platform_text(channel(137).name(d)), "Алг РЕЗ");
    // The last number before the end is named as the result, so 137 is Алг РЕЗ in the moved layout
    // and an ordinary block in the КОРДА-42.НТМ, whose blocks go on past it.
    EXPECT_EQ(platform_text(channel(137).name(ntm_dev)), "Алг 20");
    for (int n : {138, 139}) {
        EXPECT_FALSE(channel(n).is_alg(d)) << n;
        EXPECT_FALSE(channel(n).is_exists(d)) << n;
        EXPECT_FALSE(channel(n).is_enabled(d)) << n;
        EXPECT_TRUE(channel(n).is_exists(ntm_dev)) << n;
    }
    EXPECT_EQ(d.params().avail_types(), 7u);
    EXPECT_EQ(ntm_dev.params().avail_types(), 3u);
}

TEST(profile42, outputs_go_to_the_profiles_slots_and_read_back)
{
    moved_device d;
    korda42ntm ntm_dev;
    for (device_model* m : {static_cast<device_model*>(&d), static_cast<device_model*>(&ntm_dev)}) {
        output o = m->outs()[0][1];
        o.set_posit(L"P-1");
        o.set_arch(true);
        m->outs()[0][1] = o;
    }
    memory_controller moved_ctl, ntm_ctl;
    d.write(moved_ctl);
    ntm_dev.write(ntm_ctl);
    // Slots 0, 1 and 8 are an untouched first one, the edited one and the last of nine, at 4624
    // here and 1399 in the other layout. Only 78 bytes are compared, though the other slots are 82
    // bytes apart.
    for (unsigned i : {0u, 1u, 8u})
        EXPECT_EQ(mem(moved_ctl, 4000 + 78 * i, 78), mem(ntm_ctl, 743 + 82 * i, 78)) << i;
    moved_device back;
    back.read(moved_ctl);
    EXPECT_EQ(back.outs()[0][1].posit(), L"P-1");
    EXPECT_TRUE(back.outs()[0][1].is_arch());
    EXPECT_NO_THROW(d.verify(moved_ctl));
}

TEST(profile42, operand_codes_follow_the_output_layout)
{
    short_device tt;
    korda42ntm ntm_dev;
    struct row {
        out_algo::operand op;
        // Codes run without the gaps of the channel numbers: channels 49 and 55 are neighbours at
        // 63 and 64. From calculated channel 1 on, the short layout lies 4 lower; for input 3 both
        // give 2 * 3 = 6 for HIGH.
        unsigned tt, ntm;
    };
    // Input 3 of the universal board, calculated channel 1, outputs, network 1 and 64, blocks.
    for (row const& r : {
             row{op(3, out_formula::HIGH), 6, 6},
             row{op(25, out_formula::LOW), 33, 37},
             row{op(25, out_formula::HIGH), 34, 38},
             row{op(31), 45, 49},
             row{op(39), 53, 57},
             row{op(40), 54, 58},
             row{op(49), 63, 67},
             row{op(55), 64, 68},
             row{op(118), 127, 131},
             row{op(119), 128, 132},
             row{op(138), 147, 151},
         }) {
        EXPECT_EQ(algo_code(r.op, tt), r.tt) << r.op.code;
        EXPECT_EQ(algo_code(r.op, ntm_dev), r.ntm) << r.op.code;
        EXPECT_EQ(algo_operand(r.tt, tt), r.op) << r.tt;
        EXPECT_EQ(algo_operand(r.ntm, ntm_dev), r.op) << r.ntm;
    }
}

TEST(profile42, discrete_inputs_of_a_two_code_board_read_back_as_themselves)
{
    // Board 6: two current inputs, then six contact inputs, two codes an input.
    short_device tt;
    korda42ntm ntm_dev;
    for (device_model* d : {static_cast<device_model*>(&tt), static_cast<device_model*>(&ntm_dev)}) {
        modif m = d->mod();
        m.set_int_inps(0, 6);
        m.set_int_inps(1, 0);
        d->set_mod(m);
    }
    out_algo::operand const contact = op(4);
    // Two codes an input put input 4 at 2 * (4 - 1) + 1 = 7. Reading 7 back must give the plain
    // contact, since op(4) has mask 0.
    EXPECT_EQ(algo_code(contact, tt), 7u);
    EXPECT_EQ(algo_operand(7, tt), contact);
    // The КОРДА-42.НТМ keeps its one code a contact input.
    EXPECT_EQ(algo_code(contact, ntm_dev), 4u);
}

TEST(profile42, output_records_take_the_layouts_size_slots_and_groups)
{
    short_device tt;
    output& o = tt.outs()[1][0];
    o.set_type(out_type_definition::discrete);
    EXPECT_EQ(o.alg(0).size(), 10u);
    o.set_algo(true, 0);
    out_algo a = o.alg(0);
    // Index 9 is block 10, which starts 9 * 3 = 27 bytes into its half, with this operand one byte
    // later. The byte expected there is 64, the code of channel 55 in this layout, not the channel
    // number.
    a[9].ops[0] = op(55);
    o.set_alg(a, 1);
    o.set_algo(true, 1);
    out_formula f;
    o.set_alg(a, 0);
    bytes r(output::RECORD_SIZE, 0);
    o.pack(r.data(), tt);
    // Block 10 of each half: the second at 14 + 32.
    EXPECT_EQ(r[14 + 27 + 1], 64);
    EXPECT_EQ(r[46 + 27 + 1], 64);
    EXPECT_EQ(r[78], 0) << "nothing past the 78-byte record";

    output& s = tt.outs()[0][2];
    f[1][117] = out_formula::SELF; // network 64
    f[0][48] = out_formula::SELF;  // output 10 of module 1
    s.set_fml(f, 0);
    bytes q(output::RECORD_SIZE, 0);
    s.pack(q.data(), tt);
    // A formula group is 16 bytes of bits, with code n at bit n - 1. Index 117 is channel 118,
    // code 127, so bit 126: byte 15 of the second group, bit 6. Index 48 is channel 49, code 63,
    // so bit 62: byte 7 of the first group, bit 6.
    EXPECT_EQ(q[14 + 16 + 126 / 8], 1 << (126 % 8));
    EXPECT_EQ(q[14 + 62 / 8], 1 << (62 % 8));
    output back = tt.outs()[0][2];
    back.unpack(q.data(), tt);
    EXPECT_EQ(back, s);
    EXPECT_EQ(tt.outs()[0][0].alg(0).size(), 20u);
}

TEST(profile42, a_layout_without_lamps_names_every_external_output_w)
{
    short_device tt;
    korda42ntm ntm_dev;
    output_module const& ext = tt.outs()[1];
    ASSERT_EQ(ext.size(), 10u);
    for (unsigned i = 0; i < ext.size(); ++i) {
        EXPECT_FALSE(ext[i].is_lamp()) << i;
        // Numbering of the external outputs starts at 9: i = 0 gives W09 and i = 9 gives W18. The
        // ninth own output is named ЗВ and takes no W number.
        EXPECT_EQ(ext[i].name(), (boost::wformat(L"Выход W%02d") % (i + 9)).str());
    }
    EXPECT_EQ(platform_text(tt.outs()[0][8].name()), "Выход ЗВ");
    EXPECT_TRUE(ntm_dev.outs()[1][2].is_lamp());
    EXPECT_EQ(platform_text(ntm_dev.outs()[1][2].name()), "Лампа 01");

    memory_controller c;
    tt.write(c);
    short_device back;
    back.read(c);
    EXPECT_EQ(back.outs(), tt.outs());
    // Nine records of 78 bytes from 669, ten from 1371.
    for (auto [m, i, addr] :
         {std::tuple{0u, 8u, 669u + 8 * 78}, std::tuple{1u, 0u, 1371u}, std::tuple{1u, 9u, 2073u}}) {
        bytes rec(output::RECORD_SIZE, 0);
        tt.outs()[m][i].pack(rec.data(), tt);
        EXPECT_EQ(mem(c, addr, 78), bytes(rec.begin(), rec.begin() + 78)) << addr;
    }
}

} // namespace profile_test
} // namespace k42_test
