#include "korda77l.hpp"
#include "korda77l/kit_names.hpp"

#include "device_exporter.hpp"
#include "pages.hpp"
#include "profile.hpp"
#include "editors/device_editor.hpp"
#include "platform/win/window.hpp"

namespace korda77l {

korda77l::korda77l() : device_body(device_profile)
{
    init();
}

korda77l::korda77l(korda77l const& o)
    : device_body(o), mod_(o.mod_), inps_(o.inps_), outs_(o.outs_), nets_(o.nets_), exts_(o.exts_), gen_(o.gen_)
{}

korda77l& korda77l::operator=(korda77l const& o)
{
    if (this == &o)
        return *this;
    device_body::operator=(o);
    mod_ = o.mod_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    nets_ = o.nets_;
    exts_ = o.exts_;
    gen_ = o.gen_;
    return *this;
}

// The sound's formula follows the inputs only when their count changes.
void korda77l::set_mod(modif const& m)
{
    m.check_total();
    unsigned const inputs = mod_.input_count();
    mod_ = m;
    inps_.resize(mod_.input_count());
    outs_.refit(inputs, mod_.input_count(), mod_.lamp_count());
}

// Counts only: what the slots beyond them hold stays for when they grow again.
void korda77l::init()
{
    inps_.resize(mod_.input_count());
    outs_.setup(mod_.input_count(), mod_.lamp_count());
}

std::unique_ptr<editor> korda77l::make_editor(void* parent)
{
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](htmlayout::element const& root) { return family77::make_signal_pages(page_row, *this, root); },
        page_row.switches);
}

exporter const* korda77l::exp() const
{
    static device_exporter const e;
    return &e;
}

std::vector<kit::device_body::entry> korda77l::do_units() const
{
    return {{L"modif", &mod_},    {L"general", &gen_},     {L"inputs", &inps_},
            {L"outputs", &outs_}, {L"net_inputs", &nets_}, {L"ext_chans", &exts_}};
}

void korda77l::do_read_mod(protocol& p)
{
    modif m(signal_map);
    m.read(p);
    m.check_total();
    mod_ = m;
    init();
}

// The controller's modification must be this one; nothing is asked.
bool korda77l::do_same_bus(protocol& p) const
{
    mod_.verify(p);
    return true;
}

// Into a copy, so that a document that does not load changes nothing.
void korda77l::do_load(s11n::storage const& node)
{
    korda77l next(*this);
    next.loading_ = &node;
    next.device_body::do_load(node);
    next.loading_ = nullptr;
    *this = next;
}

void korda77l::do_load_step(std::wstring_view step)
{
    if (step == L"comm")
        gen_.load(*loading_);
    else if (step == L"init")
        init();
    else
        device_body::do_load_step(step);
}

void korda77l::do_save_head(s11n::storage& node) const
{
    gen_.save(node);
}

} // namespace korda77l
