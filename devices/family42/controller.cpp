#include "family42/controller.hpp"
#include "family42/device_exporter.hpp"

#include "editors/device_editor.hpp"
#include "family42/pages/editor_pages.hpp"
#include "model/bytes.hpp"
#include "model/storage.hpp"
#include "common/process_hook.hpp"

namespace kit::family42 {

controller::controller(family42::profile const& prof)
    : prof_(&prof),
      gen_(prof),
      mod_(prof),
      inps_(prof),
      outs_(prof),
      calcs_(prof),
      regs_(prof),
      trends_(prof),
      cycle_(prof)
{
    protocol::params p = params();
    p.set_avail_types(prof.exchange_types);
    set_params(p);
    apply_mod();
}

exporter const* controller::exp() const
{
    static device_exporter const writer;
    return &writer;
}

std::unique_ptr<editor> controller::make_editor(void* parent)
{
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](const htmlayout::element& root) { return make_editor_pages(*this, root); }, editor_switches);
}

void controller::apply_mod()
{
    inps_.init(mod_);
    regs_.init_type(*this);
}

void controller::set_mod(modif const& m)
{
    mod_ = m;
    apply_mod();
}

unsigned controller::phase_count(exchange kind) const
{
    switch (kind) {
    case exchange::read: return 13;
    case exchange::write: return prof_->write_phases;
    case exchange::verify: break;
    }
    unsigned n = 19;
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    for (unsigned i = 0; i < outs_.size(); ++i)
        n += outs_[i].empty() ? 0 : 1;
    return n;
}

void controller::begin(protocol& p, exchange kind) const
{
    p.set_dev(const_cast<controller*>(this));
    if (p.hook())
        p.hook()->set_phase_count(phase_count(kind));
}

void controller::do_read(protocol& p)
{
    begin(p, exchange::read);
    modif m(*prof_);
    m.read(p);
    set_mod(m);
    gen_.read(p);
    inps_.read(p);
    outs_.read(p);
    calcs_.read(p);
    regs_.read(p);
    trends_.read(p);
    if (prof_->has_cycle)
        cycle_.read(p);
}

bool controller::check_modif(protocol& p) const
{
    modif m(*prof_);
    m.read(p);
    if (!(m.ver() == mod_.ver()))
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (!m.is_same_ext(mod_) && p.hook())
        return p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L"");
    return true;
}

void controller::do_write(protocol& p) const
{
    begin(p, exchange::write);
    if (!check_modif(p))
        return;
    modif present_mod(*prof_);
    if (prof_->clears_missing_ext)
        present_mod.read(p);
    trend_list present(*prof_);
    present.read(p);
    cyclogram present_cycle(*prof_);
    if (prof_->has_cycle)
        present_cycle.read(p);
    auto_mode_switch mode(p, false);
    mod_.write(p);
    gen_.write(p);
    if (prof_->clears_missing_ext)
        clear_missing_ext(present_mod, p);
    inps_.write(p);
    outs_.write(p);
    calcs_.write(p);
    regs_.write(p);
    trends_.write(p);
    if (prof_->has_cycle)
        cycle_.write(p);
    check_trends_reinit(present, p);
    if (prof_->has_cycle && !(present_cycle == cycle_))
        p.reinit_cyclo();
    mode.done();
}

void controller::do_verify(protocol& p) const
{
    begin(p, exchange::verify);
    mod_.verify(p);
    gen_.verify(p);
    inps_.verify(p);
    calcs_.verify(p);
    regs_.verify(p);
    outs_.verify(p);
    trends_.verify(p);
    if (prof_->has_cycle)
        cycle_.verify(p);
}

void controller::do_save(s11n::storage& node) const
{
    device::do_save(node);
    if (prof_->repeats_fileversion)
        node.put(L"fileversion", node.find(L"fileversion")->value(), true);
    mod_.save(node.put_child(L"modif"));
    gen_.save(node.put_child(L"general"));
    inps_.save(node.put_child(L"inputs"));
    outs_.save(node.put_child(L"outputs"));
    calcs_.save(node.put_child(L"calcs"));
    regs_.save(node.put_child(L"regulators"));
    trends_.save(node.put_child(L"trends"));
    if (prof_->has_cycle)
        cycle_.save(node.put_child(L"cycle"));
}

void controller::do_load(s11n::storage const& node)
{
    device::do_load(node);
    auto load = [&node](wchar_t const* key, unit& u) { load_child(node, key, u); };
    load(L"modif", mod_);
    apply_mod();
    load(L"general", gen_);
    load(L"inputs", inps_);
    load(L"outputs", outs_);
    load(L"calcs", calcs_);
    load(L"regulators", regs_);
    load(L"trends", trends_);
    if (prof_->has_cycle)
        load(L"cycle", cycle_);
}

void controller::do_validate(validator& v) const
{
    mod_.validate(v);
    inps_.validate(v);
    outs_.validate(v);
    calcs_.validate(v);
    regs_.validate(v);
    trends_.validate(v);
    if (prof_->has_cycle)
        cycle_.validate(v);
    gen_.validate(v);
}

void controller::check_trends_reinit(trend_list const& old, protocol& p) const
{
    std::uint32_t const mask = trends_reinit_mask(old, trends_);
    if (mask == 0)
        return;
    unsigned char bytes[4];
    pack_u32(bytes, mask);
    p.reinit_trends(bytes, 4);
}

std::wstring controller::metro_po(protocol& p) const
{
    modif m(*prof_);
    m.read(p);
    if (m.ver().sign != mod_.ver().sign)
        throw modif::invalid_sign();
    if (m.ver().type != mod_.ver().type || m.ver().number != mod_.ver().number || m.ver().letter != mod_.ver().letter)
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (mod_.int_inps(0) == 1)
        return L"Контроллер не содержит метрологических каналов";
    return metro_text();
}

void controller::clear_missing_ext(modif const& present, protocol& p) const
{
    if (mod_.ext_inp() != 0 || present.ext_inp() == 0)
        return;
    input_module ext(1, inps_[1].slot(), inps_[1].image());
    ext.set_ext_type(present.ext_inp());
    for (unsigned i = 0; i < ext.size(); ++i)
        ext[i].set_enabled(false);
    ext.write(p);
}

void controller::do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const
{
    mod_.verify(p);
    if (!raw.empty())
        p.read_mem(profile().passwords.addr, raw);
}

void controller::do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const
{
    mod_.verify(p);
    auto_mode_switch mode(p, false);
    if (!raw.empty())
        p.write_mem(profile().passwords.addr, raw);
    mode.done();
}

} // namespace kit::family42
