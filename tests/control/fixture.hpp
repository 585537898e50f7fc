/*
 * Models a controller and its device in memory, so that the tests need no hardware. Tests fill in
 * the public sections and channel facts of the device, and the queries the model asks of it are
 * answered from those same members. The controller side serves reads and writes from one byte
 * array. Tying the two together lets code that is given only the protocol reach the device's
 * version and connection settings. A fact left unset means that the channel or output has no such
 * property, so a test sets just the few it needs.
 */
#pragma once
// A controller memory, a device with the control side and the channel facts the tests set.

#include "korda46t/profile.hpp"
#include "common/device.hpp"
#include "platform/sys/utf8.hpp"
#include "model/commands.hpp"
#include "model/control_device.hpp"
#include "kit/test_profile.hpp"
#include "kit/validation_records.hpp"
#include "model/cyclogram.hpp"
#include "model/general.hpp"
#include "model/mimic.hpp"
#include "model/regulators.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

using namespace kit;

// Controller memory of 512 KiB; every write is logged as (address, length).
class memory : public protocol {
public:
    std::vector<unsigned char> mem = std::vector<unsigned char>(0x80000, 0);
    std::vector<std::pair<unsigned, unsigned>> writes;

    void set_prog_mode(bool, bool) override {}
    std::vector<unsigned char> read_mod() override { return {}; }
    void save_mod() override {}
    void write_time(const timestamp&) override {}
    timestamp read_time() override { return {}; }
    void read_mem(unsigned addr, void* buf, unsigned len) override
    {
        // A range may end exactly at 0x80000. The check precedes the copy, so a refused read
        // leaves buf as it was.
        if (addr + len > mem.size())
            throw error(bad_format, L"вне памяти");
        std::memcpy(buf, mem.data() + addr, len);
    }
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned addr, const void* data, unsigned len) override
    {
        if (addr + len > mem.size())
            throw error(bad_format, L"вне памяти");
        std::memcpy(mem.data() + addr, data, len);
        // Logged after the copy, so a refused write leaves no entry; tests take the start address
        // and length of a block from here.
        writes.emplace_back(addr, len);
    }
    void reinit_trends(const void*, unsigned) override {}
    void reinit_cyclo() override {}
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

    using protocol::read_mem;
    using protocol::write_mem;

    // Copies len bytes for comparison with an expected vector; the range must lie inside mem.
    std::vector<unsigned char> bytes(unsigned addr, unsigned len) const
    {
        return {mem.begin() + addr, mem.begin() + addr + len};
    }
};

// One call of the channel check.
struct chan_check {
    int chan;
    int cause;
    std::wstring prefix;
    unit::validator::record::type_t type;
    unsigned mask;
    // Not owned: points at the unit that asked for the check, and is good while that unit lives.
    unit const* owner;
};

// The sections are changed directly and their accessors return references, so a change is seen by
// the next validation or exchange. The device-level hooks are empty, because tests drive a
// section's own read, write and verify.
class dev : public device, public control_device {
public:
    // Picks the record layouts; set it before packing or writing.
    modif::version ver = ::korda46t::v1_5;
    general gen_;
    commands cmds_;
    cyclogram cycle_;
    regulator_list regs_;
    trend_list trends_;
    trend_groups groups_;
    msch_list mschs_;

    // Channel facts by number.
    std::set<int> missing, dsc, ext_out, aout, dsc_input, self, calc_list, has_dsc_, self_lim;
    // A number without an entry reads as -1 through find(), because 0 is a type of its own:
    // extern_types[10] = 0 makes channel 10 an analog external one.
    std::map<int, int> calc_types, analog_types, curr_calibrs, extern_types;
    std::map<int, std::pair<float, float>> scaled, extern_scales;
    // First the longest name, then the value length: {9, 4} gives calc_max_name 9 and
    // calc_max_val_len 4. A channel without an entry gives 0 for both.
    std::map<int, std::pair<unsigned, unsigned>> list_widths;
    std::map<unsigned, unsigned> out_types;
    std::set<unsigned> out_invers_, out_formula;
    bool active_out = true;
    // Mutable because check_channel is const yet logs its calls.
    mutable std::vector<chan_check> checks;

    std::wstring name() const override { return L"Тестовый контроллер"; }
    std::wstring class_name() const override { return L"test"; }
    std::unique_ptr<device> clone() const override { return nullptr; }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return {}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

    modif::version const& version() const override { return ver; }
    channel_profile const& profile() const override { return test_profile; }
    general const& gen() const { return gen_; }
    bool is_double_msch() const override { return gen_.is_double_msch(); }
    commands const& cmds() const override { return cmds_; }
    cyclogram const& cycle() const override { return cycle_; }
    regulator_list const& regs() const override { return regs_; }
    trend_list const& trends() const override { return trends_; }
    trend_groups const& trend_group() const override { return groups_; }
    msch_list const& mschs() const override { return mschs_; }

    bool check_channel(unit const& owner, unit::validator& v, int chan, int cause, std::wstring const& prefix,
                       unit::validator::record::type_t type, std::uint16_t mask) const override
    {
        // Logged before the verdict, so calls for existing channels are kept as well.
        checks.push_back({chan, cause, prefix, type, mask, &owner});
        // Fails for numbers in missing. The message goes out as an error whatever type the caller
        // asked for; that type is kept in checks.
        return v.check(!missing.count(chan), prefix + L"<нет " + std::to_wstring(chan) + L">", &owner, cause,
                       unit::validator::record::error);
    }
    // Channel 59 becomes К59, the form the expected messages use.
    std::wstring channel_name(int chan) const override { return L"К" + std::to_wstring(chan); }
    bool is_dsc(int chan) const override { return dsc.count(chan); }
    bool is_ext_out(int chan) const override { return ext_out.count(chan); }
    bool is_aout(int chan) const override { return aout.count(chan); }
    bool is_dsc_input(int chan) const override { return dsc_input.count(chan); }
    bool is_self(int chan) const override { return self.count(chan); }
    int calc_type(int chan) const override { return find(calc_types, chan); }
    bool is_calc_list(int chan) const override { return calc_list.count(chan); }
    unsigned calc_max_name(int chan) const override { return list_widths.count(chan) ? list_widths.at(chan).first : 0; }
    unsigned calc_max_val_len(int chan) const override
    {
        return list_widths.count(chan) ? list_widths.at(chan).second : 0;
    }
    int analog_type(int chan) const override { return find(analog_types, chan); }
    bool has_dsc(int chan) const override { return has_dsc_.count(chan); }
    int curr_calibr(int chan) const override { return find(curr_calibrs, chan); }
    bool scaled_range(int chan, float& low, float& high) const override { return range(scaled, chan, low, high); }
    int extern_type(int chan) const override { return find(extern_types, chan); }
    bool extern_self_lim(int chan) const override { return self_lim.count(chan); }
    bool extern_range(int chan, float& low, float& high) const override
    {
        return range(extern_scales, chan, low, high);
    }
    bool has_active_out() const override { return active_out; }
    unsigned out_type(unsigned n) const override { return out_types.count(n) ? out_types.at(n) : 0; }
    bool out_invers(unsigned n) const override { return out_invers_.count(n); }
    bool out_has_formula(unsigned n) const override { return out_formula.count(n); }

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(unit::validator&) const override {}
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}

private:
    static int find(std::map<int, int> const& m, int chan)
    {
        auto it = m.find(chan);
        return it == m.end() ? -1 : it->second;
    }
    // Without an entry returns false and leaves low and high untouched, so they mean something to
    // the caller only after true.
    static bool range(std::map<int, std::pair<float, float>> const& m, int chan, float& low, float& high)
    {
        auto it = m.find(chan);
        if (it == m.end())
            return false;
        low = it->second.first;
        high = it->second.second;
        return true;
    }
};

// A memory attached to a device, as an exchange has it.
struct exchange {
    // Declared before m, so it is built first and outlives m, which is given a pointer to it.
    dev d;
    memory m;
    exchange() { m.set_dev(&d); }
};

// Records of one validation as (type, text, cause).
using validation_records::record;
using validation_records::validate;

// Starts from zeroes, so bytes that pack leaves alone compare as 0. The size is both the buffer
// length and the length told to pack.
inline std::vector<unsigned char> pack_bytes(auto const& item, unsigned size)
{
    std::vector<unsigned char> r(size, 0);
    item.pack(r.data(), size);
    return r;
}

} // namespace fixture

// Printable records in failure messages.
inline void PrintTo(fixture::record const& r, std::ostream* os)
{
    *os << (r.type ? "E" : "W") << r.cause << ":" << platform::sys::wide_to_utf8(r.text);
}
