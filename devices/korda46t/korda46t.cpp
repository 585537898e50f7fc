#include "korda46t.hpp"
#include "device_exporter.hpp"

#include "process_hook.hpp"

#include <boost/format.hpp>

namespace ORDIK_MODULE_NS {

korda46t::korda46t()
{
    protocol::params p = params();
    p.set_avail_types(5);
    p.set_tcp_avail(true);
    set_params(p);
    outs_.init();
    inps_.init(mod_);
}

korda46t::korda46t(korda46t const& o)
    : device(o), model_device(o), mod_(o.mod_), ext_devs_(o.ext_devs_), inps_(o.inps_), outs_(o.outs_),
      calcs_(o.calcs_), exts_(o.exts_), editor_(o.editor_)
{
    outs_.init();
}

korda46t::korda46t(korda46t&& o) : korda46t(static_cast<korda46t const&>(o)) {}

korda46t& korda46t::operator=(korda46t const& o)
{
    device::operator=(o);
    mod_ = o.mod_;
    ext_devs_ = o.ext_devs_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    calcs_ = o.calcs_;
    exts_ = o.exts_;
    editor_ = o.editor_;
    return *this;
}

korda46t& korda46t::operator=(korda46t&& o) { return *this = static_cast<korda46t const&>(o); }

korda46t::~korda46t() = default;

std::unique_ptr<editor> korda46t::make_editor(void*)
{
    // The editor pages are not part of this build yet: the document shows no pages.
    editor_ = nullptr;
    return nullptr;
}

exporter const* korda46t::exp() const
{
    static device_exporter const writer;
    return &writer;
}

void korda46t::set_mod(modif const& m)
{
    mod_.set_ver(m.ver());
    for (unsigned i = 0; i < modif::INT_INP_MODULE_CNT; ++i)
        mod_.set_int_inps(i, m.int_inps(i));
    mod_.set_discr_inps(m.is_discr_inps());
    mod_.set_ex(m.is_ex());
    mod_.set_ext_inp(m.ext_inp());
    inps_.init(mod_);
}

void korda46t::set_phases(protocol& p, unsigned n) const
{
    if (p.hook())
        p.hook()->set_phase_count(n);
}

void korda46t::do_read(protocol& p)
{
    p.set_dev(this);
    set_phases(p, 15);
    modif m;
    m.read(p);
    set_mod(m);
    inps_.read(p);
    outs_.read(p);
    calcs_.read(p);
    exts_.read(p);
}

bool korda46t::check_modif(protocol& p) const
{
    modif m;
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

void korda46t::do_write(protocol& p) const
{
    p.set_dev(const_cast<korda46t*>(this));
    set_phases(p, 17);
    if (!check_modif(p))
        return;
    auto_mode_switch mode(p, false);
    mod_.write(p);
    inps_.write(p);
    outs_.write(p);
    calcs_.write(p);
    exts_.write(p);
    mode.done();
}

void korda46t::do_verify(protocol& p) const
{
    p.set_dev(const_cast<korda46t*>(this));
    unsigned n = 25;
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    set_phases(p, n);
    mod_.verify(p);
    inps_.verify(p);
    calcs_.verify(p);
    exts_.verify(p);
    outs_.verify(p);
}

void korda46t::do_save(s11n::storage& node) const
{
    device::do_save(node);
    mod_.save(node.put_child(L"modif"));
    inps_.save(node.put_child(L"inputs"));
    outs_.save(node.put_child(L"outputs"));
    calcs_.save(node.put_child(L"calcs"));
    exts_.save(node.put_child(L"extern_chans"));
}

void korda46t::do_load(s11n::storage const& node)
{
    device::do_load(node);
    auto load = [&node](wchar_t const* key, unit& u) {
        auto it = node.find(key);
        if (it != node.end())
            u.load(*it);
    };
    load(L"modif", mod_);
    inps_.init(mod_);
    load(L"inputs", inps_);
    load(L"outputs", outs_);
    load(L"calcs", calcs_);
    load(L"extern_chans", exts_);
}

void korda46t::do_validate(validator& v) const
{
    mod_.validate(v);
    inps_.validate(v);
    outs_.validate(v);
    calcs_.validate(v);
    exts_.validate(v);
}

std::wstring korda46t::metro_po(protocol& p) const
{
    // A controller of another family is named as such, before its image fails to decode.
    std::vector<unsigned char> const raw = p.read_mod();
    if (!raw.empty() && raw[0] != mod_.ver().sign)
        throw modif::invalid_sign();
    modif m;
    m.read(p);
    modif::version const& a = m.ver();
    modif::version const& b = mod_.ver();
    if (a.type != b.type || a.major != b.major || a.minor != b.minor)
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!mod_.is_same_int(m))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    return metro_text(KORDA46T_METRO_CRC);
}

std::wstring metro_text(std::uint32_t crc)
{
    return (boost::wformat(L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t%08X") % crc).str();
}

void korda46t::do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const
{
    mod_.verify(p);
    unsigned const addr = pass_addr(exchanged_version(p, mod_.ver()));
    if (!raw.empty())
        p.read_mem(addr, raw);
}

void korda46t::do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const
{
    mod_.verify(p);
    unsigned const addr = pass_addr(exchanged_version(p, mod_.ver()));
    auto_mode_switch mode(p, false);
    if (!raw.empty())
        p.write_mem(addr, raw);
    mode.done();
}

} // namespace ORDIK_MODULE_NS
