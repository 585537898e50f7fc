/*
 * Sizes and places the elements of a mimic scheme for its controller. One routine, fit_size, gives
 * an element the box its kind, font and look call for, and the loops over a scheme are built on
 * it. Some kinds take their size wholly from the look, and for these the held flag marks a size
 * that refitting must leave alone. Placement is separate: it limits left and top so that the box
 * stays on the face, and it uses the element's current size.
 */
#include "model/mimic_geometry.hpp"

#include "model/channel.hpp"
#include "model/control_device.hpp"
#include "model/element_fit.hpp"
#include "model/mimic.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kit {

namespace {

using K = msch_element_definition;
using size = msch_element::size;

size const control_boxes[] = {{51, 16}, {65, 20}, {93, 24}, {121, 32}, {153, 44}};
unsigned const button_unit[] = {8, 12, 16};
unsigned const button_min[] = {16, 24, 32};

// For a font beyond the table, ok turns false and the first box is returned only to have something
// to refer to; test ok before using it.
size const& stage_box(unsigned font, bool& ok)
{
    static size const boxes[] = {{104, 46}, {136, 62}, {200, 78}};
    ok = font < std::size(boxes);
    return boxes[ok ? font : 0];
}

unsigned at_least(unsigned v, unsigned min)
{
    return std::max(v, min);
}
unsigned limited(unsigned v, unsigned lo, unsigned hi)
{
    return std::clamp(v, lo, hi);
}

// Changes only width and height. The held flag is neither read nor cleared here, so callers decide
// whether a held size may be overwritten. A kind without a case, or a font beyond its table,
// leaves the size as it was.
void fit_size(control_device const& dev, msch_element& e)
{
    unsigned const font = e.font();
    int const chan = int(e.chan());
    switch (e.type().value()) {
    case K::value:
        if (e.is_analog(dev) || dev.profile().is_reg(chan)) {
            size const s = e.firm_size(dev);
            e.set_width(s.width + 6);
            e.set_height(s.height + 6);
        } else {
            e.set_height(30);
            bool const out = channel(chan).is_out() || dev.is_ext_out(chan);
            e.set_width(out ? 74 : 102);
        }
        break;
    case K::icon: {
        size const s = e.firm_size(dev);
        e.set_width(s.width);
        e.set_height(s.height);
        break;
    }
    case K::banner: {
        // Starts from the present size, so a banner grows to fit its texts but never shrinks. An
        // entry with a font that has no cell is skipped, and the others still count.
        unsigned w = e.width(), h = e.height();
        for (msch_banner_item const& b : e.bitems()) {
            size s1, s2;
            if (!msch_text_size(b.font, unsigned(b.text1.size()), s1)
                || !msch_text_size(b.font, unsigned(b.text2.size()), s2))
                continue;
            w = at_least(w, std::max(s1.width, s2.width));
            // Both texts share the entry's font, so one height serves for the two lines and the
            // space around them: a 16-pixel cell asks for 40.
            h = at_least(h, unsigned(double(s1.height) * 2.5));
        }
        e.set_width(w);
        e.set_height(h);
        break;
    }
    case K::gauge:
        e.set_width(limited(e.width(), 40, MSCH_PLAN_WIDTH));
        // The width must be limited first, as the height is derived from it.
        e.set_height(e.width() + dev.gauge_extra_height());
        break;
    case K::trend:
        e.set_width(limited(e.width(), 220, MSCH_PLAN_WIDTH));
        e.set_height(limited(e.height(), 120, MSCH_PLAN_HEIGHT));
        break;
    case K::control:
        if (font < std::size(control_boxes)) {
            e.set_width(control_boxes[font].width);
            e.set_height(control_boxes[font].height);
        }
        break;
    case K::status:
        e.set_width(136);
        e.set_height(e.size_mode().value() == msch_status_size_mode::large ? 70 : 50);
        break;
    case K::complex_bar:
        if (e.dir_ex().value() == msch_compl_dir_definition::horizontal) {
            e.set_width(272);
            e.set_height(64);
        } else {
            e.set_width(136);
            e.set_height(226);
        }
        break;
    case K::button: {
        // The box has to hold either state's text, so the one with more characters is measured; on
        // a tie it is the normal text.
        std::wstring const& t = e.push_text().size() > e.text().size() ? e.push_text() : e.text();
        size ts;
        if (font >= std::size(button_unit) || !msch_text_size(font, unsigned(t.size()), ts))
            break;
        unsigned w = e.width(), h = e.height();
        auto const look = e.button_type().value();
        if (look == msch_button_type_definition::button) {
            w = at_least(w, ts.width + 6);
            h = at_least(h, ts.height + 6);
        } else {
            unsigned const k = look == msch_button_type_definition::checkbox ? 2 : 3;
            // The mark takes 2 units for a checkbox and 3 for the other looks, before the text:
            // with font 1 a checkbox needs 2 x 12 + 6 = 30 pixels plus the text width.
            w = at_least(w, k * button_unit[font] + 6 + ts.width);
            h = at_least(h, ts.height + 10);
        }
        // Limiting comes after growing, so a text wider than the plan still gives a button no
        // wider than the plan.
        e.set_width(limited(w, button_min[font], MSCH_PLAN_WIDTH));
        e.set_height(limited(h, button_min[font], MSCH_PLAN_HEIGHT));
        break;
    }
    case K::chan_param: {
        auto const p = e.chan_param().value();
        unsigned const n = p == msch_chan_param_type_definition::name ? 16
                           : p == msch_chan_param_type_definition::eu ? 6
                                                                      : 17;
        size ts;
        if (msch_text_size(font, n, ts)) {
            e.set_width(at_least(e.width(), ts.width));
            e.set_height(at_least(e.height(), ts.height));
        }
        break;
    }
    case K::cyclestage:
    case K::command: {
        bool ok;
        size const& s = stage_box(font, ok);
        if (ok) {
            e.set_width(s.width);
            e.set_height(s.height);
        }
        break;
    }
    default: break;
    }
}

} // namespace

int place_on_face(int pos, unsigned extent, int face)
{
    // The extent as the int it stands for (a box turned over by a drag is negative); the room in a
    // wider type, as a size from a file may pass the face by more than an int holds.
    long long const room = (long long)face - (long long)int(extent);
    long long const p = pos;
    // A box smaller than the face stays within it; a larger one may shift only as far as it still
    // covers the face. With a face of 300, extent 100 turns position 250 into 200, while extent
    // 400 turns -150 into -100 and 10 into 0. Both ranges include 0, so the result lies between 0
    // and pos and the cast loses nothing.
    return int(room > 0 ? std::clamp(p, 0LL, room) : std::clamp(p, room, 0LL));
}

namespace {

// The element's place limited to the face.
std::pair<int, int> placed(msch_element const& e)
{
    // A valve pointing left or right occupies its box on its side, so width and height change
    // roles for placement; the stored values stay as they are.
    bool const lying =
        e.type().value() == K::icon && e.icon().value() == msch_icon_definition::valve
        && (e.dir().value() == msch_dir_definition::right || e.dir().value() == msch_dir_definition::left);
    unsigned const across = lying ? e.height() : e.width();
    unsigned const down = lying ? e.width() : e.height();
    return {place_on_face(e.left(), across, MSCH_PLAN_WIDTH), place_on_face(e.top(), down, MSCH_PLAN_HEIGHT)};
}

// The policy that element_fit works with. Its size step drops the held flag before fitting, so a
// fit through it gives up a size kept from a controller.
struct rules {
    static void size(control_device const& dev, msch_element& e)
    {
        e.set_held_size(false);
        fit_size(dev, e);
    }
    static std::pair<int, int> place(control_device const&, msch_element const& e) { return placed(e); }
    // Kinds whose fitted size does not start from the present one. Banner, gauge, trend, button
    // and chan_param grow or limit the size they have, so theirs cannot be recomputed from the
    // look and is left out.
    static bool derived(K::value_type kind)
    {
        switch (kind) {
        case K::value:
        case K::icon:
        case K::control:
        case K::status:
        case K::complex_bar:
        case K::cyclestage:
        case K::command: return true;
        default: return false;
        }
    }
};
using fit = element_fit<rules>;

} // namespace

void fit_element(control_device const& dev, msch_element& e)
{
    fit::element(dev, e);
}

void fit_derived_sizes(control_device const& dev, msch& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i) {
        msch_element& e = scheme[i];
        auto const k = e.type().value();
        if (!rules::derived(k))
            continue;
        if (!e.held_size()) {
            fit_size(dev, e);
            continue;
        }
        // A value's and a regulator's record keeps no width: it follows the look all the same.
        if (k == K::value || k == K::control) {
            // Fitting a copy gives the width alone; the held height of the element survives.
            msch_element fitted = e;
            fit_size(dev, fitted);
            e.set_width(fitted.width());
        }
    }
}

namespace {

// Whether a document that does not keep the element's size loads it writing another.
bool unfitted(control_device const& dev, msch_element const& e)
{
    auto const k = e.type().value();
    if (!rules::derived(k) || e.held_size())
        return false;
    // Starting from a new element's size matters where fit_size changes nothing: a command with
    // font 3, beyond its table, stays at 30 x 20 here, so a stored 104 x 46 is reported.
    msch_element loaded = e;
    loaded.set_width(msch_element().width());
    loaded.set_height(msch_element().height());
    fit_size(dev, loaded);
    // A value's and a regulator's record keeps no width.
    bool const width_kept = k != K::value && k != K::control;
    return loaded.height() != e.height() || (width_kept && loaded.width() != e.width());
}

} // namespace

bool holds_unfitted_size(control_device const& dev, msch const& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i)
        if (unfitted(dev, scheme[i]))
            return true;
    return false;
}

// Marks the elements that holds_unfitted_size reports; a held element no longer counts, so that
// check gives false afterwards.
void hold_unfitted_sizes(control_device const& dev, msch& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i) {
        msch_element& e = scheme[i];
        if (!unfitted(dev, e))
            continue;
        e.set_held_size(true);
        auto const k = e.type().value();
        if (k == K::value || k == K::control) {
            msch_element fitted = e;
            fit_size(dev, fitted);
            e.set_width(fitted.width());
        }
    }
}

// Sets the held flag of each derived kind anew, clearing one that no longer applies.
void fit_read_widths(control_device const& dev, msch& scheme)
{
    for (unsigned i = 0; i < scheme.size(); ++i) {
        msch_element& e = scheme[i];
        auto const k = e.type().value();
        if (!rules::derived(k))
            continue;
        msch_element fitted = e;
        fit_size(dev, fitted);
        if (k == K::value || k == K::control)
            e.set_width(fitted.width());
        // As a document without the size loads it: a new element's size, fitted to the look where
        // the kind has a rule for it.
        msch_element loaded = e;
        loaded.set_width(msch_element().width());
        loaded.set_height(msch_element().height());
        fit_size(dev, loaded);
        // Both comparisons are needed. With a font beyond the table the fitted copy equals the
        // element, and only the copy started from the default size shows that the size would be
        // lost.
        e.set_held_size(fitted.width() != e.width() || fitted.height() != e.height() || loaded.width() != e.width()
                        || loaded.height() != e.height());
    }
}

// True when limiting the place would not move the element; a box larger than the face can pass
// too.
bool lies_on_face(msch_element const& e)
{
    return placed(e) == std::pair<int, int>(e.left(), e.top());
}

void fit_elements(control_device const& dev, msch& scheme)
{
    fit::elements(dev, scheme);
}

} // namespace kit
