// Redrawing a korda46vt mimic scheme with the most elements the controller allows while one of
// them is dragged: every kind of the module, value and status elements on blocking and start
// outputs among them; one mouse move and one paint of the canvas picture per iteration.
#include "helpers.hpp"
#include "platform/dom/graphics.hpp"
#include "widgets/msch_drawers.hpp"
#include "model/module_profile.hpp"
#include "korda46vt/profile.hpp"

#include <benchmark/benchmark.h>

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda46vt::profile.channels};

using ::korda46vt::korda46vt;
using namespace ::korda46vt;
using K = msch_element_definition;

struct quiet_host : canvas_host {};

korda46vt config()
{
    korda46vt d = k46vt_test::rich_config();
    general g = d.gen();
    g.set_double_msch(true);
    d.set_gen(g);
    out_type_definition::value_type const types[] = {out_type_definition::block, out_type_definition::start};
    for (unsigned i = 0; i < 8; ++i) {
        d.outs()[i].set_enabled(true);
        d.outs()[i].set_type(types[i % 2]);
    }
    return d;
}

msch full_scheme(korda46vt const& d)
{
    auto const [first, last] = msch_element_definition::elems();
    msch s;
    for (unsigned i = 0; i < msch::max_elements(d); ++i) {
        msch_element e;
        e.set_type(first[i % unsigned(last - first)].value);
        // Every other element on an output, blocking and start in turn.
        e.set_chan(i % 2 ? 54 + i % 8 : 0);
        e.set_left(int(i * 7 % 200));
        e.set_top(int(i * 13 % 380));
        e.set_transparent(false);
        e.bitems()[0].text1 = L"Насос";
        s.push_back(e);
    }
    return s;
}

void korda46vt_drag_on_full_scheme(benchmark::State& state)
{
    korda46vt const d = config();
    msch const s = full_scheme(d);
    quiet_host host;
    msch_canvas c(module_plan_profile(), host);
    c.set_scheme(d, s, 0);
    htmlayout::image picture(272, 452);
    c.paint(picture);
    canvas_box const b = c.box(3);
    htmlayout::point p{b.left + 2, b.top + 2};
    c.press(p, true, false);
    int step = 1;
    for (auto _ : state) {
        p.x += step;
        step = -step;
        c.move(p);
        c.paint(picture);
        benchmark::DoNotOptimize(picture.pixel(p.x, p.y));
    }
    c.release();
    state.counters["elements"] = double(s.size());
}
BENCHMARK(korda46vt_drag_on_full_scheme)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
