#include "korda77nf.hpp"
#include "korda77nf/kit_names.hpp"

#include "device_exporter.hpp"
#include "profile.hpp"
#include "editors/device_editor.hpp"
#include "platform/win/window.hpp"
#include "widgets/behaviors.hpp"

// The pages hold no IPv4 or hexadecimal field: "myinput" is the module's own behaviour.
const kit::behavior_choice kit::module_behavior_choice{.ip_mask_edit = false, .hexnumber = false};

namespace korda77nf {

korda77nf::korda77nf() : device_body(device_profile)
{
    init();
}

korda77nf::korda77nf(korda77nf const& o)
    : device_body(o), nf_host(o), mod_(o.mod_), gen_(o.gen_), inps_(o.inps_), outs_(o.outs_)
{}

korda77nf& korda77nf::operator=(korda77nf const& o)
{
    if (this == &o)
        return *this;
    device_body::operator=(o);
    mod_ = o.mod_;
    gen_ = o.gen_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    return *this;
}

void korda77nf::set_mod(modif const& m)
{
    mod_ = m;
    init();
}

void korda77nf::init()
{
    inps_.resize(mod_.input_count());
}

std::unique_ptr<editor> korda77nf::make_editor(void* parent)
{
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](htmlayout::element const& root) { return family77::make_signal_pages(nf_pages, *this, root); },
        nf_pages.switches);
}

exporter const* korda77nf::exp() const
{
    static device_exporter const e;
    return &e;
}

std::vector<kit::device_body::entry> korda77nf::do_units() const
{
    return {{L"modif", &mod_}, {L"inputs", &inps_}, {L"outputs", &outs_}, {L"general", &gen_}};
}

// Into a copy, so that a read that fails part-way (another controller type, a lost line) leaves
// the document as it was.
void korda77nf::do_read(protocol& p)
{
    korda77nf next(*this);
    try {
        next.device_body::do_read(p);
    } catch (...) {
        p.set_dev(this);
        throw;
    }
    *this = next;
    p.set_dev(this);
}

void korda77nf::do_read_mod(protocol& p)
{
    mod_.read(p);
    init();
}

// Any difference of the modification stops the write: there is nothing to ask.
bool korda77nf::do_same_bus(protocol& p) const
{
    mod_.verify(p);
    return true;
}

// Into a copy, so that a document that does not load changes nothing.
void korda77nf::do_load(s11n::storage const& node)
{
    korda77nf next(*this);
    next.device_body::do_load(node);
    *this = next;
}

void korda77nf::do_load_step(std::wstring_view step)
{
    if (step == L"init")
        init();
    else
        device_body::do_load_step(step);
}

} // namespace korda77nf
