#pragma once
// The fields a discrete output's panel has on the family pages: its kind, the inversion, archive
// and block-memory flags, the switch-on and switch-off delays, the signal, its stop and board
// number, and the two logic slots. Output is the family's output (type, signal, stop, delays,
// flags, butt and what logic_slots reads); FormulaTypes the table of its formula types.

#include "common/error_display.hpp"
#include "editors/delay_fields.hpp"
#include "editors/logic_slots.hpp"
#include "editors/loop_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_editor.hpp"
#include "platform/dom/element.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// The set-point words "L" and "H" of a text written for another kind of output, as the kind
// to_block writes them ("LL" and "HH" for a block output); only whole words change, so a text
// already written for the kind stays as it is.
std::wstring swap_limit_words(const std::wstring& text, bool from_block, bool to_block);

// Slot i of work edited in the family's dialog: AlgoDialog (parent, dev, algorithm, name) over its
// algorithm when is_algo, else FormulaDialog (parent, dev, formula, output) over its formula; true
// when the dialog ended with "OK", work then holding what it gave back.
template <class AlgoDialog, class FormulaDialog, class Device, class Output>
bool edit_in_dialog(platform::win::HWND parent, bool is_algo, const Device& dev, Output& work, unsigned i,
                    const std::wstring& name)
{
    if (is_algo) {
        AlgoDialog dlg(parent, dev, work.alg(i), name);
        if (!dlg.edit())
            return false;
        work.set_alg(dlg.algo(), i);
        return true;
    }
    FormulaDialog dlg(parent, dev, work.fml(i), work);
    if (!dlg.edit())
        return false;
    work.set_fml(dlg.formula(), i);
    return true;
}

template <class Output, class FormulaTypes>
class output_fields {
public:
    using kinds = typename std::decay_t<decltype(std::declval<const Output&>().type())>::definition;
    using signals = typename std::decay_t<decltype(std::declval<const Output&>().signal())>::definition;
    using stops = typename std::decay_t<decltype(std::declval<const Output&>().stop())>::definition;

    // The formula type a kind of output does not offer, by the kind.
    using removed_fn = std::function<unsigned(unsigned)>;

    // The kind field "type" of the page and the fields of its block "dout"; removed names the
    // formula type each kind does not offer, by default "г" for a signal output and "к" for the
    // others.
    explicit output_fields(const hl::element& root, removed_fn removed = {})
        : type(field(root, "type")),
          dout(field(root, "dout")),
          is_invers(field(dout, "is_invers")),
          is_arch(field(dout, "is_arch")),
          is_memblock(field(dout, "is_memblock")),
          signal_params(field(dout, "signal_params")),
          signal(field(dout, "signal")),
          stop(field(dout, "stop")),
          butt(field(dout, "butt")),
          on_val(field(dout, "on_val")),
          on_sc(field(dout, "on_sc")),
          off_delay(field(dout, "off_delay")),
          off_val(field(dout, "off_val")),
          off_sc(field(dout, "off_sc")),
          off_fml(field(dout, "off_fml")),
          slots(dout),
          removed_(std::move(removed))
    {
        set_enum_options(signals::all(), signal);
        set_enum_options(stops::all(), stop);
        for (const hl::element& e : {on_val, off_val, butt})
            attach_input_behavior(e);
    }

    // The fields whose changes the page follows: the kind, the delay units, the signal and the slots'.
    std::vector<hl::element> listened() const
    {
        std::vector<hl::element> out{type, on_sc, off_sc, signal};
        for (const hl::element& e : slots.fields())
            out.push_back(e);
        return out;
    }

    // The kind list offers "ШИМ" only where pwm is true.
    void show(const Output& o, bool pwm)
    {
        set_enum_options(kinds::all(), type);
        if (!pwm)
            if (hl::element option = type.find_first("option[value='" + std::to_string(int(kinds::pwm)) + "']"))
                option.destroy();
        show_values(o);
    }

    // The output into the fields, the kind list as it is.
    void show_values(const Output& o)
    {
        set_int(type, int(o.type().value()));
        show_delay(on_val, on_sc, o.del_on());
        show_delay(off_val, off_sc, o.del_off());
        set_checked(is_arch, o.is_arch());
        set_checked(is_memblock, o.is_memblock());
        set_checked(is_invers, o.is_invers());
        set_int(signal, int(o.signal().value()));
        set_int(stop, int(o.stop().value()));
        set_int(butt, int(o.butt()));
        slots.show(o);
    }

    // The fields into o, the kind first; a slot text that does not parse throws (with `kept`, the
    // slot takes kept's condition; a slot still showing `model`'s takes model's, logic_slots::read).
    void read(Output& o, const Output* kept = nullptr, const Output* model = nullptr) const
    {
        o.set_type(read_enum<kinds>(type));
        o.set_del_on(read_delay(on_val, on_sc));
        o.set_del_off(read_delay(off_val, off_sc));
        o.set_arch(is_checked(is_arch));
        o.set_memblock(is_checked(is_memblock));
        o.set_invers(is_checked(is_invers));
        o.set_signal(read_enum<signals>(signal));
        o.set_stop(read_enum<stops>(stop));
        o.set_butt(unsigned(std::max(0, int_value(butt, 0))));
        slots.read(o, kept, model);
    }

    unsigned kind() const { return unsigned(read_enum<kinds>(type).value()); }

    // The formula type a kind does not offer.
    unsigned removed_type(unsigned kind) const
    {
        if (removed_)
            return removed_(kind);
        return kind == kinds::signal ? FormulaTypes::e : FormulaTypes::d;
    }

    // The fields that follow the kind enabled, the delays shown as their units hold them and the
    // slots' types and texts checked.
    void update_states()
    {
        const unsigned k = kind();
        enable(is_memblock, k == kinds::block);
        enable(signal_params, k == kinds::signal);
        enable(off_fml, k == kinds::discrete);
        enable(off_delay, k != kinds::block);
        slots.enable_types();
        show_delay(on_val, on_sc, read_delay(on_val, on_sc));
        show_delay(off_val, off_sc, read_delay(off_val, off_sc));
        slots.show_types(removed_type(k));
        slots.check_all();
    }

    // A change of the kind, a delay unit or the signal: the slots written in a type the kind does
    // not offer turn to the first type. False for any other event.
    bool on_kind_change(const hl::element& he, unsigned cmd)
    {
        if (cmd != hl::SELECT_SELECTION_CHANGED || !(he == type || he == on_sc || he == off_sc || he == signal))
            return false;
        slots.leave_type(removed_type(kind()));
        return true;
    }

    // The kind changed from `shown` to the one the list shows: the slots' algorithms, read for m
    // in the kind they are printed for, keep their blocks by number in the new kind's count.
    void keep_blocks(const Output& m, unsigned shown)
    {
        Output from = m, to = m;
        from.set_type(enum_of<kinds>(shown));
        to.set_type(read_enum<kinds>(type));
        slots.keep_blocks(from, to);
    }

    // Slot i of the output read from the page (read()) edited in the family's dialog, its parent
    // the slot's text. On "OK" the page shows the edited output (show) with its texts still in the
    // words of the kind they were written for, the unit editor left on the model's output; the
    // model itself changes when the page is applied. An error is shown over the panel.
    template <class AlgoDialog, class FormulaDialog, class Device, class Read, class Show>
    void edit_slot(unsigned i, const Device& dev, const Output& model, unsigned& words, unit_editor& unit, Read read,
                   Show show) const
    {
        try {
            Output work = read();
            if (!edit_in_dialog<AlgoDialog, FormulaDialog>(platform::win::window_of(slots[i].formula),
                                                           is_checked(slots[i].is_algo), dev, work, i, model.name()))
                return;
            const unsigned kept = words;
            show(work);
            words = kept;
            unit.set_unit(&model);
        } catch (const std::exception& e) {
            show_error(platform::win::window_of(dout), e);
        }
    }

    hl::element type, dout, is_invers, is_arch, is_memblock, signal_params, signal, stop, butt, on_val, on_sc,
        off_delay, off_val, off_sc, off_fml;
    logic_slots<Output, FormulaTypes> slots;

private:
    static hl::element field(const hl::element& block, const std::string& name)
    {
        return block.find_first("[name='" + name + "']");
    }

    removed_fn removed_;
};

} // namespace kit
