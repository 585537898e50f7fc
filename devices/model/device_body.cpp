#include "model/device_body.hpp"

#include "common/process_hook.hpp"
#include "common/prog_mode.hpp"
#include "model/fields/read_rule.hpp"
#include "model/storage.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace kit {

namespace {

[[noreturn]] void unknown_step(std::wstring_view step)
{
    throw std::logic_error("device body: no unit and no step " + std::string(step.begin(), step.end()));
}

} // namespace

device_body::entry const* device_body::find(std::vector<entry> const& units, std::wstring_view key)
{
    for (entry const& e : units)
        if (e.key == key)
            return &e;
    return nullptr;
}

template <class Unit, class Step>
void device_body::walk(unit_order order, bool served_only, Unit unit_op, Step step) const
{
    for (std::wstring_view key : order) {
        // Asked again for each key: what a unit of a load or a read brings may change the next entry.
        std::vector<entry> const units = do_units();
        entry const* e = find(units, key);
        if (!e)
            step(key);
        else if (e->present && (e->served || !served_only))
            unit_op(*e);
    }
}

void device_body::begin(protocol& p, exchange kind) const
{
    p.set_dev(const_cast<device_body*>(this));
    if (p.hook())
        p.hook()->set_phase_count(do_phase_count(kind));
}

void device_body::do_read(protocol& p)
{
    // Every unit read says what it could not keep.
    fields::read_scope const noting(p);
    begin(p, exchange::read);
    do_read_mod(p);
    walk(
        do_orders().read, true, [&p](entry const& e) { const_cast<unit*>(e.u)->read(p); },
        [&](std::wstring_view step) { do_read_step(step, p); });
    do_after_read();
}

void device_body::do_write(protocol& p) const
{
    begin(p, exchange::write);
    do_check_write();
    std::optional<auto_mode_switch> mode;
    if (do_check_in_mode())
        mode.emplace(p, do_mode_flag());
    if (!do_check_modif(p))
        return;
    std::unique_ptr<present_state> const present = do_read_present(p);
    if (!mode)
        mode.emplace(p, do_mode_flag());
    walk(
        do_orders().write, true, [&p](entry const& e) { e.u->write(p); },
        [&](std::wstring_view step) { do_write_step(step, p, present.get()); });
    do_reinit(p, present.get());
    leave_prog_mode(*mode);
}

void device_body::do_verify(protocol& p) const
{
    begin(p, exchange::verify);
    walk(
        do_orders().verify, true, [&p](entry const& e) { e.u->verify(p); }, unknown_step);
}

void device_body::do_save(s11n::storage& node) const
{
    device::do_save(node);
    do_save_head(node);
    walk(
        do_orders().save, false, [&node](entry const& e) { e.u->save(node.put_child(e.key)); }, unknown_step);
}

void device_body::do_load(s11n::storage const& node)
{
    device::do_load(node);
    walk(
        do_orders().load, false,
        [&node](entry const& e) {
            unit& u = *const_cast<unit*>(e.u);
            if (e.required) {
                u.load(node.get_child(e.key));
            } else {
                auto it = node.find(e.key);
                if (it != node.end())
                    u.load(*it);
            }
        },
        [this](std::wstring_view step) { do_load_step(step); });
    do_after_load();
}

void device_body::do_validate(validator& v) const
{
    walk(
        do_orders().validate, true, [&v](entry const& e) { e.u->validate(v); },
        [&](std::wstring_view step) { do_validate_step(step, v); });
}

void device_body::do_write_step(std::wstring_view step, protocol&, present_state const*) const
{
    unknown_step(step);
}

void device_body::do_load_step(std::wstring_view step)
{
    unknown_step(step);
}

void device_body::do_read_step(std::wstring_view step, protocol&)
{
    unknown_step(step);
}

void device_body::do_validate_step(std::wstring_view step, validator&) const
{
    unknown_step(step);
}

void device_body::do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const
{
    find(do_units(), modif_key)->u->verify(p);
    if (!raw.empty())
        p.read_mem(do_passwords_addr(p), raw.data(), unsigned(raw.size()));
}

void device_body::do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const
{
    find(do_units(), modif_key)->u->verify(p);
    auto_mode_switch mode(p, do_mode_flag());
    if (!raw.empty())
        p.write_mem(do_passwords_addr(p), raw.data(), unsigned(raw.size()));
    leave_prog_mode(mode);
}

} // namespace kit
