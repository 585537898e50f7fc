#pragma once
// The ЗВМ-12/24 signalling unit: the КОРДА-77 group's frame over its units, sized by its
// modification and its connection mode.

#include "family77/device_body.hpp"
#include "zvm/zvm_pages.hpp"
#include "zvm/zvm_general.hpp"
#include "zvm/zvm_inputs.hpp"
#include "zvm/zvm_modif.hpp"
#include "zvm/zvm_outputs.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zvm {

using namespace ::kit;
using modif = zvm_modif;
using general = zvm_general;
using inputs = zvm_inputs;
using net_inputs = zvm_net_inputs;
using outputs = zvm_outputs;
using output = zvm_output;

class zvm2 : public family77::device_body, public zvm_editable, public zvm_host {
public:
    zvm2();
    zvm2(zvm2 const& o);
    zvm2& operator=(zvm2 const& o);

    std::wstring name() const override { return mod_.str(); }
    std::unique_ptr<device> clone() const override { return std::make_unique<zvm2>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return false; }
    unsigned pass_count() const override { return 0; }

    net_mode mode() const override { return gen_.mode(); }
    // The lamps keep their triggers; only their network or external operands go.
    void set_mode(net_mode m) override;
    modif const& mod() const override { return mod_; }
    // Sizes the lists by m; the default formulas are rebuilt when the lamps or the inputs change,
    // and what a change took comes back while the document is open when m gives it room again.
    void set_mod(modif const& m) override;
    general const& gen() const { return gen_; }
    general& gen() override { return gen_; }
    inputs const& inps() const { return inps_; }
    inputs& inps() override { return inps_; }
    outputs const& outs() const { return outs_; }
    outputs& outs() override { return outs_; }
    net_inputs const& net_inps() const override { return nets_; }
    net_inputs& net_inps() override { return nets_; }
    unsigned input_count() const override { return mod_.input_count(); }

protected:
    std::vector<entry> do_units() const override;
    void do_read_mod(protocol& p) override;
    bool do_same_bus(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_load_step(std::wstring_view step) override;
    void do_save_head(s11n::storage& node) const override;

private:
    void init();
    // The list sizes and the outputs' operands of the mode; the default formulas when the lamps or
    // the inputs differ from what the outputs were built for.
    void init(bool rebuild);
    // The outputs take the mode's operands; standing alone they keep no network term, whatever
    // flag they carried before.
    void settle_operands();

    modif mod_;
    inputs inps_;
    outputs outs_;
    net_inputs nets_;
    general gen_;
    // The document a load reads, for the settings kept in its own node.
    s11n::storage const* loading_ = nullptr;
};

} // namespace zvm
