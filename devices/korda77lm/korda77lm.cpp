#include "korda77lm.hpp"
#include "korda77lm/kit_names.hpp"
#include "inputs.hpp"
#include "pages.hpp"

#include "editors/device_editor.hpp"
#include "model/board_check.hpp"
#include "editors/out_algo_editor.hpp"
#include "editors/out_formula_editor.hpp"
#include "editors/tab_pages.hpp"
#include "family46/pages/commands_editor.hpp"
#include "family46/pages/extern_chans_editor.hpp"
#include "family46/pages/msch_editor.hpp"
#include "family46/pages/general_editor.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "family46/pages/network_editor.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "family46/pages/page_host.hpp"
#include "family46/pages/page_profile.hpp"
#include "family46/pages/stage_editor.hpp"
#include "korda77lm/board_params_editor.hpp"
#include "korda77lm/extern_device_editor.hpp"
#include "korda77lm/lamp_page_model.hpp"
#include "korda77lm/panel_report.hpp"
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
    static panel_exporter<korda77lm> const report(report_sections);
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

void korda77lm::do_validate_step(std::wstring_view step, validator& v) const
{
    if (step != L"boards")
        device_body::do_validate_step(step, v);
    check_boards(
        inps_, [this](input_modules& given) { init_inputs(given, mod_); },
        [](input_module const& a, input_module const& b) { return same_board(a, b); }, v);
}

namespace {

korda77lm& device_of(::device& dev)
{
    return dynamic_cast<korda77lm&>(dev);
}

lamps_page_profile const lamps_page{
    [](::device& dev) -> lamps& { return device_of(dev).lmps(); },
    [](void* parent, ::device const& dev, out_algo& algo, std::wstring const& title) {
        out_algo_editor dlg(static_cast<platform::win::HWND>(parent), dynamic_cast<model_device const&>(dev), algo,
                            title);
        bool const done = dlg.edit();
        if (done)
            algo = dlg.algo();
        return done;
    },
    [](void* parent, ::device const& dev, out_formula& formula, std::wstring const& title) {
        out_formula_editor dlg(static_cast<platform::win::HWND>(parent), dynamic_cast<model_device const&>(dev),
                               formula, title);
        bool const done = dlg.edit();
        if (done)
            formula = dlg.formula();
        return done;
    },
};

std::unique_ptr<editor> make_lamps_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<kit::family77::lamps_editor>(root, make_lamps_model(dev, lamps_page));
}

extern_device_page_profile const extern_device_page{
    [](::device const& dev) -> extern_devices const& { return dynamic_cast<korda77lm const&>(dev).ext_dev(); },
    [](::device& dev, extern_devices const& d) { device_of(dev).set_ext_dev(d); },
};

std::unique_ptr<editor> make_extern_device_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<extern_device_editor>(dev, root, extern_device_page);
}

class network_host : public kit::family46::network_host {
public:
    explicit network_host(korda77lm& dev) : dev_(dev) {}

    ::device const& device() const override { return dev_; }
    network_settings const& net() const override { return dev_.net(); }
    void set_net(network_settings const& s) override { dev_.set_net(s); }
    bool has_net_mask() const override { return dev_.at_least(dev_.profile().net_mask_from); }
    bool has_sntp() const override { return pages.sntp.newer(dev_.mod().ver()); }
    bool has_bus_inputs() const override
    {
        for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
            if (dev_.mod().ext_inp(i).value() != ext_input_module_definition::none)
                return true;
        return false;
    }
    void drop_bus_inputs() override
    {
        modif m = dev_.mod();
        for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
            m.set_ext_inp(i, ext_board_type(ext_input_module_definition::none));
        dev_.set_mod(m);
    }
    bool keeps_unlisted_byte_order() const override { return true; }

private:
    korda77lm& dev_;
};

std::unique_ptr<editor> make_network_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<kit::family46::network_editor>(std::make_unique<network_host>(device_of(dev)), root);
}

// A family list page over the device's outputs, external channels, commands or stages.
template <class Page>
std::unique_ptr<editor> make_list_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<Page>(kit::family46::make_page_host(device_of(dev), pages), root);
}

std::unique_ptr<editor> make_msch_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<kit::family46::msch_editor>(device_of(dev), pages, pages.msch_page, root);
}

std::unique_ptr<editor> make_params_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<board_params_editor<korda77lm>>(device_of(dev), root);
}

std::unique_ptr<editor> make_inputs_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<kit::family46::inputs_editor>(device_of(dev), pages, root);
}

std::unique_ptr<editor> make_general_page(::device& dev, htmlayout::element const& root)
{
    return std::make_unique<kit::family46::basic_general_editor<korda77lm>>(device_of(dev), pages, root);
}

// The page editor of each tab that has one, by the tab's root name.
kit::page_maker_table const page_makers = {
    {"params", make_params_page},
    {"inputs", make_inputs_page},
    {"lamps", make_lamps_page},
    {"outputs", make_list_page<kit::family46::outputs_editor>},
    {"exts", make_list_page<kit::family46::extern_chans_editor>},
    {"commands", make_list_page<kit::family46::commands_editor>},
    {"cycle", make_list_page<kit::family46::stage_editor>},
    {"msch", make_msch_page},
    {"network", make_network_page},
    {"extern_device", make_extern_device_page},
    {"general", make_general_page},
};

} // namespace

// The configuration's window: the device editor over the module's page, one page per tab.
std::unique_ptr<editor> korda77lm::make_editor(void* parent)
{
    auto e = std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](htmlayout::element const& root) {
            kit::family46::drop_absent_blocks(pages, root);
            return make_tab_pages(pages.tabs, page_makers, *this, root);
        },
        pages.editor);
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
    inps_.forget_taken();
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_derived_sizes(*this, mschs_[i]);
}

void korda77lm::do_save(s11n::storage& node) const
{
    auto const unfitted = [](korda77lm const& d) {
        for (unsigned i = 0; i < d.mschs_.size(); ++i)
            if (holds_unfitted_size(d, d.mschs_[i]))
                return true;
        return false;
    };
    if (!unfitted(*this)) {
        family77::device_body::do_save(node);
        return;
    }
    // A scheme element's size the load would fit otherwise is kept.
    std::unique_ptr<device> const held = clone();
    auto& copy = static_cast<korda77lm&>(*held);
    for (unsigned i = 0; i < copy.mschs_.size(); ++i)
        hold_unfitted_sizes(copy, copy.mschs_[i]);
    copy.family77::device_body::do_save(node);
}

void korda77lm::do_after_read()
{
    inps_.forget_taken();
    cmds_.take_discrete_causes(*this);
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_read_widths(*this, mschs_[i]);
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

// Each channel's place in a formula, by the module's formula map: the inputs in their slots, then
// the external channels, the outputs and the network parameters.
std::vector<formula_slot> korda77lm::formula_slots() const
{
    auto const& f = formula_map;
    std::vector<formula_slot> layout;
    for (auto const& r : input_ids) {
        input_module const& m = inps_[r.slot];
        bool const own = r.slot < 4;
        unsigned const base = own           ? f.own_board * r.slot
                              : r.slot == 4 ? f.buttons
                                            : f.bus + f.bus_module * (r.slot - 5);
        bool const interleaved = m.is_ext() && m.ext_type().value() == ext_input_module_definition::d12;
        for (unsigned i = 0; i < m.size(); ++i) {
            input const* in = m[i];
            if (!in)
                continue;
            unsigned const at = own           ? base + i
                                : interleaved ? base + i / f.per_input + f.per_input * (i % f.per_input)
                                              : base + f.per_input * i;
            layout.push_back({r.first + int(i), at, r.slot <= 4 || in->is_dsc(false)});
        }
    }
    auto const& n = channels.numbers;
    for (unsigned i = 0; i < exts_.size(); ++i)
        layout.push_back({n.extrn + int(exts_[i].num()), f.ext + f.per_ext * i, exts_[i].is_dsc()});
    for (unsigned o = 0; o < channels.outputs.count; ++o)
        layout.push_back({n.out + int(o), f.outputs + o, true});
    for (unsigned k = 0; k < out_formula::NET_COUNT; ++k)
        layout.push_back({n.net + int(k), f.nets + k, true});
    return layout;
}

} // namespace korda77lm
