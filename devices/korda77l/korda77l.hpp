#pragma once
// The КОРДА-77.М annunciator: the КОРДА-77 group's frame over the signalling controller's units,
// sized by its modification.

#include "family77/device_body.hpp"
#include "korda77l/comm_settings.hpp"
#include "korda77l/ext_channels.hpp"
#include "korda77l/pages.hpp"
#include "korda77l/signal_host.hpp"
#include "korda77l/signal_inputs.hpp"
#include "korda77l/signal_modif.hpp"
#include "korda77l/signal_outputs.hpp"
#include "profile.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korda77l {

using namespace ::kit;
using modif = signal_modif;
using general = comm_settings;
using inputs = signal_inputs;
using extern_chans = ext_channels;
using outputs = signal_outputs;

class korda77l : public family77::device_body, public signal_host, public signal_editable {
public:
    korda77l();
    korda77l(korda77l const& o);
    korda77l& operator=(korda77l const& o);

    std::wstring name() const override { return mod_.str(); }
    std::unique_ptr<device> clone() const override { return std::make_unique<korda77l>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return true; }
    unsigned pass_count() const override { return 0; }

    modif const& mod() const override { return mod_; }
    // Takes the lamp type and the module counts of m and sizes the lists by them; more input
    // modules than the controller holds are refused with nothing changed.
    void set_mod(modif const& m) override;
    general const& gen() const { return gen_; }
    general& gen() override { return gen_; }
    inputs const& inps() const { return inps_; }
    inputs& inps() override { return inps_; }
    outputs const& outs() const { return outs_; }
    outputs& outs() override { return outs_; }
    net_inputs const& net_inps() const { return nets_; }
    net_inputs& net_inps() override { return nets_; }
    extern_chans const& ext_chans() const { return exts_; }
    extern_chans& ext_chans() override { return exts_; }

    general const& comm() const override { return gen_; }
    inputs const& ins() const override { return inps_; }
    net_inputs const& nets() const override { return nets_; }
    extern_chans const& exts() const override { return exts_; }

protected:
    std::vector<entry> do_units() const override;
    void do_read_mod(protocol& p) override;
    bool do_same_bus(protocol& p) const override;
    void do_load(s11n::storage const& node) override;
    void do_load_step(std::wstring_view step) override;
    void do_save_head(s11n::storage& node) const override;

private:
    void init();

    modif mod_{signal_map};
    inputs inps_{signal_map};
    outputs outs_{signal_map};
    net_inputs nets_{signal_map};
    extern_chans exts_{signal_map};
    general gen_{signal_map};
    // The document a load reads, for the step that reads the settings kept in its own node.
    s11n::storage const* loading_ = nullptr;
};

} // namespace korda77l
