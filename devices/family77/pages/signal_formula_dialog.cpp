/*
 * Shows the terms of a formula as dialog items and rebuilds the formula from the items the dialog
 * returns. The item code is the link between the two: add_items composes it from input count,
 * formula entry and set point, and do_take splits it the same way, so the two must change
 * together. External channels either share the network entries or follow them, which apart()
 * decides for both directions. Terms of channels no longer in use are still listed, so that
 * accepting the dialog does not lose them.
 */
#include "family77/pages/signal_formula_dialog.hpp"

#include "family77/signal_enums.hpp"

namespace kit::family77 {

namespace {

// per_channel is the number of codes reserved for each formula entry, also for a channel that is a
// single term.
constexpr unsigned per_channel = 4, whole_mark = limit_definition::dsc;

} // namespace

// The geometry is kept by reference and must outlive the dialog. Only the formula_core part of the
// formula is copied; result() puts it back into a full type.
signal_formula_dialog::signal_formula_dialog(platform::win::HWND parent, trigger_operands operands,
                                             const formula_core& formula, const std::wstring& title,
                                             const trigger_geometry& g)
    : formula_dialog(parent, title), ops_(std::move(operands)), g_(g), formula_(formula)
{}

void signal_formula_dialog::do_init(hl::element root)
{
    formula_dialog::do_init(root);
    if (hl::element box = root.find_first("#active_only"))
        box.set_text(L"Только активные");
}

std::vector<std::wstring> signal_formula_dialog::do_brackets() const
{
    if (g_.brackets > 1)
        return {L"Скобка 1", L"Скобка 2"};
    return {L"Формула"};
}

// The order matters: do_group takes index 0 for the inputs and index k for ops_.groups[k - 1].
std::vector<std::wstring> signal_formula_dialog::do_groups() const
{
    std::vector<std::wstring> out{L"Входные каналы"};
    for (const trigger_chan_group& g : ops_.groups)
        out.push_back(g.formula_caption);
    return out;
}

bool signal_formula_dialog::apart(const trigger_chan_group& g) const
{
    return g.kind == algo_arg_definition::ext && !g_.shared_ext;
}

trigger_chan signal_formula_dialog::chan_of(const trigger_chan_group& g, unsigned n, const formula_core::chan& c) const
{
    // Beyond the channels in use: the term as the formula holds it.
    if (n >= g.chans.size())
        return {g.name_of ? g.name_of(n) : std::wstring(), false, c.first != whole_mark};
    // A term held of the other kind (set points of a channel without them, or a channel with
    // them as a whole) is shown and kept as it is held.
    trigger_chan out = g.chans[n];
    // A mask of 0, or one mixing the whole mark with set points, leaves the channel's own kind in
    // force.
    if (c.first == whole_mark)
        out.set_points = false;
    else if (c.first != 0 && !(c.first & whole_mark))
        out.set_points = true;
    return out;
}

void signal_formula_dialog::add_items(std::vector<formula_item>& list, const trigger_chan_group& g, unsigned n,
                                      const trigger_chan& c, unsigned use, unsigned neg) const
{
    if (!g.in_formula)
        return;
    // With 24 inputs, entry 3 starts at 24 + 4 * 3 = 36, and its third set point gets 38.
    const int code = int(g_.inputs + per_channel * slot_of(g, n));
    if (!c.set_points) {
        if (use & whole_mark)
            list.push_back({c.name, code, c.enabled, false, neg != 0});
        return;
    }
    const auto [b, e] = limit_definition::analog();
    for (auto p = b; p != e; ++p)
        if (use & unsigned(p->value))
            list.push_back(
                {c.name + p->record.tag, code + int(p - b), c.enabled, false, (neg & unsigned(p->value)) != 0});
}

std::vector<formula_item> signal_formula_dialog::do_group(unsigned group) const
{
    std::vector<formula_item> out;
    if (group == 0) {
        for (unsigned i = 0; i < ops_.inputs.size(); ++i)
            out.push_back({ops_.inputs[i].name, int(i), ops_.inputs[i].enabled, false, false});
    } else if (group <= ops_.groups.size()) {
        const trigger_chan_group& g = ops_.groups[group - 1];
        // All marks are requested; add_items narrows them to one whole term or one term per set
        // point, depending on the channel. A group kept out of formulas yields an empty list.
        for (unsigned n = 0; n < g.chans.size(); ++n)
            add_items(out, g, n, g.chans[n], whole_mark | 0x0F, 0);
    }
    return out;
}

std::vector<formula_item> signal_formula_dialog::do_bracket(unsigned bracket) const
{
    std::vector<formula_item> out;
    if (bracket >= g_.brackets)
        return out;
    for (unsigned i = 0; i < g_.inputs && i < ops_.inputs.size(); ++i)
        if (const auto c = formula_.inp(bracket, i); c.first != 0)
            out.push_back({ops_.inputs[i].name, int(i), ops_.inputs[i].enabled, false, c.second != 0});
    // Runs over the entries of the geometry rather than the channels in use, so a term held for a
    // channel beyond them still appears, named by chan_of.
    for (const trigger_chan_group& g : ops_.groups)
        for (unsigned n = 0; n < (apart(g) ? g_.exts : g_.nets); ++n)
            if (const auto c = apart(g) ? formula_.ext(bracket, n) : formula_.net(bracket, n); c.first != 0)
                add_items(out, g, n, chan_of(g, n, c), c.first, c.second);
    return out;
}

void signal_formula_dialog::do_take(const std::vector<formula_terms>& brackets)
{
    // The result is built in a cleared copy, because formula_ must keep the old terms until the
    // loop has finished asking what kind each one was.
    formula_core f = formula_;
    f.clear();
    const auto [b, e] = limit_definition::analog();
    for (unsigned br = 0; br < g_.brackets && br < brackets.size(); ++br)
        for (const auto& [v, inverted] : brackets[br]) {
            if (v < 0)
                continue;
            // A geometry without negation drops the inversion, whatever the dialog returns.
            const std::uint8_t negated = inverted && g_.negation ? 1 : 0;
            if (unsigned(v) < g_.inputs) {
                f.set_inp(br, unsigned(v), true, negated);
                continue;
            }
            // With 24 inputs, code 38 gives (38 - 24) / 4 = entry 3 and remainder 2, the third set
            // point.
            const unsigned slot = (unsigned(v) - g_.inputs) / per_channel, j = (unsigned(v) - g_.inputs) % per_channel;
            // The group whose channels own the entry.
            const trigger_chan_group* group = nullptr;
            unsigned n = slot;
            // Entries from g_.nets on belong to a group with entries of its own, the lower ones to
            // a group without. With 128 network entries, entry 130 is external channel 2. If no
            // group fits, the term is skipped.
            for (const trigger_chan_group& g : ops_.groups)
                if (apart(g) == (slot >= g_.nets)) {
                    group = &g;
                    n = apart(g) ? slot - g_.nets : slot;
                    break;
                }
            if (!group || n >= (apart(*group) ? g_.exts : g_.nets))
                continue;
            // c holds what this pass has gathered so far, was what the formula held before. The
            // first collects the bits of several terms of one channel; the second settles whether
            // the channel counts as a whole or by set points.
            const formula_core::chan c = apart(*group) ? f.ext(br, n) : f.net(br, n);
            const formula_core::chan was = apart(*group) ? formula_.ext(br, n) : formula_.net(br, n);
            // A whole term's inversion is its own mark, as the formula text gives it.
            std::uint8_t use = whole_mark, neg = negated ? whole_mark : 0;
            if (chan_of(*group, n, was).set_points && j < unsigned(e - b)) {
                const auto bit = std::uint8_t(b[j].value);
                // Adds one set point to those already taken: 1 followed by 4 leaves 5. Inversion
                // is gathered bit by bit too, so one inverted set point does not invert its
                // neighbours.
                use = std::uint8_t(c.first | bit);
                neg = std::uint8_t(negated ? c.second | bit : c.second);
            }
            if (apart(*group))
                f.set_ext(br, n, use, neg);
            else
                f.set_net(br, n, use, neg);
        }
    formula_ = f;
}

} // namespace kit::family77
