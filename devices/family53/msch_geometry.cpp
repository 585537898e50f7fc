/*
 * Works out how large scheme elements are and where they may lie on the display. fit_size gives an
 * element the size its kind, font, text or channel calls for, and placed limits its corner to the
 * plan of the profile; rules hands both to the element_fit template, through which fit_element,
 * fit_elements and lies_on_face go. The functions over a whole scheme run fit_size on copies where
 * they must compare sizes or take a width alone. The held_size mark of an element tells them which
 * sizes must not follow the look.
 */
#include "family53/msch_geometry.hpp"

#include "family53/device_access.hpp"
#include "model/element_fit.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kit::family53 {

namespace {

using K = msch_element_definition;

// A row goes by font index and gives width, then height: font 2 has a box of 105 by 24 and a
// character cell of 12 by 16.
msch_box const boxes[] = {{57, 16}, {73, 20}, {105, 24}, {137, 32}, {209, 48}};
msch_box const cells[] = {{6, 8}, {8, 12}, {12, 16}, {16, 24}, {28, 40}};

// The array comes by reference, so N is its true row count. An index past it leaves out untouched,
// and the callers then leave the element's size alone.
template <std::size_t N>
bool box_row(msch_box const (&t)[N], unsigned i, msch_box& out)
{
    if (i >= N)
        return false;
    out = t[i];
    return true;
}

// Kinds without a case here, such as bars and streams, keep the size they have. The place is not
// touched.
void fit_size(family_device const& dev, msch::element& e)
{
    int const c = int(e.chan());
    msch_box b;
    switch (e.type().value()) {
    case K::value:
        // An analog value takes its digits' box and a margin of 6 in all: font 1 with 4 digits is
        // 49 by 14, so the element becomes 55 by 20.
        if (e.is_analog(dev)) {
            msch_box const s = e.firm_size(dev);
            e.set_width(s.width + 6);
            e.set_height(s.height + 6);
        } else if (is_regulator_chan(dev, c)) {
            if (font_box(e.font(), b)) {
                e.set_width(b.width);
                e.set_height(b.height);
            }
        } else {
            // A discrete value has one of two fixed widths, whatever its font.
            e.set_width(is_output_chan(dev, c) ? 74 : 101);
            e.set_height(30);
        }
        break;
    case K::icon: {
        msch_box const s = e.firm_size(dev);
        e.set_width(s.width);
        e.set_height(s.height);
        break;
    }
    case K::banner:
        if (font_cell(e.font(), b)) {
            // A banner is only ever widened to hold its text: 5 characters in font 1 need 8 * 5 +
            // 8 = 48, and a wider banner stays as it is.
            unsigned const pad = e.font() == 4 ? 12 : 8;
            e.set_width(std::max(e.width(), b.width * unsigned(e.text().size()) + pad));
            e.set_height(std::max(e.height(), b.height));
        }
        break;
    case K::gauge: {
        // The shorter side sets the gauge, so a second fit changes nothing: 100 by 90 becomes 90
        // by 110, and then stays so. The profile's gauge_side must not be below 40, or the clamp
        // has no valid range.
        unsigned const s = std::clamp(std::min(e.width(), e.height()), 40u, dev.profile().msch_page.gauge_side);
        e.set_width(s);
        e.set_height(s + 20);
        break;
    }
    case K::trend: {
        // The last pen in use counts, gaps included: with pens 1 and 3 set, k is 3 and the width
        // at least 210.
        unsigned k = 1;
        for (unsigned i = 0; i < msch::trend::LINES; ++i)
            if (e.tr().chans[i] != 0)
                k = i + 1;
        e.set_width(std::max(e.width(), 70 * k));
        e.set_height(std::max(e.height(), 75u));
        break;
    }
    case K::control:
        if (font_box(e.font(), b)) {
            e.set_width(b.width);
            e.set_height(b.height);
        }
        break;
    default: break;
    }
}

} // namespace

bool is_output_chan(family_device const& dev, int chan)
{
    return dev.profile().codes.outputs.has(chan) || extern_type(dev, chan) == 2;
}

bool is_regulator_chan(family_device const& dev, int chan)
{
    return dev.profile().codes.regulators.has(chan);
}

bool font_box(unsigned font, msch_box& out)
{
    return box_row(boxes, font, out);
}

bool font_cell(unsigned font, msch_box& out)
{
    return box_row(cells, font, out);
}

namespace {
// The element's place limited to the display.
std::pair<int, int> placed(family_device const& dev, msch::element const& e)
{
    unsigned across = e.width(), down = e.height();
    if (e.type().value() == K::icon) {
        auto const d = e.dir().value();
        bool const pump = e.icon().value() == msch_icon_definition::pump;
        bool const lying = !pump && (d == msch_dir_definition::right || d == msch_dir_definition::left);
        // A valve pointing up or down keeps its place.
        if (!pump && !lying)
            return {e.left(), e.top()};
        // Sizes are held as for an upright sign, so one of 20 by 30 lying on its side covers 30
        // across and 20 down.
        if (lying)
            std::swap(across, down);
    }
    msch_page_profile const& plan = dev.profile().msch_page;
    return {place_on_face(e.left(), across, plan.plan_width), place_on_face(e.top(), down, plan.plan_height)};
}

struct rules {
    static void size(family_device const& dev, msch::element& e)
    {
        // The size is about to be the look's, so a mark from an earlier read no longer holds.
        e.set_held_size(false);
        fit_size(dev, e);
    }
    static std::pair<int, int> place(family_device const& dev, msch::element const& e) { return placed(dev, e); }
    static bool derived(K::value_type kind) { return kind == K::value || kind == K::icon || kind == K::control; }
};
using fit = element_fit<rules>;

} // namespace

void fit_element(family_device const& dev, msch::element& e)
{
    fit::element(dev, e);
}

void fit_derived_sizes(family_device const& dev, msch& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i) {
        msch::element& e = scheme[i];
        auto const k = e.type().value();
        if (!rules::derived(k))
            continue;
        if (!e.held_size()) {
            fit_size(dev, e);
            continue;
        }
        // A value's and a regulator's record keeps no width: it follows the look all the same.
        if (k == K::value || k == K::control) {
            // The fit runs on a copy because it would also replace the held height.
            msch::element fitted = e;
            fit_size(dev, fitted);
            e.set_width(fitted.width());
        }
    }
}

namespace {

// Whether a document that does not keep the element's size loads it writing another.
bool unfitted(family_device const& dev, msch::element const& e)
{
    auto const k = e.type().value();
    if (!rules::derived(k) || e.held_size())
        return false;
    // A load starts from a new element's size, which shows through where fit_size sets nothing, as
    // for a font beyond the table.
    msch::element const fresh;
    msch::element loaded = e;
    loaded.set_width(fresh.width());
    loaded.set_height(fresh.height());
    fit_size(dev, loaded);
    // A value's and a regulator's record keeps no width.
    bool const width_kept = k != K::value && k != K::control;
    return loaded.height() != e.height() || (width_kept && loaded.width() != e.width());
}

} // namespace

bool holds_unfitted_size(family_device const& dev, msch const& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i)
        if (unfitted(dev, scheme[i]))
            return true;
    return false;
}

void hold_unfitted_sizes(family_device const& dev, msch& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i) {
        msch::element& e = scheme[i];
        if (!unfitted(dev, e))
            continue;
        e.set_held_size(true);
        auto const k = e.type().value();
        if (k == K::value || k == K::control) {
            msch::element fitted = e;
            fit_size(dev, fitted);
            e.set_width(fitted.width());
        }
    }
}

void fit_read_widths(family_device const& dev, msch& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i) {
        msch::element& e = scheme[i];
        auto const k = e.type().value();
        if (!rules::derived(k))
            continue;
        msch::element fitted = e;
        fit_size(dev, fitted);
        // The width goes first, so for these two kinds the comparison below rests on the height: a
        // look of 55 by 20 read with height 25 ends as 55 by 25, held.
        if (k == K::value || k == K::control)
            e.set_width(fitted.width());
        // A size the controller held apart from the look's is kept as held.
        e.set_held_size(fitted.width() != e.width() || fitted.height() != e.height());
    }
}

bool lies_on_face(family_device const& dev, msch::element const& e)
{
    return fit::on_face(dev, e);
}

void fit_elements(family_device const& dev, msch& scheme)
{
    fit::elements(dev, scheme);
}

} // namespace kit::family53
