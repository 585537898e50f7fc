// The whole configuration that the exchange tests and benchmarks carry: every unit set, every
// mimic element kind, a background picture.
#include "report_helpers.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"
#include "family53/trends.hpp"

namespace k53_test {

namespace {

using kind = msch_element_definition;
using ::kit::trend_period_definition;

// Sets only what the element kinds share, with the top fixed at 40; the caller adds size,
// direction and the rest before appending.
msch::element element_of(kind::value_type k, unsigned chan, int left)
{
    msch::element e;
    e.set_type(k);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(40);
    return e;
}

void add_every_element(korda53_2ln& d)
{
    // The resize comes before s is bound, so that index 1 exists and the list does not change size
    // under the reference.
    d.mschs().resize(2);
    msch& s = d.mschs()[1];
    s.set_pos(L"Насосная");
    s.set_color(0x00ACACAC);
    // The pattern i * 7 is cut to a byte, so i = 37 gives 259, stored as 3. It runs through all
    // 256 values before repeating, so a byte lost or moved by a few places shows up.
    bytes picture(1500);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<unsigned char>(i * 7);
    s.set_back(picture);
    msch::element value = element_of(kind::value, 0, 10);
    value.set_digits(6);
    value.set_font(2);
    value.set_edit(true);
    value.set_transparent(false);
    value.set_back(0x102030);
    s.push_back(value);
    msch::element pump = element_of(kind::icon, 340, 110);
    pump.set_font(1);
    pump.set_status(msch_status_definition::work);
    s.push_back(pump);
    // Positions and widths keep the sized elements apart: the bar ends at 170 + 20 = 190, the
    // gauge at 260, the stream at 350 and the trend window at 480, each short of the next left
    // edge.
    msch::element bar = element_of(kind::bar, 188, 170);
    bar.set_width(20);
    bar.set_height(90);
    bar.set_dir(msch_dir_definition::right);
    bar.set_color_limits(true);
    s.push_back(bar);
    msch::element gauge = element_of(kind::gauge, 1, 200);
    gauge.set_width(60);
    gauge.set_height(60);
    s.push_back(gauge);
    msch::element line = element_of(kind::stream, 341, 270);
    line.set_width(80);
    line.set_height(6);
    line.set_dir(msch_dir_definition::left);
    line.set_status(msch_status_definition::work);
    s.push_back(line);
    msch::element window = element_of(kind::trend, 0, 360);
    window.set_width(120);
    window.set_height(80);
    window.tr().period = trend_period_definition::s2;
    window.tr().is_show_legend = false;
    window.tr().is_thick_trend = true;
    // A zero stands before 213, so code that stopped at the first zero would lose the last entry.
    window.tr().chans = {1, 189, 0, 213};
    s.push_back(window);
    msch::element face = element_of(kind::control, 2, 490);
    s.push_back(face);
    // Runs last because it is given the whole mimic and has to find all the elements in it.
    fit_elements(d, s);
}

void add_single_valve_loop(korda53_2ln& d)
{
    // Loop 3 is used here and loop 2 in keep_within_the_records, so neither step overwrites the
    // other.
    regulator& r = d.regs()[3];
    r.set_enabled(true);
    r.set_pwm(true);
    r.set_chan(6);
    r.set_out1(343);
    r.set_Fon(0.5f);
    r.set_PVmin(5);
    r.set_PVmax(95);
    r.set_trend_period(trend_period_definition::s5);
}

// A user unit the controller holds whole and a stop channel among the outputs, so that what is
// read back compares equal field by field.
void keep_within_the_records(korda53_2ln& d)
{
    // g is a separate object, so the new unit takes effect in d only through set_gen.
    general g = d.gen();
    g.set_eu(17, L"кгс/см");
    d.set_gen(g);
    d.regs()[2].set_stop_chan(350);
}

} // namespace

// The helpers return nothing and edit d in place, so the base from report_config has to come
// first.
korda53_2ln whole_config(firmware_version const& v)
{
    korda53_2ln d = report_config(v);
    add_every_element(d);
    add_single_valve_loop(d);
    keep_within_the_records(d);
    return d;
}

// Returns the names of the units that differ, taken from a and in the order compared; an empty
// result means no difference was found. A mismatch does not end the comparison, so one call
// reports them all.
std::vector<std::wstring> differing_units(korda53_2ln const& a, korda53_2ln const& b)
{
    std::vector<std::wstring> out;
    auto note = [&](bool same, unit const& u) {
        if (!same)
            out.push_back(u.name());
    };
    note(a.mod() == b.mod(), a.mod());
    note(a.gen() == b.gen(), a.gen());
    note(a.inps() == b.inps(), a.inps());
    note(a.outs() == b.outs(), a.outs());
    note(a.calcs() == b.calcs(), a.calcs());
    note(a.exts() == b.exts(), a.exts());
    // Regulators are noted one by one, so the result names the loop at fault. The index runs to
    // the size of a, and b must have at least as many.
    for (unsigned i = 0; i < a.regs().size(); ++i)
        note(a.regs()[i] == b.regs()[i], a.regs()[i]);
    note(a.timers() == b.timers(), a.timers());
    // Trend labels compare as the controller gives them back.
    bool trends = a.trends().count() == b.trends().count() && a.trends().size() == b.trends().size();
    // Entered only if count and size matched, which keeps the index valid for b too. It stops at
    // the first unequal trend, since the list is reported once as a whole.
    for (unsigned i = 0; trends && i < a.trends().size(); ++i)
        trends = a.trends()[i].held() == b.trends()[i].held();
    note(trends, a.trends());
    note(a.nets() == b.nets(), a.nets());
    note(a.cycle() == b.cycle(), a.cycle());
    note(a.ifaces() == b.ifaces(), a.ifaces());
    note(a.mschs() == b.mschs(), a.mschs());
    return out;
}

} // namespace k53_test
