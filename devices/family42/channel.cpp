#include "family42/channel.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/cyclogram.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "family42/limits.hpp"
#include "family42/outputs.hpp"
#include "family42/profile.hpp"
#include "family42/regulators.hpp"

#include <boost/format.hpp>

namespace kit::family42 {

namespace {

std::wstring output_name(unsigned module, unsigned i)
{
    if (module == 0)
        return i == 8 ? std::wstring(L"Выход ЗВ") : (boost::wformat(L"Выход W%02d") % (i + 1)).str();
    if (i < 2)
        return (boost::wformat(L"Выход W%02d") % (i + 9)).str();
    return (boost::wformat(L"Лампа %02d") % (i - 1)).str();
}

std::wstring numbered(wchar_t const* format, unsigned n)
{
    return (boost::wformat(format) % n).str();
}

} // namespace

channel channel::of(input const& in)
{
    return as_inp(in.mod_num(), in.num());
}

input const* channel::inp(device_model const& dev) const
{
    if (!is_inp())
        return nullptr;
    unsigned const per_board = unsigned(dev.profile().channels.board_inputs);
    input_module const& m = dev.inps()[unsigned(n_) / per_board];
    unsigned const i = unsigned(n_) % per_board;
    return i < m.size() ? &m[i] : nullptr;
}

input* channel::inp(device_model& dev) const
{
    return const_cast<input*>(inp(static_cast<device_model const&>(dev)));
}

calc_input const* channel::calc(device_model const& dev) const
{
    return is_calc() && unsigned(n_ - CALCS) < dev.calcs().size() ? &dev.calcs()[unsigned(n_ - CALCS)] : nullptr;
}

calc_input* channel::calc(device_model& dev) const
{
    return const_cast<calc_input*>(calc(static_cast<device_model const&>(dev)));
}

scaled_input const* channel::scaled(device_model const& dev) const
{
    if (calc_input const* c = calc(dev))
        return c;
    auto const* a = dynamic_cast<analog_input const*>(inp(dev));
    if (!a || a->emulates_dsc() || a->is_out_channel())
        return nullptr;
    return a;
}

bool channel::is_exists(device_model const& dev) const
{
    if (is_inp())
        return inp(dev) != nullptr;
    if (is_out())
        return out(dev) != nullptr;
    if (is_calc())
        return calc(dev) != nullptr;
    if (is_reg())
        return unsigned(n_ - REGS) < dev.regs().size();
    if (is_cycl())
        return dev.profile().has_cycle;
    return n_ >= CALCS && n_ < dev.profile().channels.end;
}

bool channel::is_alg(device_model const& dev) const
{
    return is_alg() && n_ < dev.profile().channels.end;
}

bool channel::is_enabled(device_model const& dev) const
{
    if (is_inp()) {
        input const* in = inp(dev);
        return in && in->is_enabled();
    }
    if (is_calc()) {
        calc_input const* c = calc(dev);
        return c && c->is_enabled();
    }
    if (is_out()) {
        output const* o = out(dev);
        return o && o->is_enabled();
    }
    if (is_reg())
        return unsigned(n_ - REGS) < dev.regs().size() && dev.regs()[unsigned(n_ - REGS)].is_enabled();
    if (is_cycl())
        return dev.profile().has_cycle && dev.cycle().is_enabled();
    return is_net() || is_alg(dev);
}

bool channel::is_dsc(device_model const& dev) const
{
    if (is_inp()) {
        input const* in = inp(dev);
        return in && in->is_dsc(false);
    }
    if (is_out())
        return is_exists(dev);
    return is_cycl() || is_net();
}

void channel::set_inp(device_model& dev, std::unique_ptr<input> in) const
{
    if (!is_inp())
        return;
    unsigned const per_board = unsigned(dev.profile().channels.board_inputs);
    input_module& m = dev.inps()[unsigned(n_) / per_board];
    unsigned const i = unsigned(n_) % per_board;
    if (i < m.size())
        m.set_input(i, std::move(in));
}

std::wstring channel::net_name(unsigned i)
{
    return numbered(L"Сетевой %d", i + 1);
}

std::wstring channel::block_name(unsigned j, unsigned size)
{
    return j + 1 == size ? std::wstring(L"Алг РЕЗ") : numbered(L"Алг %d", j + 1);
}

std::wstring channel::global_name() const
{
    if (n_ < 0)
        return L"нет";
    if (is_inp())
        return input::name(unsigned(n_) / 12, unsigned(n_) % 12, false);
    if (is_calc())
        return calc_input::name(unsigned(n_ - CALCS));
    if (is_out())
        return output_name(out_module(), out_index());
    if (is_reg())
        return numbered(L"Регулятор %d", unsigned(n_ - REGS) + 1);
    if (is_cycl())
        return L"Циклограмма";
    if (is_net())
        return net_name(unsigned(n_ - NETS));
    if (is_alg())
        return block_name(unsigned(n_ - ALGS), END - ALGS);
    return {};
}

std::wstring channel::name(device_model const& dev) const
{
    if (is_inp()) {
        input const* in = inp(dev);
        return in ? in->name() : std::wstring();
    }
    if (is_out()) {
        output const* o = out(dev);
        return o ? o->name() : std::wstring();
    }
    if (n_ < 0)
        return {};
    if (is_alg()) {
        numbering const& c = dev.profile().channels;
        return n_ < c.end ? block_name(unsigned(n_ - c.algs), c.alg_count()) : std::wstring();
    }
    return global_name();
}

output const* channel::out(device_model const& dev) const
{
    if (!is_out())
        return nullptr;
    output_module const& m = dev.outs()[out_module()];
    return out_index() < m.size() ? &m[out_index()] : nullptr;
}

output* channel::out(device_model& dev) const
{
    return const_cast<output*>(out(static_cast<device_model const&>(dev)));
}

void channel::set_out(device_model& dev, output const& o) const
{
    if (output* target = out(dev))
        *target = o;
}

bool channel::check(unit const& owner, unit::validator& v, int field, std::wstring const& prefix,
                    unit::validator::record::type_t type, std::uint16_t limits) const
{
    device_model const& dev = model_of(v);
    std::wstring const missing = prefix + global_name() + L" не существует";
    if (!owner.check(v, is_exists(dev), missing, field))
        return false;
    auto const* owner_out = dynamic_cast<output const*>(&owner);
    if (owner_out && is_alg() && !owner.check(v, unsigned(n_ - ALGS) < owner_out->alg(0).size(), missing, field))
        return false;
    if (!owner.check(v, is_enabled(dev), prefix + name(dev) + (is_cycl() ? L" отключена" : L" отключен"), field, type))
        return false;
    if (output const* o = out(dev))
        return owner.check(v, !(o->type() == out_type_definition::pwm), prefix + o->name() + L" ШИМ", field, type);
    scaled_input const* s = scaled(dev);
    if (!s)
        return true;
    auto has = [s](unsigned kind) { return s->lim(kind).is_enabled(); };
    auto record = [&](bool ok, std::wstring const& names) {
        return owner.check(v, ok, boost::wformat(L"%s%s Уставка %s отключена") % prefix % s->name() % names, field,
                           type);
    };
    bool ok = true;
    if (owner_out && owner_out->type() == out_type_definition::block) {
        if (limits & 1)
            ok = record(has(limit_definition::LL), L"LL") && ok;
        if (limits & 2)
            ok = record(has(limit_definition::HH), L"HH") && ok;
        return ok;
    }
    if (owner_out) {
        std::wstring const either = L" или ";
        if (limits & 0x05)
            ok = record(has(limit_definition::L) || has(limit_definition::LL), L"L" + either + L"LL") && ok;
        if (limits & 0x0A)
            ok = record(has(limit_definition::H) || has(limit_definition::HH), L"H" + either + L"HH") && ok;
        return ok;
    }
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
        if (limits & (1u << p->value))
            ok = record(has(p->value), p->record.tag) && ok;
    return ok;
}

} // namespace kit::family42
