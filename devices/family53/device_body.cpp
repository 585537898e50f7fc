#include "family53/device_body.hpp"
#include "family53/device_exporter.hpp"

#include "common/process_hook.hpp"
#include "editors/device_editor.hpp"
#include "family53/pages/editor_pages.hpp"
#include "platform/win/window.hpp"

#include <algorithm>
#include <array>

namespace kit::family53 {

bool bus_runs_modbus(modif const& m, network_settings const& n)
{
    return m.can_ext_modbus() && n.bus().type() == 2;
}

exporter const* device_body::exp() const
{
    static device_exporter const writer;
    return &writer;
}

device_body::device_body(family_profile const& profile) : profile_(&profile), mod_(profile)
{
    protocol::params p = params();
    p.set_avail_types(5);
    p.set_tcp_avail(true);
    set_params(p);
    mschs_.resize(profile.new_mschs);
    mschs_.init(true);
    init();
}

device_body::device_body(device_body const& o)
    : device(o),
      family_device(o),
      profile_(o.profile_),
      mod_(o.mod_),
      gen_(o.gen_),
      inps_(o.inps_),
      outs_(o.outs_),
      calcs_(o.calcs_),
      exts_(o.exts_),
      regs_(o.regs_),
      timers_(o.timers_),
      trends_(o.trends_),
      nets_(o.nets_),
      cycle_(o.cycle_),
      ifaces_(o.ifaces_),
      mschs_(o.mschs_)
{}

device_body::device_body(device_body&& o) : device_body(static_cast<device_body const&>(o))
{}

device_body& device_body::operator=(device_body const& o)
{
    device::operator=(o);
    profile_ = o.profile_;
    mod_ = o.mod_;
    gen_ = o.gen_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    calcs_ = o.calcs_;
    exts_ = o.exts_;
    regs_ = o.regs_;
    timers_ = o.timers_;
    trends_ = o.trends_;
    nets_ = o.nets_;
    cycle_ = o.cycle_;
    ifaces_ = o.ifaces_;
    mschs_ = o.mschs_;
    return *this;
}

device_body& device_body::operator=(device_body&& o)
{
    return *this = static_cast<device_body const&>(o);
}

device_body::~device_body() = default;

std::unique_ptr<editor> device_body::make_editor(void* parent)
{
    device_editor_switches switches = editor_switches;
    switches.remember_left_changes = profile().pages.mark_written;
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](const htmlayout::element& root) { return make_editor_pages(*this, root); }, switches);
}

void device_body::init()
{
    inps_.init(mod_);
    outs_.init(*this);
    regs_.init_type(*this);
}

void device_body::set_mod(modif const& m)
{
    mod_.set_ver(m.ver());
    for (unsigned i = 0; i < modif::INT_INP_MODULE_CNT; ++i)
        mod_.set_int_inps(i, m.int_inps(i));
    for (unsigned i = 0; i < modif::INT_OUT_MODULE_CNT; ++i)
        mod_.set_int_outs(i, m.int_outs(i));
    for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
        mod_.set_ext_inps(i, m.ext_inps(i));
    for (unsigned i = 0; i < modif::EXT_OUT_MODULE_CNT; ++i)
        mod_.set_ext_outs(i, m.ext_outs(i));
    for (unsigned i = 0; i < modif::EXT_ETU_CNT; ++i)
        mod_.set_ext_etu(i, m.ext_etu(i));
    mod_.set_ext_modbus(m.is_ext_modbus());
    init();
}

void device_body::set_gen(general const& g)
{
    gen_ = g;
    set_net(g.net());
}

void device_body::set_net(network_settings const& n)
{
    gen_.set_net(n);
    bool const modbus = n.bus().type() == 2;
    if (modbus != mod_.is_ext_modbus()) {
        mod_.set_ext_modbus(bus_runs_modbus(mod_, n));
        init();
    }
}

void device_body::begin_exchange(protocol& p, unsigned phases) const
{
    p.set_dev(const_cast<device_body*>(this));
    if (p.hook())
        p.hook()->set_phase_count(phases);
}

void device_body::do_read(protocol& p)
{
    begin_exchange(p, profile().read_phases);
    modif m(profile());
    m.read(p);
    set_mod(m);
    gen_.read(p);
    inps_.read(p);
    outs_.read(p);
    calcs_.read(p);
    if (profile().has_ext_chans())
        exts_.read(p);
    regs_.read(p);
    if (profile().has_timers())
        timers_.read(p);
    trends_.read(p);
    if (profile().has_net_params())
        nets_.read(p);
    cycle_.read(p);
    ifaces_.read(p);
    if (is_msch_supported()) {
        mschs_.read(p);
    } else {
        mschs_ = msch_list();
        mschs_.init(true);
    }
}

bool device_body::check_modif(protocol& p) const
{
    modif m(profile());
    m.read(p);
    if (!(m.ver() == mod_.ver()))
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (!m.is_same_outs(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных выходных плат не совпадает");
    if (!m.is_same_ext(mod_) && p.hook())
        return p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L"");
    return true;
}

void device_body::check_trends_reinit(trend_list const& previous, protocol& p) const
{
    auto const mask = trends_.reinit_mask(previous);
    if (std::any_of(mask.begin(), mask.end(), [](unsigned char b) { return b != 0; }))
        p.reinit_trends(mask.data(), unsigned(mask.size()));
}

void device_body::do_write(protocol& p) const
{
    begin_exchange(p, profile().write_phases);
    if (!check_modif(p))
        return;
    trend_list previous_trends;
    previous_trends.read(p);
    cyclogram previous_cycle;
    previous_cycle.read(p);
    auto_mode_switch mode(p, false);
    mod_.write(p);
    gen_.write(p);
    inps_.write(p);
    outs_.write(p);
    calcs_.write(p);
    if (profile().has_ext_chans())
        exts_.write(p);
    regs_.write(p);
    if (profile().has_timers())
        timers_.write(p);
    trends_.write(p);
    if (profile().has_net_params())
        nets_.write(p);
    cycle_.write(p);
    ifaces_.write(p);
    if (is_msch_supported())
        mschs_.write(p);
    check_trends_reinit(previous_trends, p);
    if (!(previous_cycle == cycle_))
        p.reinit_cyclo();
    mode.done();
}

void device_body::do_verify(protocol& p) const
{
    unsigned n = profile().verify_phases;
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    for (unsigned i = 0; i < outs_.size(); ++i)
        n += outs_[i].empty() ? 0 : 1;
    for (unsigned i = 0; i < outs_.aout_size(); ++i)
        n += outs_.aout(i).empty() ? 0 : 1;
    begin_exchange(p, n);
    mod_.verify(p);
    gen_.verify(p);
    inps_.verify(p);
    calcs_.verify(p);
    if (profile().has_ext_chans())
        exts_.verify(p);
    regs_.verify(p);
    if (profile().has_timers())
        timers_.verify(p);
    outs_.verify(p);
    trends_.verify(p);
    if (profile().has_net_params())
        nets_.verify(p);
    cycle_.verify(p);
    ifaces_.verify(p);
    if (is_msch_supported())
        mschs_.verify(p);
}

void device_body::do_save(s11n::storage& node) const
{
    device::do_save(node);
    mod_.save(node.put_child(L"modif"));
    gen_.save(node.put_child(L"general"));
    inps_.save(node.put_child(L"inputs"));
    outs_.save(node.put_child(L"outputs"));
    calcs_.save(node.put_child(L"calcs"));
    if (profile().has_ext_chans())
        exts_.save(node.put_child(L"extern_chans"));
    regs_.save(node.put_child(L"regulators"));
    if (profile().has_timers())
        timers_.save(node.put_child(L"timers"));
    trends_.save(node.put_child(L"trends"));
    if (profile().has_net_params())
        nets_.save(node.put_child(L"net_params"));
    cycle_.save(node.put_child(L"cycle"));
    ifaces_.save(node.put_child(L"ifaces"));
    mschs_.save(node.put_child(L"mschs"));
}

void device_body::do_load(s11n::storage const& node)
{
    device::do_load(node);
    auto load = [&node](wchar_t const* key, unit& u) {
        auto it = node.find(key);
        if (it != node.end())
            u.load(*it);
    };
    load(L"modif", mod_);
    load(L"general", gen_);
    mod_.set_ext_modbus(bus_runs_modbus(mod_, gen_.net()));
    init();
    load(L"inputs", inps_);
    load(L"outputs", outs_);
    load(L"calcs", calcs_);
    if (profile().has_ext_chans())
        load(L"extern_chans", exts_);
    load(L"regulators", regs_);
    if (profile().has_timers())
        load(L"timers", timers_);
    load(L"trends", trends_);
    if (profile().has_net_params())
        load(L"net_params", nets_);
    load(L"cycle", cycle_);
    load(L"ifaces", ifaces_);
    if (profile().mschs_required && is_msch_supported())
        mschs_.load(node.get_child(L"mschs"));
    else
        load(L"mschs", mschs_);
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_elements(*this, mschs_[i]);
}

void device_body::do_validate(validator& v) const
{
    mod_.validate(v);
    gen_.validate(v);
    inps_.validate(v);
    outs_.validate(v);
    calcs_.validate(v);
    if (profile().has_ext_chans())
        exts_.validate(v);
    regs_.validate(v);
    if (profile().has_timers())
        timers_.validate(v);
    trends_.validate(v);
    if (profile().has_net_params())
        nets_.validate(v);
    cycle_.validate(v);
    ifaces_.validate(v);
    if (is_msch_supported())
        mschs_.validate(v);
}

unsigned device_body::passwords_addr(protocol& p) const
{
    return profile().addr(profile().memory.passwords, served_version(p, mod_.ver()));
}

void device_body::do_read_passwords(protocol& p, std::vector<unsigned char>& image) const
{
    mod_.verify(p);
    if (!image.empty())
        p.read_mem(passwords_addr(p), image.data(), unsigned(image.size()));
}

void device_body::do_write_passwords(protocol& p, std::vector<unsigned char> const& image) const
{
    mod_.verify(p);
    auto_mode_switch mode(p, false);
    if (!image.empty())
        p.write_mem(passwords_addr(p), image.data(), unsigned(image.size()));
    mode.done();
}

} // namespace kit::family53
