/*
 * Converts between a channel number and what it stands for, using the current module's profile and
 * no device. The as_ functions add an index to the start of a range, the is_ functions test the
 * range, and inp_place splits an input number into slot and index. A profile with its own
 * input_ids replaces the fixed input numbers 0 to 29, so the input functions branch on that list
 * first. Names follow a second reading of the numbers, in which regulators and the cyclogram come
 * before the network.
 */
#include "model/channel.hpp"
#include "model/module_profile.hpp"
#include "model/names.hpp"

#include <boost/format.hpp>

namespace kit {

namespace {

channel_numbers const& numbers()
{
    return module_profile().numbers;
}

} // namespace

channel channel::as_calc(int n)
{
    return numbers().calc + n;
}
channel channel::as_extrn(int n)
{
    return numbers().extrn + n;
}
channel channel::as_out(int n)
{
    return numbers().out + n;
}
channel channel::as_net(int n)
{
    return numbers().net + n;
}
channel channel::as_alg(int n)
{
    return numbers().alg + n;
}

// The ranges are half-open and adjoin: each ends where the next begins, so the starts in the
// profile must ascend.
bool channel::is_calc() const
{
    return n_ >= numbers().calc && n_ < numbers().extrn;
}
bool channel::is_extrn() const
{
    return n_ >= numbers().extrn && n_ < numbers().out;
}
bool channel::is_out() const
{
    return n_ >= numbers().out && n_ < numbers().net;
}
bool channel::is_net() const
{
    return n_ >= numbers().net && n_ < numbers().alg;
}
bool channel::is_alg() const
{
    return n_ >= numbers().alg && n_ < numbers().alg_end;
}

namespace {

// Takes the end from the last range alone, which relies on input_ids being in ascending order. A
// last range from 40 with 4 inputs gives 44.
int inputs_end(channel_profile const& prof)
{
    if (prof.input_ids.empty())
        return channel::FIRST_CALC;
    auto const& last = prof.input_ids.back();
    return last.first + int(last.count);
}

// Null for a number in a gap between ranges, which is_inp still accepts.
input_id_range const* id_range(channel_profile const& prof, int n)
{
    for (auto const& r : prof.input_ids)
        if (n >= r.first && n < r.first + int(r.count))
            return &r;
    return nullptr;
}

} // namespace

bool channel::is_inp() const
{
    return n_ >= 0 && n_ < inputs_end(module_profile());
}

// With input_ids present the answer is true whatever the number, so it says nothing about the
// number being an input; is_inp tells that.
bool channel::is_inp_dscr() const
{
    if (!module_profile().input_ids.empty())
        return true;
    return n_ >= 10 && n_ <= 17;
}

bool channel::is_inp_butt() const
{
    channel_profile const& prof = module_profile();
    if (!prof.input_ids.empty()) {
        auto const r = id_range(prof, n_);
        return r && r->buttons;
    }
    return n_ >= 8 && n_ <= 9;
}

// The fallback 0 is also the number of the first input, so the result alone does not show that the
// kind was unknown. The index is not checked against the size of the slot.
channel channel::as_inp(int kind, int n)
{
    channel_profile const& prof = module_profile();
    if (!prof.input_ids.empty()) {
        for (auto const& r : prof.input_ids)
            if (int(r.slot) == kind)
                return r.first + n;
        return 0;
    }
    if (kind >= int(prof.input_slots))
        return 0;
    switch (kind) {
    case 0: return n;
    case 1: return 8 + n;
    case 2: return 10 + n;
    case 3: return 18 + n;
    default: return 0;
    }
}

// On false, kind and index are left untouched.
bool channel::inp_place(int n, unsigned& kind, unsigned& index, channel_profile const& prof)
{
    if (!prof.input_ids.empty()) {
        auto const r = id_range(prof, n);
        if (!r)
            return false;
        kind = r->slot;
        index = unsigned(n - r->first);
        return true;
    }
    if (n < 0 || n >= FIRST_CALC)
        return false;
    if (n < 8) {
        kind = 0;
        index = unsigned(n);
    } else if (n < 10) {
        kind = 1;
        index = unsigned(n - 8);
    } else if (n < 18) {
        kind = 2;
        index = unsigned(n - 10);
    } else {
        kind = 3;
        // Number 25 gives index 7 when the external inputs are numbered one by one, otherwise 0
        // like the rest of 18 to 29.
        index = prof.own_ext_inputs ? unsigned(n - 18) % 12 : 0;
    }
    return true;
}

std::wstring channel::net_name(int n)
{
    return (boost::wformat(L"Сетевой %d") % (n + 1)).str();
}

std::wstring channel::global_name() const
{
    int const n = n_;
    if (n < 0)
        return L"нет";
    channel_profile const& prof = module_profile();
    if (!prof.input_ids.empty()) {
        unsigned slot = 0, index = 0;
        if (inp_place(n, slot, index, prof))
            return input_name(slot, index, false);
        return later_name(n, prof);
    }
    if (n < 8)
        return input_name(0, unsigned(n), false);
    if (n < 10)
        return input_name(1, unsigned(n - 8), false);
    // With two slots or fewer, numbers 10 to 29 name nothing and read "00".
    if (n < FIRST_CALC && prof.input_slots <= 2)
        return L"00";
    if (n < 18)
        return input_name(2, unsigned(n - 10), false);
    if (prof.own_ext_inputs && n < FIRST_CALC)
        return input_name(3, unsigned(n - 18) % 12, false);
    // Without separate numbering the external module has one name, at 18; 19 to 29 fall through to
    // "00".
    if (n == 18)
        return input_name(3, 0, false);
    if (n < FIRST_CALC)
        return L"00";
    return later_name(n, prof);
}

std::wstring channel::operand_name() const
{
    if (n_ == 0 && module_profile().names.first_is_aout)
        return input_kind_name(0, 0);
    return global_name();
}

// The names after the inputs.
std::wstring channel::later_name(int n, channel_profile const& prof)
{
    // Only upper bounds are tested from here on, so the order of the tests matters and n must not
    // lie below num.calc.
    channel_numbers const& num = prof.numbers;
    if (n < num.extrn)
        return calc_input_name(unsigned(n - num.calc));
    if (n < num.out)
        return extern_chan_name(unsigned(n - num.extrn));
    if (n < num.net)
        return output_name(unsigned(n - num.out));
    // The second reading: the regulators, one number for the cyclogram, then the network and the blocks.
    int const regs_end = num.net + int(prof.regulators);
    if (n < regs_end)
        return regulator_name(unsigned(n - num.net));
    if (num.stage_number && n == regs_end)
        return cyclogram_name(0);
    // With net at 118, two regulators and a cyclogram number, 118 and 119 are regulators, 120 the
    // cyclogram, 121 to 248 the network and 249 to 288 the blocks.
    int const net = regs_end + (num.stage_number ? 1 : 0);
    if (n < net + 128)
        return net_name(n - net);
    if (n < net + 128 + ALG_COUNT)
        return algo_block_name(unsigned(n - net - 128), ALG_COUNT);
    return L"нет";
}

} // namespace kit
