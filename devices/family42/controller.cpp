/*
 * Holds one controller's units together and carries out the steps of loading, reading, writing and
 * validating that the common device body leaves to this family. The modification comes first: it
 * lays out the input modules, and the regulators are then typed against the whole device, so
 * set_mod and apply_mod keep that order. do_read_present fetches what the controller holds, and
 * do_reinit and the clearing step later compare the configuration with it. kinds_taken_ carries
 * loop kinds from one change of the modification to the next, and is dropped once a read or a load
 * supplies the loops.
 */
#include "family42/controller.hpp"

#include "model/board_check.hpp"
#include "family42/device_exporter.hpp"

#include "editors/device_editor.hpp"
#include "family42/pages/editor_pages.hpp"
#include "model/bytes.hpp"
#include "model/storage.hpp"
#include "common/process_hook.hpp"

#include <algorithm>

namespace kit::family42 {

controller::controller(family42::profile const& prof)
    : prof_(&prof),
      gen_(prof),
      mod_(prof),
      inps_(prof),
      outs_(prof),
      calcs_(prof),
      regs_(prof),
      trends_(prof),
      cycle_(prof)
{
    protocol::params p = params();
    p.set_avail_types(prof.exchange_types);
    set_params(p);
    apply_mod();
}

exporter const* controller::exp() const
{
    static device_exporter const writer;
    return &writer;
}

// The page factory captures this controller by pointer, so the controller must outlive the editor.
// `parent` must really point to a platform window, since the cast checks nothing.
std::unique_ptr<editor> controller::make_editor(void* parent)
{
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](const htmlayout::element& root) { return make_editor_pages(*this, root); }, editor_switches);
}

void controller::apply_mod()
{
    inps_.init(mod_);
    regs_.init_type(*this);
}

unsigned controller::pass_count() const
{
    return in_cabinet() ? 0 : device_body::pass_count();
}

bool controller::writes(std::wstring_view key) const
{
    return std::ranges::find(prof_->orders.write, key) != prof_->orders.write.end();
}

controller::loop_kinds controller::loop_kinds_now() const
{
    loop_kinds k{};
    for (unsigned i = 0; i < regulator_list::MAX_REGULATORS; ++i)
        k[i] = regs_[i].is_pwm();
    return k;
}

void controller::set_mod(modif const& m)
{
    // A board a position does not take throws before the modification is taken.
    inps_.init(m);
    mod_ = m;
    // A loop still of the kind an earlier change forced takes back the kind it had; the boards
    // then force what they must.
    loop_kinds const was = loop_kinds_now();
    // Example: a board change turns loop 0 from pulse-width to not, so before[0] is true and
    // left[0] false. At the next change the loop is still false, equal to left[0], so true is
    // restored before init_type decides again. If the new boards allow it, left equals before and
    // the memory is dropped.
    loop_kinds before = was;
    if (kinds_taken_)
        for (unsigned i = 0; i < before.size(); ++i)
            if (was[i] == kinds_taken_->left[i])
                before[i] = kinds_taken_->before[i];
    for (unsigned i = 0; i < before.size(); ++i)
        regs_[i].set_pwm(before[i]);
    regs_.init_type(*this);
    if (loop_kinds const left = loop_kinds_now(); left == before)
        kinds_taken_.reset();
    else
        kinds_taken_ = kinds_taken{before, left};
}

std::vector<device_body::entry> controller::do_units() const
{
    return {{L"modif", &mod_},   {L"general", &gen_},     {L"inputs", &inps_},   {L"outputs", &outs_},
            {L"calcs", &calcs_}, {L"regulators", &regs_}, {L"trends", &trends_}, {L"cycle", &cycle_, prof_->has_cycle}};
}

unsigned controller::do_phase_count(exchange kind) const
{
    switch (kind) {
    case exchange::read: return 13;
    case exchange::write: return prof_->write_phases;
    case exchange::verify: break;
    }
    // A verify counts 19 fixed phases and one for each input or output module that is not empty:
    // two filled input modules and one filled output module make 22.
    unsigned n = 19;
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    for (unsigned i = 0; i < outs_.size(); ++i)
        n += outs_[i].empty() ? 0 : 1;
    return n;
}

void controller::do_read_mod(protocol& p)
{
    // Read into a separate object, so a failed read leaves mod_ and the units laid out by it as
    // they were.
    modif m(*prof_);
    m.read(p);
    set_mod(m);
    // The loops come from the controller: nothing is given back.
    kinds_taken_.reset();
    // A board a position does not take reads from no controller.
    for (unsigned i = 0; i < inps_.size(); ++i)
        if (auto kind = inps_[i].refused())
            throw input_module::unknown_module(int_module(*kind));
}

bool controller::do_check_modif(protocol& p) const
{
    modif m(*prof_);
    m.read(p);
    // A different version or different own boards end the write with an exception. A different
    // expansion bus is only a question to the user, and without a hook to ask through the write
    // goes on.
    if (!(m.ver() == mod_.ver()))
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (!m.is_same_ext(mod_) && p.hook())
        return p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L"");
    return true;
}

namespace {

struct present_units : device_body::present_state {
    explicit present_units(family42::profile const& prof) : mod(prof), trends(prof), cycle(prof) {}
    modif mod;
    trend_list trends;
    cyclogram cycle;
};

} // namespace

std::unique_ptr<device_body::present_state> controller::do_read_present(protocol& p) const
{
    // Units that are not fetched stay as constructed, so do_reinit and the clearing step must test
    // the same profile conditions before they use them.
    auto present = std::make_unique<present_units>(*prof_);
    if (prof_->clears_missing_ext)
        present->mod.read(p);
    if (writes(L"trends")) {
        // Only the places of the trends count here: their display limits are taken as held.
        for (unsigned i = 0; i < trend_list::MAX_TRENDS; ++i)
            present->trends[i].set_use_on_write(true);
        present->trends.read(p);
    }
    if (prof_->has_cycle && writes(L"cycle"))
        present->cycle.read(p);
    return present;
}

void controller::do_reinit(protocol& p, present_state const* present) const
{
    auto const& was = *static_cast<present_units const*>(present);
    // The mask is zero when trends are not written, as was.trends was then never read. A zero mask
    // sends no command.
    if (std::uint32_t const mask = writes(L"trends") ? trends_reinit_mask(was.trends, trends_) : 0; mask != 0) {
        unsigned char bytes[4];
        pack_u32(bytes, mask);
        p.reinit_trends(bytes, 4);
    }
    if (prof_->has_cycle && writes(L"cycle") && !(was.cycle == cycle_))
        p.reinit_cyclo();
}

void controller::do_write_step(std::wstring_view step, protocol& p, present_state const* present) const
{
    if (step != L"clear_missing_ext")
        device_body::do_write_step(step, p, present);
    if (prof_->clears_missing_ext)
        clear_missing_ext(static_cast<present_units const*>(present)->mod, p);
}

void controller::do_load_step(std::wstring_view step)
{
    if (step != L"apply_mod")
        device_body::do_load_step(step);
    // The loaded modification is in mod_ by now, and the units are fitted to it. The remembered
    // kinds belong to the configuration held before the load.
    apply_mod();
    kinds_taken_.reset();
}

void controller::do_validate_step(std::wstring_view step, validator& v) const
{
    if (step != L"boards")
        device_body::do_validate_step(step, v);
    check_boards(
        inps_, [this](input_modules& given) { given.init(mod_); },
        [](input_module const& a, input_module const& b) { return a.kind() == b.kind(); }, v);
}

void controller::do_save_head(s11n::storage& node) const
{
    // The value is copied from the entry already in the node, so fileversion must have been put
    // there before this step.
    if (prof_->repeats_fileversion)
        node.put(L"fileversion", node.find(L"fileversion")->value(), true);
}

std::wstring controller::metro_po(protocol& p) const
{
    modif m(*prof_);
    m.read(p);
    // The sign is compared first because it has an exception of its own; type, number and letter
    // share the version message. The text is given only once the controller's version and own
    // boards agree with the configuration.
    if (m.ver().sign != mod_.ver().sign)
        throw modif::invalid_sign();
    if (m.ver().type != mod_.ver().type || m.ver().number != mod_.ver().number || m.ver().letter != mod_.ver().letter)
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (mod_.int_inps(0) == 1)
        return L"Контроллер не содержит метрологических каналов";
    return metro_text();
}

void controller::clear_missing_ext(modif const& present, protocol& p) const
{
    if (mod_.ext_inp() != 0 || present.ext_inp() == 0)
        return;
    // A temporary module takes the slot and image of the configured one but the board type the
    // controller reports, so its inputs can be written as disabled while the configuration stays
    // untouched. With 0 configured and 2 present, a type 2 module is written with its inputs off.
    input_module ext(1, inps_[1].slot(), inps_[1].image());
    ext.set_ext_type(present.ext_inp());
    for (unsigned i = 0; i < ext.size(); ++i)
        ext[i].set_enabled(false);
    ext.write(p);
}

} // namespace kit::family42
