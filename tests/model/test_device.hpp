/*
 * Builds a device that tests can set up by hand: the units of the channel model are real members,
 * while the answers about regulators, stages, the sound channel and the master type come from
 * public fields a test assigns directly. Reading, writing, saving and validating arrive at the
 * protected do_ methods, which pass them on to the units. memory_protocol stands at the other end,
 * keeping bytes in a vector and a log of writes.
 */
#pragma once
// A small device for the channel model's tests: the model's units, a memory protocol, and
// plain stand-ins for what the control model answers.

#include "common/text.hpp"
#include "common/device.hpp"
#include "model/channel.hpp"
#include "model/calc_input.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/output.hpp"
#include "kit/test_profile.hpp"

#include <map>
#include <set>
#include <vector>

namespace model_test {

using namespace kit;

// A unit that only has a name, standing for a regulator or a stage.
class named_unit : public unit {
public:
    // The empty default lets arrays such as regs_ and stages_ be built before their names are
    // assigned.
    explicit named_unit(std::wstring n = {}) : name_(std::move(n)) {}
    std::wstring name() const override { return name_; }

private:
    // Nothing is transferred, saved or checked, so such a unit adds no bytes and no validation
    // records.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
    std::wstring name_;
};

class test_device : public device, public model_device {
public:
    test_device();
    test_device(test_device const& o);

    std::wstring name() const override { return L"КОРДА-46.Т"; }
    std::wstring class_name() const override { return L"korda46t"; }
    // Goes through the hand-written copy constructor, so the clone has what that one copies.
    std::unique_ptr<device> clone() const override { return std::make_unique<test_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return {}; }
    bool is_same(std::vector<unsigned char> const&) const override { return false; }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override { return nullptr; }

    input_modules& inps() override { return inps_; }
    input_modules const& inps() const override { return inps_; }
    calc_inputs& calcs() override { return calcs_; }
    calc_inputs const& calcs() const override { return calcs_; }
    extern_chans& exts() override { return exts_; }
    extern_chans const& exts() const override { return exts_; }
    outputs& outs() override { return outs_; }
    outputs const& outs() const override { return outs_; }
    modif const& mod() const override { return mod_; }
    // Fixed to the tests' profile, whatever profile the module has bound.
    channel_profile const& profile() const override { return test_profile; }
    // Changing the modification through this leaves the input modules as they are; set_mod changes
    // both.
    modif& mod() { return mod_; }
    // Takes the modification and rebuilds the input modules from its boards.
    void set_mod(modif const& m)
    {
        mod_ = m;
        inps_.init(m);
    }

    // An index past the two regulators gives null, whereas is_reg_enabled, reg_out_type and
    // reg_aout index their arrays directly and need i < 2. Stages work the same way with 20.
    unit const* reg(unsigned i) const override { return i < 2 ? &regs_[i] : nullptr; }
    bool is_reg_enabled(unsigned i) const override { return reg_enabled[i]; }
    unsigned reg_out_type(unsigned i) const override { return reg_type[i]; }
    unsigned reg_aout(unsigned i) const override { return reg_out[i]; }
    unit const* stage(unsigned i) const override { return i < 20 ? &stages_[i] : nullptr; }
    bool is_stage_enabled(unsigned i) const override { return stage_enabled[i]; }
    unsigned sound_chan() const override { return sound; }
    unsigned master_type() const override { return master; }
    extern_devices const& ext_devs() const override { return devs; }
    bool out_in_cmd(unsigned number) const override { return cmd_outputs.count(number) != 0; }

    bool reg_enabled[2] = {false, false};
    unsigned reg_type[2] = {0, 0};
    // With reg_enabled[1] set, reg_out[1] = 1 makes the first analog output count as taken by a
    // regulator.
    unsigned reg_out[2] = {0, 0};
    bool stage_enabled[20] = {};
    // A channel number plus one: 55 means channel 54, output W01. 0 names no channel.
    unsigned sound = 0;
    unsigned master = 1;
    extern_devices devs;
    // Output indexes from zero. Validation doesn't ask for a formula on an output listed here.
    std::set<unsigned> cmd_outputs;

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, std::vector<unsigned char> const&) const override {}

private:
    input_modules inps_;
    calc_inputs calcs_;
    extern_chans exts_;
    outputs outs_;
    modif mod_;
    named_unit regs_[2];
    named_unit stages_[20];
};

// Controller memory in a vector; counts the memory transfers.
class memory_protocol : public protocol {
public:
    // Memory starts zero-filled, and a transfer reaching past size throws.
    explicit memory_protocol(device* d, std::size_t size = 0x30000) : mem(size) { set_dev(d); }

    void set_prog_mode(bool, bool) override {}
    std::vector<unsigned char> read_mod() override { return {}; }
    void save_mod() override {}
    void write_time(timestamp const&) override {}
    timestamp read_time() override { return {}; }
    void read_mem(unsigned addr, void* buf, unsigned len) override;
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned addr, void const* data, unsigned len) override;
    void reinit_trends(void const*, unsigned) override {}
    void reinit_cyclo() override {}
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

    // Public, so a test can prepare or inspect bytes directly; only write_mem adds to writes.
    std::vector<unsigned char> mem;
    // (address, length) of every write, in order.
    std::vector<std::pair<unsigned, unsigned>> writes;
};

} // namespace model_test
