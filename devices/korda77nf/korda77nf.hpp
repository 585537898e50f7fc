#pragma once
// The КОРДА-77.НФ valve controller: the КОРДА-77 group's frame over its modification, general
// settings, inputs and six valve outputs. The inputs in use follow the modification's boards.

#include "family77/device_body.hpp"
#include "korda77nf/nf_general.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/nf_modif.hpp"
#include "korda77nf/nf_outputs.hpp"
#include "korda77nf/nf_pages.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korda77nf {

using namespace ::kit;
using modif = nf_modif;
using general = nf_general;
using input = nf_input;
using inputs = nf_inputs;
using output = nf_output;
using outputs = nf_outputs;

class korda77nf : public family77::device_body, public nf_host, public nf_editable {
public:
    korda77nf();
    korda77nf(korda77nf const& o);
    korda77nf& operator=(korda77nf const& o);

    std::wstring name() const override { return mod_.str(); }
    std::unique_ptr<device> clone() const override { return std::make_unique<korda77nf>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return true; }
    unsigned pass_count() const override { return 0; }

    modif const& mod() const override { return mod_; }
    // Takes the version, the valve type and both board counts; the inputs in use follow.
    void set_mod(modif const& m) override;
    general const& gen() const override { return gen_; }
    void set_gen(general const& g) override { gen_ = g; }
    inputs const& inps() const override { return inps_; }
    inputs& inps() override { return inps_; }
    outputs const& outs() const override { return outs_; }
    outputs& outs() override { return outs_; }

protected:
    std::vector<entry> do_units() const override;
    void do_read(protocol& p) override;
    void do_read_mod(protocol& p) override;
    bool do_same_bus(protocol& p) const override;
    void do_load(s11n::storage const& node) override;
    void do_load_step(std::wstring_view step) override;

private:
    // 12 inputs a board, at most 36.
    void init();

    modif mod_;
    general gen_;
    inputs inps_;
    outputs outs_;
};

} // namespace korda77nf
