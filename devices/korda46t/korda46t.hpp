#pragma once
// The КОРДА-46.Т controller: one whole configuration and its exchanges in the controller's order.

#include "device.hpp"
#include "model/calc_input.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/modif.hpp"
#include "model/output.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ORDIK_MODULE_NS {

class korda46t : public device, public model_device {
public:
    korda46t();
    korda46t(korda46t const& o);
    korda46t(korda46t&& o);
    korda46t& operator=(korda46t const& o);
    korda46t& operator=(korda46t&& o);
    ~korda46t() override;

    std::wstring name() const override { return mod_.str(); }
    std::wstring class_name() const override { return L"korda46t"; }
    std::wstring descr() const override { return L"КОРДА-46.Т"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<korda46t>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.ver().is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return true; }
    bool has_metro_po() const override { return true; }
    std::wstring metro_po(protocol& p) const override;

    modif const& mod() const override { return mod_; }
    // Takes the version and boards of m and rebuilds the input modules from them.
    void set_mod(modif const& m);

    input_modules& inps() override { return inps_; }
    input_modules const& inps() const override { return inps_; }
    outputs& outs() override { return outs_; }
    outputs const& outs() const override { return outs_; }
    calc_inputs& calcs() override { return calcs_; }
    calc_inputs const& calcs() const override { return calcs_; }
    extern_chans& exts() override { return exts_; }
    extern_chans const& exts() const override { return exts_; }
    extern_devices& ext_devs() { return ext_devs_; }
    extern_devices const& ext_devs() const override { return ext_devs_; }

    // What the control model answers until its units join the device.
    unit const* reg(unsigned) const override { return nullptr; }
    bool is_reg_enabled(unsigned) const override { return false; }
    unsigned reg_out_type(unsigned) const override { return 0; }
    unsigned reg_aout(unsigned) const override { return 0; }
    unit const* stage(unsigned) const override { return nullptr; }
    bool is_stage_enabled(unsigned) const override { return false; }
    unsigned sound_chan() const override { return 0; }
    unsigned master_type() const override { return 1; }
    bool out_in_cmd(unsigned) const override { return false; }

    // Extra height of a gauge on the display of the oldest firmware.
    unsigned gauge_extra_height() const { return mod_.ver() < modif::version::v1_1 ? 20 : 0; }

    editor* get_editor() const { return editor_; }

    // Controller address of the password block of a configuration of this version.
    static unsigned pass_addr(modif::version const& v) { return modif::version::v1_3 < v ? 80 : 64; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const override;
    void do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const override;

private:
    // The controller's boards against the configuration's; false when the user stops the write.
    bool check_modif(protocol& p) const;
    void set_phases(protocol& p, unsigned n) const;

    modif mod_;
    extern_devices ext_devs_;
    input_modules inps_;
    outputs outs_;
    calc_inputs calcs_;
    extern_chans exts_;
    editor* editor_ = nullptr;
};

// The identification text of the measurement software.
std::wstring metro_text(std::uint32_t crc);

} // namespace ORDIK_MODULE_NS
