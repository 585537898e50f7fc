// Redrawing a mimic scheme with the most elements a controller allows while one of them is
// dragged: one mouse move and one paint of the canvas picture per iteration.
#include "control/fixture.hpp"
#include "kit/test_profile.hpp"
#include "model/module_profile.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/web/canvas_frame.hpp"
#include "widgets/msch_drawers.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace fixture;
using K = msch_element_definition;

// The kit tests' profile, as those tests bind it, for the whole run.
kit::module_profile_guard const bound{kit::test_profile};

struct quiet_host : canvas_host {};

msch full_scheme(dev const& d)
{
    K::value_type const kinds[] = {K::value,  K::icon,  K::banner,  K::bar,         K::gauge,
                                   K::stream, K::trend, K::control, K::complex_bar, K::button};
    msch s;
    for (unsigned i = 0; i < msch::max_elements(d); ++i) {
        msch_element e;
        e.set_type(kinds[i % std::size(kinds)]);
        e.set_left(int(i * 7 % 200));
        e.set_top(int(i * 13 % 380));
        e.set_transparent(false);
        e.bitems()[0].text1 = L"Насос";
        s.push_back(e);
    }
    return s;
}

void drag_on_full_scheme(benchmark::State& state)
{
    dev d;
    d.gen_.set_double_msch(true);
    msch const s = full_scheme(d);
    quiet_host host;
    msch_canvas c(msch_plan_profile(), host);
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
}
BENCHMARK(drag_on_full_scheme)->Unit(benchmark::kMillisecond);

// What goes to the browser for each such frame: the picture compared with the last one, and
// the area that differs in RGBA.
void drag_frame_to_the_page(benchmark::State& state)
{
    dev d;
    d.gen_.set_double_msch(true);
    quiet_host host;
    msch_canvas c(msch_plan_profile(), host);
    c.set_scheme(d, full_scheme(d), 0);
    htmlayout::image picture(272, 452);
    platform::web::canvas_frame frame;
    c.paint(picture);
    frame.take(picture.width(), picture.height(), picture.argb());
    canvas_box const b = c.box(3);
    htmlayout::point p{b.left + 2, b.top + 2};
    c.press(p, true, false);
    int step = 1;
    for (auto _ : state) {
        state.PauseTiming();
        p.x += step;
        step = -step;
        c.move(p);
        c.paint(picture);
        state.ResumeTiming();
        auto area = frame.take(picture.width(), picture.height(), picture.argb());
        benchmark::DoNotOptimize(frame.pixels(area.value_or(platform::web::frame_area{})));
    }
    c.release();
}
BENCHMARK(drag_frame_to_the_page)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
