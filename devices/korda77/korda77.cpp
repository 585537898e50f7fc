#include "korda77.hpp"

#include "channel.hpp"
#include "common/process_hook.hpp"
#include "device_exporter.hpp"
#include "pages.hpp"
#include "editors/device_editor.hpp"
#include "model/storage.hpp"
#include "platform/win/window.hpp"

#include <stdexcept>

namespace korda77 {

korda77::korda77() : inps_(inputs_layout()), timers_(TIMERS_ADDR)
{
    protocol::params p = params();
    p.set_avail_types(3);
    set_params(p);
    init();
}

korda77::korda77(korda77 const& o)
    : device(o), gen_(o.gen_), inps_(o.inps_), outs_(o.outs_), timers_(o.timers_), mod_(o.mod_)
{
    set_params(o.params());
}

korda77& korda77::operator=(korda77 const& o)
{
    if (this == &o)
        return *this;
    device::operator=(o);
    set_params(o.params());
    gen_ = o.gen_;
    mod_ = o.mod_;
    init();
    inps_ = o.inps_;
    outs_ = o.outs_;
    timers_ = o.timers_;
    return *this;
}

void korda77::init()
{
    init_inputs(inps_, mod_);
    outs_.init(mod_);
}

void korda77::set_mod(modif const& m)
{
    mod_ = m;
    init();
}

void korda77::take_mod(modif const& m)
{
    if (m.ex_boards() + m.us_boards() < 2 && outs_.uses_inputs_12_23())
        outs_.clear_inputs_12_23();
    set_mod(m);
}

exporter const* korda77::exp() const
{
    static device_exporter const writer;
    return &writer;
}

std::unique_ptr<editor> korda77::make_editor(void* parent)
{
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](htmlayout::element const& root) { return make_editor_pages(*this, root); }, editor_switches);
}

unsigned korda77::pass_count() const
{
    return mod_.mount() == mount_type_definition::box ? 0 : 3;
}

wchar_t korda77::default_pass_char(unsigned level) const
{
    return level == 0 ? L'1' : level == 1 ? L'2' : L'3';
}

void korda77::check_start(family77::timer const& t, unit::validator& v) const
{
    channel(int(t.chnum())).check(t, v, 1, L"", unit::validator::record::warning, 1u << unsigned(t.chlim().value()));
}

// The device, its temporary modification, the general settings, the input list and its seven
// boards, the output list and its outputs, the timer list.
unsigned korda77::read_phases() const
{
    return 13 + outs_.size();
}

// The device and the input list; each unit verified and read again, a board without inputs only
// verified; the output list verified and read again with its outputs.
unsigned korda77::verify_phases() const
{
    unsigned n = 17 + outs_.size();
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    return n;
}

void korda77::begin(protocol& p, unsigned phases) const
{
    p.set_dev(const_cast<korda77*>(this));
    if (p.hook())
        p.hook()->set_phase_count(phases);
}

void korda77::do_read(protocol& p)
{
    begin(p, read_phases());
    modif m;
    m.read(p);
    take_mod(m);
    gen_.read(p);
    inps_.read(p);
    outs_.read(p);
    timers_.read(p);
}

bool korda77::check_modif(protocol& p) const
{
    modif m;
    m.read(p);
    if (!(m.ver() == mod_.ver()))
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!(m.case_kind() == mod_.case_kind()))
        throw unit::verify_error(*this, L"Тип корпуса не совпадает");
    if (!(m.mount() == mod_.mount()))
        throw unit::verify_error(*this, L"Вид монтажа не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (!m.is_same_ext(mod_) && p.hook())
        return p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L"");
    return true;
}

void korda77::do_write(protocol& p) const
{
    begin(p, write_phases());
    if (std::wstring const overlap = overlap_error(mod_); !overlap.empty())
        throw unit::verify_error(mod_, overlap);
    for (unsigned i = 0; i < outs_.size(); ++i)
        if (auto const faults = outs_[i].unwritable(*this); !faults.empty())
            throw unit::verify_error(outs_[i], faults.front().text);
    if (!check_modif(p))
        return;
    auto_mode_switch mode(p, false);
    mod_.write(p);
    gen_.write(p);
    inps_.write(p);
    outs_.write(p);
    timers_.write(p);
    mode.done();
}

void korda77::do_verify(protocol& p) const
{
    begin(p, verify_phases());
    mod_.verify(p);
    gen_.verify(p);
    inps_.verify(p);
    outs_.verify(p);
    timers_.verify(p);
}

void korda77::do_save(s11n::storage& node) const
{
    device::do_save(node);
    node.put(L"fileversion", node.find(L"fileversion")->value(), true);
    mod_.save(node.put_child(L"modif"));
    gen_.save(node.put_child(L"general"));
    inps_.save(node.put_child(L"inputs"));
    outs_.save(node.put_child(L"outputs"));
    timers_.save(node.put_child(L"timers"));
}

void korda77::do_load(s11n::storage const& node)
{
    device::do_load(node);
    load_child(node, L"modif", mod_);
    init();
    load_child(node, L"general", gen_);
    load_child(node, L"inputs", inps_);
    load_child(node, L"outputs", outs_);
    load_child(node, L"timers", timers_);
}

void korda77::do_validate(validator& v) const
{
    mod_.validate(v);
    if (std::wstring const overlap = overlap_error(mod_); !overlap.empty())
        v.add({validator::record::error, overlap, &mod_, 1});
    gen_.validate(v);
    inps_.validate(v);
    outs_.validate(v);
    timers_.validate(v);
}

void korda77::do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const
{
    mod_.verify(p);
    if (!raw.empty())
        p.read_mem(general::pass_addr(), raw);
}

void korda77::do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const
{
    mod_.verify(p);
    auto_mode_switch mode(p, false);
    if (!raw.empty())
        p.write_mem(general::pass_addr(), raw);
    mode.done();
}

} // namespace korda77
