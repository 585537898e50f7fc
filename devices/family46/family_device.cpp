#include "family46/family_device.hpp"
#include "family46/device_exporter.hpp"

#include "model/analog_input.hpp"
#include "model/board_check.hpp"
#include "model/channel.hpp"
#include "model/mimic_geometry.hpp"
#include "model/storage.hpp"
#include "common/process_hook.hpp"

#include <boost/format.hpp>

namespace kit::family46 {

family_device::family_device(family_profile const& prof) : prof_(&prof), mod_(prof.channels)
{
    protocol::params p = params();
    p.set_avail_types(5);
    p.set_tcp_avail(true);
    set_params(p);
    // The bus of a controller offering TCP/IP keeps its byte order on КОРБАС too.
    network_settings n = gen_.net();
    protocol::params bus = n.master();
    bus.set_tcp_avail(p.is_tcp_avail());
    n.set_master(bus);
    gen_.set_net(n);
    outs_.init();
    inps_.init(mod_);
}

family_device::family_device(family_device const& o)
    : device_body(o),
      model_host(o),
      prof_(o.prof_),
      mod_(o.mod_),
      gen_(o.gen_),
      inps_(o.inps_),
      outs_(o.outs_),
      cmds_(o.cmds_),
      calcs_(o.calcs_),
      exts_(o.exts_),
      trends_(o.trends_),
      trend_group_(o.trend_group_),
      mschs_(o.mschs_),
      cycle_(o.cycle_),
      regs_(o.regs_),
      editor_(o.editor_)
{
    outs_.init();
}

family_device::family_device(family_device&& o) : family_device(static_cast<family_device const&>(o))
{}

family_device& family_device::operator=(family_device const& o)
{
    device_body::operator=(o);
    prof_ = o.prof_;
    mod_ = o.mod_;
    gen_ = o.gen_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    cmds_ = o.cmds_;
    calcs_ = o.calcs_;
    exts_ = o.exts_;
    trends_ = o.trends_;
    trend_group_ = o.trend_group_;
    mschs_ = o.mschs_;
    cycle_ = o.cycle_;
    regs_ = o.regs_;
    editor_ = o.editor_;
    return *this;
}

family_device& family_device::operator=(family_device&& o)
{
    return *this = static_cast<family_device const&>(o);
}

family_device::~family_device() = default;

exporter const* family_device::exp() const
{
    static device_exporter const writer;
    return &writer;
}

void family_device::set_mod(modif const& m)
{
    mod_.set_ver(m.ver());
    for (unsigned i = 0; i < modif::INT_INP_MODULE_CNT; ++i)
        mod_.set_int_inps(i, m.int_inps(i));
    mod_.set_discr_inps(m.is_discr_inps());
    mod_.set_ex(m.is_ex());
    mod_.set_ext_inp(m.ext_inp());
    inps_.init(mod_);
}

std::vector<device_body::entry> family_device::do_units() const
{
    return {{L"modif", &mod_},
            {L"general", &gen_},
            {L"inputs", &inps_},
            {L"outputs", &outs_},
            {L"commands", &cmds_, prof_->has_commands},
            {L"calcs", &calcs_},
            {L"extern_chans", &exts_},
            {L"trends", &trends_},
            {L"trend_groups", &trend_group_},
            {L"cycle", &cycle_, prof_->has_cyclogram},
            {L"regulators", &regs_, prof_->has_regulators()},
            {L"mschs", &mschs_}};
}

unsigned family_device::do_phase_count(exchange kind) const
{
    switch (kind) {
    case exchange::read: return prof_->phases.read;
    case exchange::write: return prof_->phases.write;
    case exchange::verify: break;
    }
    unsigned n = prof_->phases.verify;
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    return n;
}

void family_device::do_read_mod(protocol& p)
{
    modif m(profile());
    m.read(p);
    set_mod(m);
}

bool family_device::do_check_modif(protocol& p) const
{
    modif m(profile());
    m.read(p);
    modif::version const& a = m.ver();
    modif::version const& b = mod_.ver();
    if (a.sign != b.sign || a.type != b.type || a.major != b.major || a.minor != b.minor)
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (!m.is_same_ext(mod_) && p.hook()
        && !p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L""))
        return false;
    if (!m.is_same_ex_safe(mod_))
        throw unit::verify_error(m, L"Конфигурация искробезопасности плат не совпадает");
    return true;
}

std::unique_ptr<device_body::present_state> family_device::do_read_present(protocol& p) const
{
    if (!prof_->has_cyclogram)
        return nullptr;
    return read_present_cycle(p);
}

void family_device::do_reinit(protocol& p, present_state const* present) const
{
    reinit_changed_cycle(p, present, cycle_);
}

void family_device::do_load_step(std::wstring_view step)
{
    if (step != L"init_inputs")
        device_body::do_load_step(step);
    inps_.init(mod_);
}

void family_device::do_validate_step(std::wstring_view step, validator& v) const
{
    if (step != L"boards")
        device_body::do_validate_step(step, v);
    check_boards(
        inps_, [this](input_modules& given) { given.init(mod_); },
        [](input_module const& a, input_module const& b) { return same_board(a, b); }, v);
}

void family_device::do_after_load()
{
    inps_.forget_taken();
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_derived_sizes(*this, mschs_[i]);
}

void family_device::do_save(s11n::storage& node) const
{
    auto const unfitted = [](family_device const& d) {
        for (unsigned i = 0; i < d.mschs_.size(); ++i)
            if (holds_unfitted_size(d, d.mschs_[i]))
                return true;
        return false;
    };
    if (!unfitted(*this)) {
        device_body::do_save(node);
        return;
    }
    // A scheme element's size the load would fit otherwise is kept.
    std::unique_ptr<device> const held = clone();
    auto& copy = static_cast<family_device&>(*held);
    for (unsigned i = 0; i < copy.mschs_.size(); ++i)
        hold_unfitted_sizes(copy, copy.mschs_[i]);
    copy.device_body::do_save(node);
}

void family_device::do_after_read()
{
    inps_.forget_taken();
    cmds_.take_discrete_causes(*this);
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_read_widths(*this, mschs_[i]);
}

std::wstring family_device::metro_po(protocol& p) const
{
    // A controller of another family is named as such, before its image fails to decode.
    std::vector<unsigned char> const raw = p.read_mod();
    if (!raw.empty() && raw[0] != mod_.ver().sign)
        throw modif::invalid_sign();
    modif m(profile());
    m.read(p);
    modif::version const& a = m.ver();
    modif::version const& b = mod_.ver();
    if (a.type != b.type || a.major != b.major || a.minor != b.minor)
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!mod_.is_same_int(m))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (profile().no_metro_board >= 0 && mod_.int_inps(0) == unsigned(profile().no_metro_board))
        return L"Контроллер не содержит метрологических каналов";
    return metro_text(prof_->metro_crc);
}

unsigned family_device::do_passwords_addr(protocol& p) const
{
    return profile().passwords.addr(profile().general_newer(exchanged_version(p, mod_.ver())));
}

} // namespace kit::family46
