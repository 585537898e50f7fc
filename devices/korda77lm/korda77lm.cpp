#include "korda77lm.hpp"
#include "inputs.hpp"

#include "editors/device_editor.hpp"
#include "family77/panel_report.hpp"
#include "model/mimic_geometry.hpp"
#include "platform/win/window.hpp"

namespace korda77lm {

korda77lm::korda77lm() : device_body(device_profile)
{
    outs_.init();
    lamps_.setup(lamps::MAX_LAMPS);
    init_inputs(inps_, mod_);
}

korda77lm::korda77lm(korda77lm const& o)
    : device_body(o),
      model_host(o),
      mod_(o.mod_),
      gen_(o.gen_),
      inps_(o.inps_),
      lamps_(o.lamps_),
      outs_(o.outs_),
      cmds_(o.cmds_),
      exts_(o.exts_),
      mschs_(o.mschs_),
      cycle_(o.cycle_),
      editor_(o.editor_)
{}

korda77lm& korda77lm::operator=(korda77lm const& o)
{
    if (this == &o)
        return *this;
    device_body::operator=(o);
    mod_ = o.mod_;
    gen_ = o.gen_;
    inps_ = o.inps_;
    lamps_ = o.lamps_;
    outs_ = o.outs_;
    cmds_ = o.cmds_;
    exts_ = o.exts_;
    mschs_ = o.mschs_;
    cycle_ = o.cycle_;
    editor_ = o.editor_;
    return *this;
}

exporter const* korda77lm::exp() const
{
    static family77::panel_exporter<korda77lm> const report(report_sections);
    return &report;
}

void korda77lm::set_mod(modif const& m)
{
    mod_ = m;
    init_inputs(inps_, mod_);
}

// The input slots follow the loaded modification before their own child loads.
void korda77lm::do_load_step(std::wstring_view step)
{
    if (step != L"init")
        device_body::do_load_step(step);
    init_inputs(inps_, mod_);
}

// The configuration's window: the device editor over the module's page.
std::unique_ptr<editor> korda77lm::make_editor(void* parent)
{
    auto e = std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [](htmlayout::element const&) { return std::vector<std::unique_ptr<editor>>{}; });
    editor_ = e.get();
    return e;
}

std::vector<kit::device_body::entry> korda77lm::do_units() const
{
    return {{L"modif", &mod_},     {L"general", &gen_},  {L"inputs", &inps_},
            {L"lamps", &lamps_},   {L"outputs", &outs_}, {L"extern_chans", &exts_},
            {L"commands", &cmds_}, {L"cycle", &cycle_},  {L"mschs", &mschs_}};
}

void korda77lm::do_after_load()
{
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_elements(*this, mschs_[i]);
}

control_device::lamp_state korda77lm::lamp_at(unsigned n) const
{
    lamp const& l = lamps_[n];
    lamp_state s{.name = l.name(), .sound = l.is_sound(), .enabled = l.is_enabled()};
    for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p)
        s.priors[p] = l.is_fenabled(p);
    return s;
}

void korda77lm::do_read_mod(protocol& p)
{
    modif m;
    m.read(p);
    set_mod(m);
}

bool korda77lm::do_same_bus(protocol& p) const
{
    modif m;
    m.read(p);
    modif::version const& a = m.ver();
    modif::version const& b = mod_.ver();
    if (a.sign != b.sign || a.type != b.type || a.major != b.major || a.minor != b.minor)
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    return m.is_same_ext(mod_);
}

// The own boards with inputs, the buttons, and each expansion-bus module.
unsigned korda77lm::do_filled_input_slots() const
{
    unsigned n = mod_.ex_boards() + mod_.us_boards() + 1;
    for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
        n += mod_.ext_inp(i).value() == ext_input_module_definition::none ? 0 : 1;
    return n;
}

// Inputs in their slots (one place each on the internal boards, eight from 48 on the buttons and
// from 64 on the expansion bus, whose discrete module interleaves its sixteen), then from 256 eight
// places per external channel, one per output from 448 and one per network parameter from 496.
std::vector<formula_slot> korda77lm::formula_slots() const
{
    std::vector<formula_slot> layout;
    for (auto const& r : input_ids) {
        input_module const& m = inps_[r.slot];
        unsigned const base = r.slot < 4 ? 12 * r.slot : r.slot == 4 ? 48 : 64 + 64 * (r.slot - 5);
        bool const interleaved = m.is_ext() && m.ext_type().value() == ext_input_module_definition::d12;
        for (unsigned i = 0; i < m.size(); ++i) {
            input const* in = m[i];
            if (!in)
                continue;
            unsigned const at = r.slot < 4 ? base + i : interleaved ? base + i / 8 + 8 * (i % 8) : base + 8 * i;
            layout.push_back({r.first + int(i), at, r.slot <= 4 || in->is_dsc(false)});
        }
    }
    auto const& n = channels.numbers;
    for (unsigned i = 0; i < exts_.size(); ++i)
        layout.push_back({n.extrn + int(exts_[i].num()), 256 + 8 * i, exts_[i].is_dsc()});
    for (unsigned o = 0; o < channels.outputs.count; ++o)
        layout.push_back({n.out + int(o), 448 + o, true});
    for (unsigned k = 0; k < out_formula::NET_COUNT; ++k)
        layout.push_back({n.net + int(k), 496 + k, true});
    return layout;
}

} // namespace korda77lm
