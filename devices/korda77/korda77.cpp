/*
 * Keeps the parts of one controller consistent with its modification. Every change of the
 * modification rebuilds the input boards and the outputs from it, and what the outputs lose is
 * remembered so that a later change can return it. Exchange and validation add checks against the
 * connected controller and between boards, while the order of units comes from one list.
 */
#include "korda77.hpp"

#include "channel.hpp"
#include "device_exporter.hpp"
#include "pages.hpp"
#include "editors/device_editor.hpp"
#include "model/board_check.hpp"
#include "model/storage.hpp"
#include "platform/win/window.hpp"

#include <stdexcept>

namespace korda77 {

korda77::korda77() : device_body(korda77_profile), inps_(inputs_layout()), timers_(map.memory.timers)
{
    init();
}

korda77::korda77(korda77 const& o)
    : device_body(o), gen_(o.gen_), inps_(o.inps_), outs_(o.outs_), timers_(o.timers_), mod_(o.mod_), taken_(o.taken_)
{}

korda77& korda77::operator=(korda77 const& o)
{
    // Needed for more than speed: init would reset the outputs and taken_ would be cleared before
    // being read from the same object.
    if (this == &o)
        return *this;
    device_body::operator=(o);
    gen_ = o.gen_;
    mod_ = o.mod_;
    // Assigning outputs keeps the case type they had, so they are first brought to the new
    // modification and only then filled.
    init();
    inps_ = o.inps_;
    outs_ = o.outs_;
    timers_ = o.timers_;
    // Assigning the optional would assign the outputs inside it, with their old case type;
    // emptying it and constructing anew copies them whole.
    taken_.reset();
    if (o.taken_)
        taken_.emplace(*o.taken_);
    return *this;
}

void korda77::init()
{
    init_inputs(inps_, mod_);
    outs_.init(mod_);
}

void korda77::set_mod(modif const& m, bool drop_inputs_12_23)
{
    // Both are copied before anything is dropped, since give_back needs the state as the user left
    // it.
    outputs const was = outs_;
    modif const from = mod_;
    if (drop_inputs_12_23)
        outs_.clear_inputs_12_23();
    // Only the newest firmware keeps an output on until it is stopped.
    if (!(m.ver() == from.ver()) && !(m.ver() == v3_05))
        drop_permanent_stops();
    mod_ = m;
    init();
    give_back(was, from);
}

// The outputs come back as they were once their case type is chosen again, less what the
// modification taken cannot keep by the rules of set_mod: the terms on inputs 12-23 with fewer
// than two own boards, the permanent stops on another firmware than 3.05. What is still held back
// comes back in turn with a modification that keeps it.
void korda77::give_back(outputs const& was, modif const& from)
{
    // The outputs no longer match what the last change left, so they were edited meanwhile;
    // returning the old ones would overwrite that work.
    if (taken_ && !(was == taken_->left))
        taken_.reset();
    // Nothing is held yet: this change is remembered only if it altered the outputs.
    if (!taken_) {
        if (!(was == outs_))
            taken_.emplace(taken{was, from, outs_});
        return;
    }
    // Copies, not assignments: an assignment of outputs keeps the case type they had.
    taken const t = *taken_;
    if (!(mod_.case_kind() == t.held.case_kind())) {
        // Still another case type: the oldest state stays held, and only the outputs used to
        // detect edits are renewed. Going from wide to narrow and back to wide thus returns the
        // wide outputs.
        taken_.emplace(taken{t.before, t.held, outs_});
        return;
    }
    // The case types agree here, so the assignment brings everything back, and the rules below
    // take away again what the new modification cannot keep.
    outs_ = t.before;
    if (mod_.ex_boards() + mod_.us_boards() < 2)
        outs_.clear_inputs_12_23();
    if (!(mod_.ver() == t.held.ver()) && !(mod_.ver() == v3_05))
        drop_permanent_stops();
    // Equal means that nothing remains held back; otherwise the full state waits for a further
    // change.
    if (outs_ == t.before)
        taken_.reset();
    else
        taken_.emplace(taken{t.before, t.held, outs_});
}

void korda77::drop_permanent_stops()
{
    for (unsigned i = 0; i < outs_.size(); ++i)
        if (outs_[i].stop().value() == stop_type_definition::permanent)
            outs_[i].set_stop(stop_type(stop_type_definition::impulse));
}

void korda77::take_mod(modif const& m)
{
    // Inputs 12-23 belong to the second own board, so with fewer than two boards the formulas
    // cannot refer to them.
    set_mod(m, m.ex_boards() + m.us_boards() < 2 && outs_.uses_inputs_12_23());
    taken_.reset();
}

exporter const* korda77::exp() const
{
    static device_exporter const writer;
    return &writer;
}

std::unique_ptr<editor> korda77::make_editor(void* parent)
{
    // The page factory captures this device by reference, so the editor must not outlive it. The
    // parent must really be a platform::win::window, as the cast checks nothing.
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](htmlayout::element const& root) { return make_editor_pages(*this, root); }, editor_switches);
}

unsigned korda77::pass_count() const
{
    return mod_.mount() == mount_type_definition::box ? 0 : map.counts.passwords;
}

wchar_t korda77::default_pass_char(unsigned level) const
{
    return level == 0 ? L'1' : level == 1 ? L'2' : L'3';
}

void korda77::check_start(family77::timer const& t, unit::validator& v) const
{
    // The limit is passed as a single bit: value 2 becomes 4.
    channel(int(t.chnum())).check(t, v, 1, L"", unit::validator::record::warning, 1u << unsigned(t.chlim().value()));
}

// A board with inputs is verified and read again.
unsigned korda77::do_filled_input_slots() const
{
    unsigned n = 0;
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    return n;
}

std::vector<kit::device_body::entry> korda77::do_units() const
{
    return {{L"modif", &mod_}, {L"general", &gen_}, {L"inputs", &inps_}, {L"outputs", &outs_}, {L"timers", &timers_}};
}

void korda77::do_read_mod(protocol& p)
{
    // Read into a local, so a failed read leaves the document's modification and outputs as they
    // were.
    modif m;
    m.read(p);
    take_mod(m);
}

void korda77::do_check_write() const
{
    if (std::wstring const overlap = overlap_error(mod_); !overlap.empty())
        throw unit::verify_error(mod_, overlap);
    for (unsigned i = 0; i < outs_.size(); ++i)
        if (auto const faults = outs_[i].unwritable(*this); !faults.empty())
            throw unit::verify_error(outs_[i], faults.front().text);
}

// A difference in version, case, mount or own boards throws; a difference in the bus boards alone
// is returned as false, for the caller to decide.
bool korda77::do_same_bus(protocol& p) const
{
    modif m;
    m.read(p);
    if (!(m.ver() == mod_.ver()))
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (!(m.case_kind() == mod_.case_kind()))
        throw unit::verify_error(*this, L"Тип корпуса не совпадает");
    if (!(m.mount() == mod_.mount()))
        throw unit::verify_error(*this, L"Вид монтажа не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    return m.is_same_ext(mod_);
}

void korda77::do_load_step(std::wstring_view step)
{
    if (step != L"init")
        device_body::do_load_step(step);
    init();
    taken_.reset();
}

void korda77::do_validate_step(std::wstring_view step, validator& v) const
{
    if (step != L"overlap")
        device_body::do_validate_step(step, v);
    if (std::wstring const overlap = overlap_error(mod_); !overlap.empty())
        v.add({validator::record::error, overlap, &mod_, 1});
    // The expected boards are derived afresh from the modification and compared by kind only, so
    // the settings of their inputs play no part.
    check_boards(
        inps_, [this](input_modules& given) { init_inputs(given, mod_); },
        [](input_module const& a, input_module const& b) { return a.kind() == b.kind(); }, v);
}

void korda77::do_save_head(s11n::storage& node) const
{
    node.put(L"fileversion", node.find(L"fileversion")->value(), true);
}

} // namespace korda77
