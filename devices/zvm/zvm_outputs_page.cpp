#include "zvm/zvm_outputs_page.hpp"
#include "zvm/kit_names.hpp"

#include "family77/pages/signal_algo_dialog.hpp"
#include "family77/pages/signal_formula_dialog.hpp"
#include "family77/pages/trigger_operands.hpp"
#include "family77/pages/trigger_texts.hpp"
#include "family77/signal_triggers.hpp"
#include "zvm/zvm_inputs.hpp"
#include "zvm/zvm_general.hpp"
#include "zvm/zvm_pages.hpp"
#include "zvm/zvm_outputs.hpp"

namespace zvm {

namespace {

// The network parameters of a slave or the external channels of a master, set points on the
// analog ones; none standing alone.
trigger_operands zvm_operands(zvm_editable& host)
{
    trigger_operands ops{.inputs = {}, .groups = {}, .active_only = L"Только активные каналы"};
    for (unsigned i = 0; i < host.inps().size(); ++i)
        ops.inputs.push_back({host.inps()[i].name(), host.inps()[i].is_enabled(), false});
    net_mode_definition::value_type const mode = host.gen().mode().value();
    if (mode == net_mode_definition::single)
        return ops;
    bool const master = mode == net_mode_definition::master;
    trigger_chan_group g{.kind = master ? unsigned(algo_arg_definition::ext) : unsigned(algo_arg_definition::net),
                         .algo_caption = master ? L"Внешние" : L"Сетевые",
                         .formula_caption = master ? L"Внешние каналы" : L"Сетевые параметры",
                         .chans = {},
                         .in_formula = true,
                         .name_of = [master](unsigned n) { return zvm_net_input::name(n, master); }};
    zvm_net_inputs const& nets = host.net_inps();
    for (unsigned i = 0; i < nets.size(); ++i)
        g.chans.push_back({nets[i].name(), nets[i].is_enabled(), !nets[i].is_dsc()});
    ops.groups.push_back(std::move(g));
    return ops;
}

template <class Definition>
choice_rows rows_of()
{
    choice_rows out;
    for (auto [e, end] = Definition::all(); e != end; ++e)
        out.emplace_back(int(e->value), e->record.title);
    return out;
}

// The unit's delays are its own step counts and scales.
delay delay_of(float seconds, bool coarse)
{
    basic_delay<delay_traits> const d = delay_in(seconds, coarse);
    return delay(std::uint8_t(d.count()), d.is_coarse());
}

float seconds_of(delay const& d)
{
    return basic_delay<delay_traits>(d.count(), d.is_coarse()).seconds();
}

class model : public lamps_page_model {
public:
    explicit model(::device& dev) : dev_(dev), host_(host_of<zvm_editable>(dev)) {}

    unsigned size() const override { return outs().size(); }
    unit const& item(unsigned i) const override { return outs()[i]; }
    bool is_sound(unsigned i) const override { return outs()[i].is_sound(); }
    bool any_enabled(unsigned i) const override { return outs()[i].is_enabled(); }
    unit const& set() const override { return outs(); }
    ::device const& owner() const override { return dev_; }

    choice_rows colors() const override { return {}; }
    choice_rows alarms() const override { return rows_of<zvm_alarm_type_definition>(); }
    choice_rows kvits(bool) const override { return {}; }
    choice_rows types() const override { return rows_of<zvm_formula_type_definition>(); }

    lamp_fields show(unsigned i) const override { return fields_of(outs()[i]); }
    std::optional<lamp_fields> show_unit(unit const& u, unsigned i) const override
    {
        auto const* o = dynamic_cast<zvm_output const*>(&u);
        if (!o)
            return std::nullopt;
        zvm_output shown(*o);
        shown.set_num(outs()[i].num());
        return fields_of(shown);
    }
    std::unique_ptr<unit> read(unsigned i, lamp_fields const& f) const override
    {
        return std::make_unique<zvm_output>(read_output(i, f));
    }
    // Read first: a text that does not parse leaves the stored output as it was.
    void apply(unsigned i, lamp_fields const& f) override { outs()[i] = read_output(i, f); }
    bool differs(unsigned i, lamp_fields const& f) const override { return !(read_output(i, f) == outs()[i]); }
    void check(bool algo, int type, std::wstring const& text) const override { texts().check(algo, type, text); }
    std::wstring switch_mode(unsigned i, unsigned, bool to_algo, int type, std::wstring const& text) override
    {
        zvm_output& stored = outs()[i];
        if (to_algo) {
            stored.set_fml(texts().formula(text, type));
            return stored.alg().str();
        }
        stored.set_alg(texts().algo(text));
        return stored.fml().str();
    }
    std::wstring retype(int from, int to, std::wstring const& text) const override
    {
        return texts().retype(from, to, text);
    }
    std::optional<lamp_fields> edit(void* parent, unsigned i, unsigned, lamp_fields const& f) const override
    {
        zvm_output work = read_output(i, f);
        auto const owner = static_cast<platform::win::HWND>(parent);
        if (work.is_algo()) {
            signal_algo_dialog dlg(owner, zvm_operands(host_), work.alg(), work.name(), zvm_triggers);
            if (!dlg.edit())
                return std::nullopt;
            work.set_alg(dlg.algo());
        } else {
            signal_formula_dialog dlg(owner, zvm_operands(host_), work.fml(), work.name(), zvm_triggers);
            if (!dlg.edit())
                return std::nullopt;
            work.set_fml(dlg.result<zvm_formula>());
        }
        return fields_of(work);
    }

private:
    zvm_outputs& outs() const { return host_.outs(); }
    // Network operands are external channels in master mode, and none standing alone.
    trigger_texts<zvm_formula> texts() const
    {
        net_mode const m = host_.gen().mode();
        return {zvm_triggers, m == net_mode_definition::master, m != net_mode_definition::single};
    }

    // A fresh output numbered as item i; of its two triggers only the one in use is read, the
    // other left empty. A text that does not parse throws.
    zvm_output read_output(unsigned i, lamp_fields const& f) const
    {
        prior_fields const& v = f[0];
        zvm_output o;
        o.set_num(outs()[i].num());
        o.set_enabled(f.enabled);
        o.set_alarm(enum_of<zvm_alarm_type_definition>(unsigned(v.alarm)));
        o.set_del_on(delay_of(v.del_on, v.del_on_coarse));
        o.set_del_off(delay_of(v.del_off, v.del_off_coarse));
        o.set_algo(v.algo);
        o.set_alg(texts().algo());
        o.set_fml(texts().formula({}, 0));
        if (v.algo)
            o.set_alg(texts().algo(v.text));
        else
            o.set_fml(texts().formula(v.text, v.type));
        return o;
    }

    ::device& dev_;
    zvm_editable& host_;
};

} // namespace

lamp_fields fields_of(zvm_output const& o)
{
    lamp_fields f;
    f.enabled = o.is_enabled();
    prior_fields& v = f[0];
    v.alarm = int(o.alarm().value());
    v.del_on = seconds_of(o.del_on());
    v.del_on_coarse = o.del_on().is_coarse();
    v.del_off = seconds_of(o.del_off());
    v.del_off_coarse = o.del_off().is_coarse();
    v.algo = o.is_algo();
    v.type = int(o.fml().type().value());
    v.text = o.trigger_str();
    return f;
}

std::unique_ptr<lamps_page_model> make_zvm_outputs_model(::device& dev)
{
    return std::make_unique<model>(dev);
}

std::unique_ptr<editor> make_zvm_outputs_page(::device& dev, hl::element const& root)
{
    return std::make_unique<lamps_editor>(root, make_zvm_outputs_model(dev),
                                          lamps_page_rules{.snap_left_times = true, .named_refusals = true});
}

} // namespace zvm
