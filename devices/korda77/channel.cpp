#include "channel.hpp"

#include "family42/analog_input.hpp"
#include "korda77.hpp"
#include "outputs.hpp"

#include <boost/format.hpp>

namespace korda77 {

using family42::analog_input;
using family42::analog_input_definition;
using family42::input;
using family42::limit_definition;
using family42::scaled_input;

channel::channel(input const& in) : id_(int(in.index()))
{}

channel::channel(output const& o) : id_(OUTPUTS + int(o.channel_offset()))
{}

std::optional<std::pair<unsigned, unsigned>> channel::input_position(korda77 const& dev) const
{
    if (!is_inp())
        return std::nullopt;
    unsigned const id = unsigned(id_);
    if (id < 48)
        return std::pair{id / 12, id % 12};
    modif const& m = dev.mod();
    if (id < 60 && m.ext_inp(0) == 1)
        return std::pair{4u, id - 48};
    if (id >= 60 && m.ext_inp(2) == 1)
        return std::pair{6u, id - 60};
    return std::pair{(id - 48) / 8 + 4, id % 8};
}

input const* channel::inp(korda77 const& dev) const
{
    auto const pos = input_position(dev);
    if (!pos || pos->first >= dev.inps().size())
        return nullptr;
    auto const& m = dev.inps()[pos->first];
    return pos->second < m.size() ? m.at(pos->second) : nullptr;
}

scaled_input const* channel::scaled(korda77 const& dev) const
{
    input const* in = inp(dev);
    if (!in || in->is_dsc(false) || in->is_aout(true, false))
        return nullptr;
    return dynamic_cast<scaled_input const*>(in);
}

family77::timer const* channel::tmr(korda77 const& dev) const
{
    return is_tmr() ? &dev.timers()[unsigned(id_ - TIMERS)] : nullptr;
}

std::optional<unsigned> channel::output_index(korda77 const& dev) const
{
    if (!is_out())
        return std::nullopt;
    unsigned const a = unsigned(id_ - OUTPUTS), lamps = dev.outs().lamps_count();
    if (a < lamps)
        return a;
    if (a < outputs::SOUND_NUM)
        return std::nullopt;
    return a - outputs::SOUND_NUM + lamps;
}

output const* channel::out(korda77 const& dev) const
{
    auto const i = output_index(dev);
    return i && *i < dev.outs().size() ? &dev.outs()[*i] : nullptr;
}

void channel::set_out(korda77& dev, output const& o) const
{
    if (out(dev))
        dev.outs()[*output_index(dev)] = o;
}

bool channel::is_exists(korda77 const& dev) const
{
    if (is_inp())
        return inp(dev) != nullptr;
    if (is_out())
        return out(dev) != nullptr;
    return is_tmr() || is_net() || is_alg();
}

bool channel::is_enabled(korda77 const& dev) const
{
    if (is_inp()) {
        input const* in = inp(dev);
        return in && in->is_enabled();
    }
    if (is_out()) {
        output const* o = out(dev);
        return o && o->is_enabled();
    }
    if (is_tmr())
        return tmr(dev)->is_enabled();
    return is_net() || is_alg();
}

bool channel::is_dsc(korda77 const& dev) const
{
    if (is_inp()) {
        input const* in = inp(dev);
        return in && in->is_dsc(false);
    }
    return is_out() || is_net();
}

std::wstring channel::name(korda77 const& dev) const
{
    if (is_inp()) {
        input const* in = inp(dev);
        return in ? in->name() : std::wstring();
    }
    if (is_out()) {
        output const* o = out(dev);
        return o ? o->name() : std::wstring();
    }
    if (is_tmr())
        return tmr(dev)->name();
    return is_exists(dev) ? global_name() : std::wstring();
}

std::wstring channel::global_name() const
{
    if (id_ < 0)
        return L"нет";
    if (is_inp())
        return input::name(unsigned(id_), false);
    if (is_out())
        return out_name(id_ - OUTPUTS);
    if (is_tmr())
        return family77::timer::name(unsigned(id_ - TIMERS));
    if (is_net())
        return net_name(id_ - NETS);
    if (is_alg())
        return alg_name(id_ - ALGS);
    return {};
}

std::wstring channel::net_name(int n)
{
    return (boost::wformat(L"Сетевой %d") % (n + 1)).str();
}

std::wstring channel::alg_name(int n)
{
    return n == ALGS_LAST_BLOCK ? std::wstring(L"Алг РЕЗ") : L"Алг " + std::to_wstring(n + 1);
}

std::wstring channel::out_name(int n)
{
    return output::name(unsigned(n));
}

bool channel::check(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
                    unit::validator::record::type_t type, unsigned mask) const
{
    auto const& dev = dynamic_cast<korda77 const&>(v.dev());
    auto const* o = dynamic_cast<output const*>(&owner);
    // An output's algorithm has blocks up to the count of its first algorithm.
    if (!is_exists(dev) || (o && is_alg() && unsigned(id_ - ALGS) >= o->alg(0).size())) {
        v.add({unit::validator::record::error, prefix + global_name() + L" не существует", &owner, cause});
        return false;
    }
    if (!v.check(is_enabled(dev), prefix + name(dev) + L" отключен", &owner, cause, type))
        return false;
    return check_set_points(owner, v, cause, prefix, type, mask);
}

bool channel::check_set_points(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
                               unit::validator::record::type_t type, unsigned mask) const
{
    scaled_input const* in = scaled(dynamic_cast<korda77 const&>(v.dev()));
    if (!in)
        return true;
    std::wstring const base = prefix + in->name() + L" Уставка %s отключена";
    bool ok = true;
    auto need = [&](bool on, std::wstring const& tag) {
        ok = v.check(on, boost::wformat(base) % tag, &owner, cause, type) && ok;
    };
    using L = limit_definition;
    auto enabled = [in](L::value_type l) { return in->lim(l).is_enabled(); };
    auto tag = [](L::value_type l) { return family42::limit_kind(l).tag(); };
    if (auto const* o = dynamic_cast<output const*>(&owner)) {
        // A blocking output switches at the alarm set points, the others at either of a side.
        if (o->type() == out_type_definition::block) {
            if (mask & 1)
                need(enabled(L::LL), tag(L::LL));
            if (mask & 2)
                need(enabled(L::HH), tag(L::HH));
        } else {
            if (mask & 5)
                need(enabled(L::L) || enabled(L::LL), tag(L::L) + L" или " + tag(L::LL));
            if (mask & 10)
                need(enabled(L::H) || enabled(L::HH), tag(L::H) + L" или " + tag(L::HH));
        }
        return ok;
    }
    for (auto p = limit_definition::all().first; p != limit_definition::all().second; ++p)
        if (mask & (1u << unsigned(p->value)))
            ok = v.check(in->lim(p->value).is_enabled(), boost::wformat(base) % p->record.tag, &owner, cause, type)
                 && ok;
    return ok;
}

} // namespace korda77
