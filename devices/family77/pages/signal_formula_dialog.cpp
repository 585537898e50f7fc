#include "family77/pages/signal_formula_dialog.hpp"

#include "family77/comm_settings.hpp"
#include "family77/ext_channels.hpp"
#include "family77/pages/signal_pages.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_inputs.hpp"

namespace kit::family77 {

namespace {

constexpr unsigned per_channel = 4, whole_mark = limit_definition::dsc;

} // namespace

signal_formula_dialog::signal_formula_dialog(platform::win::HWND parent, ::device& dev, const signal_formula& formula,
                                             const std::wstring& title, const trigger_geometry& g)
    : formula_dialog(parent, title), host_(editable_of(dev)), g_(g), formula_(formula)
{}

std::vector<std::wstring> signal_formula_dialog::do_groups() const
{
    return {L"Входные каналы", L"Сетевые параметры", L"Внешние каналы"};
}

bool signal_formula_dialog::whole(bool ext, unsigned n) const
{
    if (!ext)
        return host_.net_inps()[n].type().value() != extern_chan_type_definition::analog;
    return !host_.gen().is_korbus_bus()
           || host_.ext_chans()[n].kor().type().value() != extern_chan_type_definition::analog;
}

bool signal_formula_dialog::offered(bool ext, unsigned n) const
{
    if (!ext)
        return n < host_.net_inps().size();
    const auto bus = host_.gen().bus().type().value();
    return n < host_.ext_chans().size()
           && (bus == protocol_type_definition::korbus || bus == protocol_type_definition::modbus);
}

void signal_formula_dialog::add_items(std::vector<formula_item>& list, bool ext, unsigned n, unsigned use,
                                      unsigned neg) const
{
    if (!offered(ext, n))
        return;
    const int code = int(g_.inputs + per_channel * ((ext ? g_.nets : 0) + n));
    const std::wstring name = ext ? host_.ext_chans()[n].name() : host_.net_inps()[n].name();
    const bool active = ext ? host_.ext_chans()[n].is_enabled() : host_.net_inps()[n].is_enabled();
    if (whole(ext, n)) {
        if (use & whole_mark)
            list.push_back({name, code, active, false, neg != 0});
        return;
    }
    const auto [b, e] = limit_definition::analog();
    for (auto p = b; p != e; ++p)
        if (use & unsigned(p->value))
            list.push_back({name + p->record.tag, code + int(p - b), active, false, (neg & unsigned(p->value)) != 0});
}

std::vector<formula_item> signal_formula_dialog::do_group(unsigned group) const
{
    std::vector<formula_item> out;
    const unsigned all = whole_mark | 0x0F;
    if (group == 0) {
        const signal_inputs& ins = host_.inps();
        for (unsigned i = 0; i < ins.size(); ++i)
            out.push_back({ins[i].name(), int(i), ins[i].is_enabled(), false, false});
    } else {
        const bool ext = group != 1;
        for (unsigned n = 0; n < (ext ? g_.exts : g_.nets); ++n)
            add_items(out, ext, n, all, 0);
    }
    return out;
}

std::vector<formula_item> signal_formula_dialog::do_bracket(unsigned) const
{
    std::vector<formula_item> out;
    const signal_inputs& ins = host_.inps();
    for (unsigned i = 0; i < g_.inputs; ++i)
        if (const auto c = formula_.inp(0, i); c.first != 0 && i < ins.size())
            out.push_back({ins[i].name(), int(i), ins[i].is_enabled(), false, c.second != 0});
    for (unsigned n = 0; n < g_.nets; ++n)
        if (const auto c = formula_.net(0, n); c.first != 0)
            add_items(out, false, n, c.first, c.second);
    for (unsigned n = 0; n < g_.exts; ++n)
        if (const auto c = formula_.ext(0, n); c.first != 0)
            add_items(out, true, n, c.first, c.second);
    return out;
}

void signal_formula_dialog::do_take(const std::vector<formula_terms>& brackets)
{
    signal_formula f(g_);
    f.set_type(formula_.type());
    f.set_master_mode(formula_.is_master_mode());
    const auto [b, e] = limit_definition::analog();
    for (const auto& [v, inverted] : brackets.empty() ? formula_terms{} : brackets[0]) {
        if (v < 0)
            continue;
        if (unsigned(v) < g_.inputs) {
            f.set_inp(0, unsigned(v), true, inverted ? 1 : 0);
            continue;
        }
        const unsigned k = (unsigned(v) - g_.inputs) / per_channel, j = (unsigned(v) - g_.inputs) % per_channel;
        const bool ext = k >= g_.nets;
        const unsigned n = ext ? k - g_.nets : k;
        if (ext && n >= g_.exts)
            continue;
        const signal_formula::chan c = ext ? f.ext(0, n) : f.net(0, n);
        // A whole term's inversion is its own mark, as the formula text gives it.
        std::uint8_t use = whole_mark, neg = inverted ? whole_mark : 0;
        if (!whole(ext, n) && j < unsigned(e - b)) {
            const auto bit = std::uint8_t(b[j].value);
            use = std::uint8_t(c.first | bit);
            neg = std::uint8_t(inverted ? c.second | bit : c.second);
        }
        if (ext)
            f.set_ext(0, n, use, neg);
        else
            f.set_net(0, n, use, neg);
    }
    formula_ = f;
}

} // namespace kit::family77
