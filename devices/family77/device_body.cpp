/*
 * Wraps the base class's exchanges in what the profile asks for: programming mode around reads and
 * verifies, a refusal where there is no password block, and a phase count to announce. The profile
 * is held by pointer and shared by copies, so it has to outlive every body made from it.
 */
#include "family77/device_body.hpp"

#include "common/process_hook.hpp"
#include "common/prog_mode.hpp"

namespace kit::family77 {

namespace {

constexpr wchar_t no_passwords[] = L"Операция не поддерживается";

} // namespace

device_body::device_body(family77::profile const& p) : profile_(&p)
{
    protocol::params params = this->params();
    params.set_avail_types(p.avail_types);
    params.set_tcp_avail(p.tcp);
    set_params(params);
}

device_body::device_body(device_body const& o) : kit::device_body(o), profile_(o.profile_)
{
    set_params(o.params());
}

unsigned device_body::phase_count(exchange kind) const
{
    // A verify with verify_phases of 3, two filled input slots and four list items announces 3 + 2
    // + 4 = 9 phases.
    unsigned const base = kind == exchange::read    ? profile_->read_phases
                          : kind == exchange::write ? profile_->write_phases
                                                    : profile_->verify_phases + do_filled_input_slots();
    return base + do_list_phases(kind);
}

void device_body::do_read(protocol& p)
{
    if (!profile_->mode_every_exchange)
        return kit::device_body::do_read(p);
    auto_mode_switch mode(p, profile_->mode_flag);
    kit::device_body::do_read(p);
    // Reached only when the base read returns normally; an exception skips it and merely destroys
    // mode.
    leave_prog_mode(mode);
}

void device_body::do_verify(protocol& p) const
{
    if (!profile_->mode_every_exchange)
        return kit::device_body::do_verify(p);
    auto_mode_switch mode(p, profile_->mode_flag);
    kit::device_body::do_verify(p);
    leave_prog_mode(mode);
}

// Where every exchange runs in programming mode, the write has entered it before the check.
bool device_body::do_check_modif(protocol& p) const
{
    // A difference beyond the bus throws here, so the question below is put for the bus alone;
    // without a hook the write goes on unasked.
    bool const same = do_same_bus(p);
    if (!same && p.hook())
        return p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L"");
    return true;
}

void device_body::do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const
{
    // do_passwords_addr dereferences the optional without a test of its own, so a profile with no
    // address is turned away here.
    if (!profile_->passwords_addr)
        throw unit::read_error(*this, no_passwords);
    kit::device_body::do_read_passwords(p, raw);
}

void device_body::do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const
{
    if (!profile_->passwords_addr)
        throw unit::write_error(*this, no_passwords);
    kit::device_body::do_write_passwords(p, raw);
}

} // namespace kit::family77
