/*
 * Presents the outputs of a device to the lamps page as plain field values and turns edited fields
 * back into outputs. Data leaves through fields_of and returns through read_output, which builds a
 * fresh output and parses the text of the trigger in use. Showing, comparing and dialog editing
 * work on copies; apply and switch_mode write to the device's own set. Parsing comes before those
 * writes, so a text that throws leaves the stored output unchanged.
 */
#include "korda77l/signal_outputs_page.hpp"
#include "korda77l/kit_names.hpp"

#include "family77/pages/signal_algo_dialog.hpp"
#include "family77/pages/signal_formula_dialog.hpp"
#include "korda77l/pages.hpp"
#include "korda77l/operands.hpp"
#include "family77/pages/trigger_texts.hpp"
#include "family77/signal_enums.hpp"
#include "korda77l/signal_outputs.hpp"
#include "model/control_enums.hpp"

#include <algorithm>
#include <string_view>

namespace korda77l {

using ::kit::family77::formula_type_definition;

namespace {

// Walks the half-open range from first to last; each entry's value becomes the row's integer key,
// the same integer that fields_of puts into the fields, so a row and a field match by value and
// not by position.
template <class Entry>
choice_rows rows_of(Entry const* first, Entry const* last)
{
    choice_rows out;
    for (auto e = first; e != last; ++e)
        out.emplace_back(int(e->value), e->record.title);
    return out;
}

// Takes a table given as a pair of pointers, begin and end, as the enum definitions return it.
template <class Range>
choice_rows rows_of(Range table)
{
    return rows_of(table.first, table.second);
}

// "Приоритет 2: ..." or "В Приоритете 2 ...": the index of the priority the text names.
int prior_in(std::wstring const& text)
{
    for (std::wstring_view const head : {std::wstring_view(L"Приоритет "), std::wstring_view(L"В Приоритете ")})
        if (text.starts_with(head) && text.size() > head.size()) {
            // The digit is one-based in the text and zero-based in the result: "Приоритет 2: ..."
            // has '2' after the head and gives 1. With three priorities '1' to '3' pass, while '0'
            // or '4' falls through to -1.
            wchar_t const c = text[head.size()];
            if (c >= L'1' && c < wchar_t(L'1' + signal_output::MAX_PRIORS))
                return c - L'1';
        }
    return -1;
}

// Holds references only, to the device, its editable side and the profile, so all three must
// outlive the model.
class model : public lamps_page_model {
public:
    model(::device& dev, outputs_page_profile const& profile) : dev_(dev), edit_(editable_of(dev)), profile_(profile) {}

    unsigned size() const override { return set_().size(); }
    unit const& item(unsigned i) const override { return set_()[i]; }
    bool is_sound(unsigned i) const override { return set_()[i].is_sound(); }
    bool any_enabled(unsigned i) const override { return set_()[i].is_enabled(); }
    unit const& set() const override { return set_(); }
    ::device const& owner() const override { return dev_; }

    choice_rows colors() const override { return rows_of(lamp_color_definition::all()); }
    choice_rows alarms() const override { return rows_of(alarm_type_definition::all()); }
    choice_rows kvits(bool sound) const override
    {
        // Without a table function in the profile the rows come from the bound enum; either way
        // the sound output and the lamps have separate lists.
        if (!profile_.kvits)
            return rows_of(sound ? kvit_type_definition::all_sound() : kvit_type_definition::all());
        kvit_tables const& t = profile_.kvits();
        auto const& rows = sound ? t.sound : t.lamps;
        return rows_of(rows.data(), rows.data() + rows.size());
    }
    choice_rows types() const override { return rows_of(formula_type_definition::all()); }

    lamp_fields show(unsigned i) const override { return fields_of(set_()[i]); }
    std::optional<lamp_fields> show_unit(unit const& u, unsigned i) const override
    {
        // A unit of another type gives no fields. The copy takes the number of item i, so the unit
        // passed in keeps its own.
        auto const* o = dynamic_cast<signal_output const*>(&u);
        if (!o)
            return std::nullopt;
        signal_output shown(*o);
        shown.set_num(set_()[i].num());
        return fields_of(shown);
    }
    std::unique_ptr<unit> read(unsigned i, lamp_fields const& f) const override
    {
        return std::make_unique<signal_output>(read_output(i, f));
    }
    // Read first: a text that does not parse leaves the stored output as it was.
    void apply(unsigned i, lamp_fields const& f) override { set_()[i] = read_output(i, f); }
    bool differs(unsigned i, lamp_fields const& f) const override
    {
        // Outputs compare delays by how long they last, and a disabled output equals any other:
        // the document keeps a delay's unit and a disabled output's priorities all the same.
        signal_output const o = read_output(i, f);
        // The second test catches what equality ignores: if a disabled output only changes colour,
        // the outputs compare equal, the fields do not, and the result is true.
        return !(o == set_()[i]) || !(fields_of(o) == fields_of(set_()[i]));
    }
    void check(bool algo, int type, std::wstring const& text) const override { texts().check(algo, type, text); }
    std::wstring switch_mode(unsigned i, unsigned p, bool to_algo, int type, std::wstring const& text) override
    {
        // Switching saves the text being left into the stored output and returns the other
        // trigger's text held there, so switching back brings the first one again. The stored
        // algorithm flag is not touched here; it changes when the fields are applied.
        signal_output& stored = set_()[i];
        if (to_algo) {
            stored.set_fml(p, parsed_formula(text, type));
            return stored.alg(p).str();
        }
        stored.set_alg(p, parsed_algo(text));
        return stored.fml(p).str();
    }
    std::wstring retype(int from, int to, std::wstring const& text) const override
    {
        return texts().retype(from, to, text);
    }
    std::optional<lamp_fields> edit(void* parent, unsigned i, unsigned p, lamp_fields const& f) const override
    {
        // The dialog works on a copy built from the fields on the page, including edits not yet
        // applied. A text that does not parse throws before a dialog opens, and a cancelled dialog
        // returns no fields. The result goes back as fields, so the stored output changes only
        // through apply.
        signal_output work = read_output(i, f);
        auto const owner = static_cast<platform::win::HWND>(parent);
        if (f[p].algo) {
            signal_algo_dialog dlg(owner, operands_of(dev_), work.alg(p), work.name(), *profile_.triggers);
            if (!dlg.edit())
                return std::nullopt;
            work.set_alg(p, dlg.algo());
        } else {
            signal_formula_dialog dlg(owner, operands_of(dev_), work.fml(p), work.name(), *profile_.triggers);
            if (!dlg.edit())
                return std::nullopt;
            work.set_fml(p, dlg.formula());
        }
        return fields_of(work);
    }
    int record_prior(unit::validator::record const& r) const override { return prior_in(r.descr()); }

private:
    // Asks the device for its set on each call instead of keeping a reference to it. Being const
    // yet returning a mutable set, it serves both the reading methods and the writing ones.
    signal_outputs& set_() const { return edit_.outs(); }

    trigger_texts<signal_formula> texts() const { return {*profile_.triggers, false}; }
    signal_algo parsed_algo(std::wstring const& text) const { return texts().algo(text); }
    signal_formula parsed_formula(std::wstring const& text, int type) const { return texts().formula(text, type); }

    // A fresh output numbered as item i; of each priority only the trigger in use is read, the
    // other one left empty. A text that does not parse throws.
    signal_output read_output(unsigned i, lamp_fields const& f) const
    {
        // Starts from a default output, so whatever the fields do not carry is not taken over from
        // the stored one.
        signal_output o;
        o.set_num(set_()[i].num());
        o.set_enabled(f.enabled);
        for (unsigned p = 0; p < signal_output::MAX_PRIORS; ++p) {
            prior_fields const& v = f[p];
            o.set_fenabled(p, v.fenabled);
            o.set_arch(p, v.arch);
            o.set_color(p, enum_of<lamp_color_definition>(unsigned(v.color)));
            o.set_alarm(p, enum_of<alarm_type_definition>(unsigned(v.alarm)));
            o.set_kvit(p, enum_of<kvit_type_definition>(unsigned(v.kvit)));
            o.set_del_on(p, delay_in(v.del_on, v.del_on_coarse));
            o.set_del_off(p, delay_in(v.del_off, v.del_off_coarse));
            o.set_algo(p, v.algo);
            // Both triggers are first set empty with the profile's layout; then the branch below
            // replaces the one in use. The unused one thus still has the module's geometry.
            o.set_alg(p, signal_algo(*profile_.triggers));
            // Beside an algorithm the record keeps the formula type shown.
            signal_formula beside(*profile_.triggers);
            // A negative type, meaning none is selected, is raised to 0 before the unsigned
            // conversion, which would otherwise make it a huge number.
            beside.set_type(enum_of<formula_type_definition>(unsigned(std::max(v.type, 0))));
            o.set_fml(p, beside);
            if (v.algo)
                o.set_alg(p, parsed_algo(v.text));
            else
                o.set_fml(p, parsed_formula(v.text, v.type));
        }
        return o;
    }

    ::device& dev_;
    signal_editable& edit_;
    outputs_page_profile const& profile_;
};

} // namespace

// The counterpart of read_output, also used by differs to compare two outputs field by field, so a
// field left out here would go unnoticed there.
lamp_fields fields_of(signal_output const& o)
{
    lamp_fields f;
    f.enabled = o.is_enabled();
    for (unsigned p = 0; p < signal_output::MAX_PRIORS; ++p) {
        prior_fields& v = f[p];
        v.fenabled = o.is_fenabled(p);
        v.color = int(o.color(p).value());
        v.arch = o.is_arch(p);
        v.alarm = int(o.alarm(p).value());
        v.kvit = int(o.kvit(p).value());
        // A delay travels as its length in seconds plus the flag of its unit; delay_in needs both
        // to rebuild it, since the length alone does not tell which unit was chosen.
        v.del_on = o.del_on(p).seconds();
        v.del_on_coarse = o.del_on(p).is_coarse();
        v.del_off = o.del_off(p).seconds();
        v.del_off_coarse = o.del_off(p).is_coarse();
        v.algo = o.is_algo(p);
        // The formula type is given even when an algorithm is in use, which lets read_output keep
        // it; the text is that of the active trigger only.
        v.type = int(o.fml(p).type().value());
        v.text = o.trigger_str(p);
    }
    return f;
}

// The model keeps a reference to the profile, so a temporary must not be passed here.
std::unique_ptr<lamps_page_model> make_outputs_model(::device& dev, outputs_page_profile const& profile)
{
    return std::make_unique<model>(dev, profile);
}

} // namespace korda77l
