/*
 * Holds the whole configuration of one controller and supplies the steps that the base class's
 * read, write, verify, load and save call on. The modification is the root: init() derives the
 * input modules, outputs and regulator types from it, so a change to mod_ has to be followed by
 * init(). The expansion bus's Modbus flag inside mod_ depends in turn on the network settings,
 * which arrive later than the modification; set_net() and the "init_bus" steps bring the two
 * together. Loading and saving also translate channel numbers for controllers with the older
 * numbering.
 */
#include "family53/device_body.hpp"
#include "family53/channel.hpp"
#include "family53/device_exporter.hpp"
#include "family53/msch_geometry.hpp"
#include "model/board_check.hpp"

#include "common/process_hook.hpp"
#include "editors/device_editor.hpp"
#include "family53/pages/editor_pages.hpp"
#include "platform/win/window.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <array>

namespace kit::family53 {

// Bus type 2 alone is not enough: the modification must be able to run Modbus as well.
bool bus_runs_modbus(modif const& m, network_settings const& n)
{
    return m.can_ext_modbus() && n.bus().type() == 2;
}

exporter const* device_body::exp() const
{
    // One exporter serves all devices; the caller gets a pointer it must not delete.
    static device_exporter const writer;
    return &writer;
}

void slave_flag::do_save(s11n::storage& node) const
{
    node.set_value(s11n::storage::to_text(on));
}

void slave_flag::do_load(s11n::storage const& node)
{
    // Converted as any stored flag is.
    s11n::storage holder(nullptr, L"holder");
    holder.put(L"slave", node.value_view());
    holder.get(L"slave", on);
}

// init() comes last because it reads mod_ and passes the whole device on, so the members have to
// be constructed by then.
device_body::device_body(family_profile const& profile) : profile_(&profile), mod_(profile)
{
    protocol::params p = params();
    p.set_avail_types(5);
    p.set_tcp_avail(profile.tcp_exchange);
    set_params(p);
    mschs_.resize(profile.new_mschs);
    mschs_.init(true);
    init();
}

// read_absent_marks_ is left out, so a copy starts with 0: the value only passes from
// do_read_mod() to do_read_step() within one read.
device_body::device_body(device_body const& o)
    : kit::device_body(o),
      family_device(o),
      profile_(o.profile_),
      mod_(o.mod_),
      gen_(o.gen_),
      inps_(o.inps_),
      outs_(o.outs_),
      calcs_(o.calcs_),
      exts_(o.exts_),
      regs_(o.regs_),
      timers_(o.timers_),
      trends_(o.trends_),
      nets_(o.nets_),
      cycle_(o.cycle_),
      ifaces_(o.ifaces_),
      mschs_(o.mschs_),
      slave_(o.slave_)
{}

// Moving copies, so the source remains a complete configuration.
device_body::device_body(device_body&& o) : device_body(static_cast<device_body const&>(o))
{}

device_body& device_body::operator=(device_body const& o)
{
    kit::device_body::operator=(o);
    profile_ = o.profile_;
    mod_ = o.mod_;
    gen_ = o.gen_;
    inps_ = o.inps_;
    outs_ = o.outs_;
    calcs_ = o.calcs_;
    exts_ = o.exts_;
    regs_ = o.regs_;
    timers_ = o.timers_;
    trends_ = o.trends_;
    nets_ = o.nets_;
    cycle_ = o.cycle_;
    ifaces_ = o.ifaces_;
    mschs_ = o.mschs_;
    slave_ = o.slave_;
    return *this;
}

device_body& device_body::operator=(device_body&& o)
{
    return *this = static_cast<device_body const&>(o);
}

device_body::~device_body() = default;

std::unique_ptr<editor> device_body::make_editor(void* parent)
{
    // The switches are changed in a local copy, so the setting for this profile does not leak into
    // editor_switches.
    device_editor_switches switches = editor_switches;
    switches.remember_left_changes = profile().pages.mark_written;
    // parent must really point to a platform window, as the cast from void* checks nothing. The
    // page callback captures this, so the device must outlive the editor's use of it.
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](const htmlayout::element& root) { return make_editor_pages(*this, root); }, switches);
}

// The regulators come last: init_type() is given the whole device and can then meet inputs and
// outputs that are already rebuilt.
void device_body::init()
{
    inps_.init(mod_);
    outs_.init(*this);
    regs_.init_type(*this);
}

// Copies the modification part by part and rebuilds the boards once at the end, so init() never
// sees a mix of old and new positions. The absent marks of a modification just read are not
// carried over here; do_read_mod() takes them separately.
void device_body::set_mod(modif const& m)
{
    mod_.set_ver(m.ver());
    mod_.set_box(m.box());
    for (unsigned i = 0; i < modif::INT_INP_MODULE_CNT; ++i)
        mod_.set_int_inps(i, m.int_inps(i));
    for (unsigned i = 0; i < modif::INT_OUT_MODULE_CNT; ++i)
        mod_.set_int_outs(i, m.int_outs(i));
    for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
        mod_.set_ext_inps(i, m.ext_inps(i));
    for (unsigned i = 0; i < modif::EXT_OUT_MODULE_CNT; ++i)
        mod_.set_ext_outs(i, m.ext_outs(i));
    for (unsigned i = 0; i < modif::EXT_ETU_CNT; ++i)
        mod_.set_ext_etu(i, m.ext_etu(i));
    mod_.set_ext_modbus(m.is_ext_modbus());
    init();
}

void device_body::set_gen(general const& g)
{
    gen_ = g;
    set_net(g.net());
}

void device_body::set_net(network_settings const& n)
{
    gen_.set_net(n);
    // The boards are rebuilt only when the bus changes what it runs.
    bool const modbus = bus_runs_modbus(mod_, n);
    // The comparison is with the flag in mod_, not with the previous network settings. It
    // therefore still detects a change when gen_ already holds n, as it does when set_gen() or
    // do_read_step() calls this.
    if (modbus != mod_.is_ext_modbus()) {
        mod_.set_ext_modbus(modbus);
        init();
    }
}

// The entries point at this object's own members, so they must not outlive it. Schemes take two
// conditions: the profile must have them at all, and is_msch_supported() must hold; they are
// required only if the latter is true as well.
std::vector<kit::device_body::entry> device_body::do_units() const
{
    bool const mschs = is_msch_supported();
    return {{L"modif", &mod_},
            {L"general", &gen_},
            {L"inputs", &inps_},
            {L"outputs", &outs_},
            {L"calcs", &calcs_},
            {L"extern_chans", &exts_, profile().has_ext_chans()},
            {L"regulators", &regs_, profile().has_regulators()},
            {L"timers", &timers_, profile().has_timers()},
            {L"trends", &trends_},
            {L"net_params", &nets_, profile().has_net_params()},
            {L"cycle", &cycle_, profile().has_cycle()},
            {L"ifaces", &ifaces_},
            {L"mschs", &mschs_, profile().mschs != 0, mschs, profile().mschs_required && mschs},
            {L"slave", &slave_, profile().slave_flag, false}};
}

// The count has to match the steps an exchange really makes. A write adds phases for each analog
// output that is not empty: with 3 of them and aout_write_phases of 2 it counts 6 more. A verify
// leaves the switch and also adds one phase for each input and output in use.
unsigned device_body::do_phase_count(exchange kind) const
{
    switch (kind) {
    case exchange::read: return profile().read_phases + board_phases();
    case exchange::write: {
        unsigned n = profile().write_phases + board_phases();
        for (unsigned i = 0; i < outs_.aout_size(); ++i)
            n += outs_.aout(i).empty() ? 0 : profile().aout_write_phases;
        return n;
    }
    case exchange::verify: break;
    }
    unsigned n = profile().verify_phases + board_phases();
    for (unsigned i = 0; i < inps_.size(); ++i)
        n += inps_[i].empty() ? 0 : 1;
    for (unsigned i = 0; i < outs_.size(); ++i)
        n += outs_[i].empty() ? 0 : 1;
    for (unsigned i = 0; i < outs_.aout_size(); ++i)
        n += outs_.aout(i).empty() ? 0 : profile().aout_verify_phases;
    return n;
}

void device_body::do_read_mod(protocol& p)
{
    // Reading into a temporary leaves mod_ as it was if the read throws.
    modif m(profile());
    m.read(p);
    read_absent_marks_ = m.read_absent_marks();
    set_mod(m);
}

void device_body::do_after_read()
{
    if (!is_msch_supported()) {
        mschs_ = msch_list();
        mschs_.init(true);
    }
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_read_widths(*this, mschs_[i]);
}

// A difference in version, box or the controller's own boards throws and ends the write. A
// difference on the expansion bus is only put to the user, whose refusal returns false; with no
// hook to ask through, the write goes on.
bool device_body::do_check_modif(protocol& p) const
{
    modif m(profile());
    m.read(p);
    if (!(m.ver() == mod_.ver()))
        throw unit::verify_error(m, L"Версия ПО не совпадает");
    if (m.box() != mod_.box())
        throw unit::verify_error(m, L"Конфигурация монтажа не совпадает");
    if (!m.is_same_int(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных входных плат не совпадает");
    if (!m.is_same_outs(mod_))
        throw unit::verify_error(m, L"Конфигурация собственных выходных плат не совпадает");
    if (!m.is_same_ext(mod_) && p.hook())
        return p.hook()->confirm(L"Конфигурация шины расширения не совпадает.\nПродолжить запись?", L"");
    return true;
}

namespace {

// What the controller held before the write, kept for do_reinit() to compare with the new
// configuration. On profiles without a cyclogram, cycle stays as constructed and is not compared.
struct present_units : kit::device_body::present_state {
    trend_list trends;
    cyclogram cycle;
};

} // namespace

// Has to run before the units are written; afterwards the controller would return the new values
// and no difference would show.
std::unique_ptr<kit::device_body::present_state> device_body::do_read_present(protocol& p) const
{
    auto present = std::make_unique<present_units>();
    present->trends.read(p);
    if (profile().has_cycle())
        present->cycle.read(p);
    return present;
}

void device_body::do_reinit(protocol& p, present_state const* present) const
{
    // present must come from do_read_present() of this class: the cast is unchecked and null is
    // not handled.
    auto const& was = *static_cast<present_units const*>(present);
    auto const mask = trends_.reinit_mask(was.trends);
    // One nonzero byte is enough to send the whole mask; a mask of zeros sends nothing, leaving
    // the trends alone.
    if (std::any_of(mask.begin(), mask.end(), [](unsigned char b) { return b != 0; }))
        p.reinit_trends(mask.data(), unsigned(mask.size()));
    if (profile().has_cycle() && !(was.cycle == cycle_))
        p.reinit_cyclo();
}

void device_body::do_load_step(std::wstring_view step)
{
    if (step != L"init_bus")
        kit::device_body::do_load_step(step);
    // Needs both the modification and the general settings loaded, since the flag is worked out
    // from the two.
    mod_.set_ext_modbus(bus_runs_modbus(mod_, gen_.net()));
    init();
}

void device_body::do_validate_step(std::wstring_view step, validator& v) const
{
    if (step != L"boards")
        kit::device_body::do_validate_step(step, v);
    // A file may name another module at a position than its modification does; the controller
    // reads the position as the modification's.
    check_boards(
        inps_, [this](input_modules& given) { given.init(mod_); },
        [](input_module const& a, input_module const& b) { return a.code() == b.code(); },
        [this](unsigned p) {
            return (boost::wformat(L"%s: модуль не тот, что задан модификацией") % inps_[p].name()).str();
        },
        v);
}

void device_body::do_read_step(std::wstring_view step, protocol& p)
{
    if (step != L"init_bus")
        kit::device_body::do_read_step(step, p);
    // Where the bus runs Modbus, the positions that name modules hold none.
    if (!mod_.is_ext_modbus() && bus_runs_modbus(mod_, gen_.net()))
        p.add_read_note(gen_.name()
                        + L": шина расширения задана с протоколом Modbus, а позиции шины в модификации называют "
                          L"модули; модули считаны как отсутствующие, позиции записываются с кодом 99 (нет модуля на "
                          L"шине Modbus)");
    // This follows the note above because it sets the Modbus flag, after which that condition
    // could no longer be true.
    set_net(gen_.net());
    // Where the bus runs КОРБАС, a 99 is no module the document writes as 0.
    if (read_absent_marks_ != 0 && !bus_runs_modbus(mod_, gen_.net()))
        p.add_read_note(mod_.name()
                        + L": позиции шины расширения с кодом 99 (нет модуля на шине Modbus) при шине КОРБАС "
                          L"считаны как «0 - нет модуля» и записываются с кодом 0");
    // Cleared so that the marks of this read cannot cause a note in a later one.
    read_absent_marks_ = 0;
}

void device_body::do_after_load()
{
    // Sizes are fitted while the elements still carry the channel numbers of the document.
    // do_save() mirrors this by converting first and holding sizes afterwards; changing the order
    // in one place only would fit sizes against different channels.
    for (unsigned i = 0; i < mschs_.size(); ++i)
        fit_derived_sizes(*this, mschs_[i]);
    if (profile().old_numbering(ver()))
        convert_channels([this](unsigned c) { return from_old_chan(c, *this); });
}

void device_body::do_save(s11n::storage& node) const
{
    bool const old = profile().old_numbering(ver());
    auto const unfitted = [](device_body const& d) {
        for (unsigned i = 0; i < d.mschs_.size(); ++i)
            if (holds_unfitted_size(d, d.mschs_[i]))
                return true;
        return false;
    };
    // The usual case saves directly; a copy is made only if channels or sizes have to differ from
    // those in memory.
    if (!old && !unfitted(*this)) {
        kit::device_body::do_save(node);
        return;
    }
    // The document of an older controller keeps the older numbering; the configuration keeps its own.
    std::unique_ptr<device> const held = clone();
    auto& copy = static_cast<device_body&>(*held);
    if (old)
        copy.convert_channels([this](unsigned c) { return to_old_chan(c, *this); });
    // A scheme element's size the load would fit otherwise is kept, as the load meets the channels.
    for (unsigned i = 0; i < copy.mschs_.size(); ++i)
        hold_unfitted_sizes(copy, copy.mschs_[i]);
    // The qualified call goes past this override. A plain virtual call would come back here and
    // clone again.
    copy.kit::device_body::do_save(node);
}

// Counts every output position, empty or not, unlike the verify count, which adds only those in
// use.
unsigned device_body::board_phases() const
{
    return profile().old_chan_gap != 0 ? outs_.size() : 0;
}

unsigned device_body::do_passwords_addr(protocol& p) const
{
    return profile().addr(profile().memory.passwords, served_version(p, mod_.ver()));
}

// References come in two forms. Trends and an element's own channel hold the plain number and go
// straight to f, with no value set apart for none. Slots hold the number + 1.
void device_body::convert_channels(std::function<unsigned(unsigned)> const& f)
{
    // Slots that hold a channel + 1, 0 for none.
    auto slot = [&f](unsigned& s) {
        // With f(4) = 20, a slot of 5 becomes 21. A slot of 0 is skipped, since s - 1 would wrap
        // around to the largest unsigned value.
        if (s != 0)
            s = f(s - 1) + 1;
    };
    for (unsigned i = 0; i < trends_.size(); ++i)
        trends_[i].set_chan(f(trends_[i].chan()));
    auto& bars = ifaces_.bar_screens;
    for (unsigned g = 0; g < bars.size(); ++g)
        for (unsigned k = 0; k < bars[g].size(); ++k)
            slot(bars[g][k]);
    auto& analog = ifaces_.analog_screens;
    for (unsigned g = 0; g < analog.size(); ++g)
        for (unsigned k = 0; k < analog[g].size(); ++k)
            slot(analog[g][k]);
    for (unsigned m = 0; m < mschs_.size(); ++m)
        for (unsigned e = 0; e < mschs_[m].size(); ++e) {
            msch::element& el = mschs_[m][e];
            el.set_chan(f(el.chan()));
            for (unsigned& c : el.tr().chans)
                slot(c);
        }
}

} // namespace kit::family53
