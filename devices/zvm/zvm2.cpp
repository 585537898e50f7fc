#include "zvm2.hpp"
#include "zvm/kit_names.hpp"

#include "device_exporter.hpp"
#include "profile.hpp"
#include "editors/device_editor.hpp"
#include "platform/win/window.hpp"
#include "widgets/behaviors.hpp"

// The pages hold no IPv4 or hexadecimal field: "myinput" is the module's own behaviour.
const kit::behavior_choice kit::module_behavior_choice{.ip_mask_edit = false, .hexnumber = false};

namespace zvm {

zvm2::zvm2() : device_body(device_profile)
{
    gen_.set_mode(net_mode_definition::single);
    init();
}

zvm2::zvm2(zvm2 const& o)
    : device_body(o), zvm_host(o), mod_(o.mod_), inps_(o.inps_), outs_(o.outs_), nets_(o.nets_), gen_(o.gen_)
{}

zvm2& zvm2::operator=(zvm2 const& o)
{
    if (this == &o)
        return *this;
    device_body::operator=(o);
    mod_ = o.mod_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    nets_ = o.nets_;
    gen_ = o.gen_;
    return *this;
}

// The lists keep the entries of every mode; the outputs take back the terms on them when the mode
// they were for comes back.
void zvm2::set_mode(net_mode m)
{
    int const from = nets_.zvm_mode();
    zvm_outputs::outputs_held const was = outs_.held();
    gen_.set_mode(m);
    init(false);
    outs_.give_back_mode(was, from, int(m.value()));
}

// The page's change keeps the formulas that the new modification leaves valid.
void zvm2::set_mod(modif const& m)
{
    bool const changed = !(m.lamp_type() == mod_.lamp_type()) || m.inp_boards() != mod_.inp_boards();
    unsigned const was_inputs = mod_.input_count();
    mod_ = m;
    if (changed)
        outs_.refit(was_inputs, mod_.input_count(), mod_.lamp_count());
    init(false);
}

void zvm2::init()
{
    init(true);
}

void zvm2::init(bool rebuild)
{
    inps_.resize(mod_.input_count());
    nets_.set_zvm_mode(int(gen_.mode().value()));
    if (rebuild)
        outs_.setup(mod_.input_count(), mod_.lamp_count());
    settle_operands();
}

// Mode single has no network entries: they go as on a change of master mode.
void zvm2::settle_operands()
{
    bool const master = gen_.mode() == net_mode_definition::master;
    if (gen_.mode() == net_mode_definition::single)
        outs_.set_master_mode(true);
    outs_.set_master_mode(master);
}

std::unique_ptr<editor> zvm2::make_editor(void* parent)
{
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](htmlayout::element const& root) { return family77::make_signal_pages(zvm::zvm_pages, *this, root); },
        zvm::zvm_pages.switches);
}

exporter const* zvm2::exp() const
{
    static device_exporter const e;
    return &e;
}

std::vector<kit::device_body::entry> zvm2::do_units() const
{
    return {{L"modif", &mod_}, {L"general", &gen_}, {L"inputs", &inps_}, {L"outputs", &outs_}, {L"net_inputs", &nets_}};
}

// The general settings first: their connection mode decides what the lists hold. Neither is
// taken before both have been read.
void zvm2::do_read_mod(protocol& p)
{
    general g(gen_);
    g.read(p);
    modif m;
    m.read(p);
    gen_ = g;
    bool const rebuild = !(m.lamp_type() == mod_.lamp_type()) || m.inp_boards() != mod_.inp_boards();
    mod_ = m;
    init(rebuild);
    outs_.forget_taken();
}

bool zvm2::do_same_bus(protocol& p) const
{
    mod_.verify(p);
    return true;
}

void zvm2::do_save(s11n::storage& node) const
{
    device_body::do_save(node);
    if (nets_.size())
        nets_.save(node.put_child(L"net_inputs"));
}

// Into a copy, so that a document that does not load changes nothing.
void zvm2::do_load(s11n::storage const& node)
{
    zvm2 next(*this);
    next.loading_ = &node;
    next.device_body::do_load(node);
    next.loading_ = nullptr;
    *this = next;
}

void zvm2::do_load_step(std::wstring_view step)
{
    if (step == L"head")
        gen_.load(*loading_);
    else if (step == L"init")
        init();
    else if (step == L"operands")
        settle_operands();
    else
        device_body::do_load_step(step);
}

void zvm2::do_save_head(s11n::storage& node) const
{
    gen_.save(node);
}

} // namespace zvm
