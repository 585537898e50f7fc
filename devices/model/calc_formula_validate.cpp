// Validation of a calculated channel's formula against the device it runs in.
#include "model/calc_formula.hpp"

#include <charconv>

#include <boost/format.hpp>

#include "common/device.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/checks.hpp"
#include "model/control_device.hpp"
#include "model/input.hpp"
#include "model/model_device.hpp"
#include "model/regulators.hpp"

namespace kit {

namespace {

using record = unit::validator::record;

constexpr int FORMULA_CAUSE = 11;

bool to_float(const std::wstring& run, float& value)
{
    // Narrowing loses nothing, given that a run holds only digits and points.
    std::string narrow(run.begin(), run.end()); // digits and points only
    const char* last = narrow.data() + narrow.size();
    auto [end, error] = std::from_chars(narrow.data(), last, value);
    // The whole run must be consumed: "1.2.3" stops after "1.2" and fails, as does a value beyond
    // the range of float.
    return error == std::errc() && end == last;
}

// An empty formula is allowed for the calculated channel that the second regulator takes as its
// direct-conversion channel while the first regulator works by the indirect scheme.
bool may_be_empty(const device& dev, const calc_input& owner)
{
    const regulator* first = nullptr;
    const regulator* second = nullptr;
    // Either device kind may hold the regulators. For another device, or when a regulator of the
    // model is of a different type, a pointer stays null and the answer is false.
    if (const auto* control = dynamic_cast<const control_device*>(&dev)) {
        first = &control->regs()[0];
        second = &control->regs()[1];
    } else if (const auto* model = dynamic_cast<const model_device*>(&dev)) {
        first = dynamic_cast<const regulator*>(model->reg(0));
        second = dynamic_cast<const regulator*>(model->reg(1));
    }
    // The owner's index goes through as_calc so that both sides are compared in channel numbering.
    return first && second && first->schema().value() == schema_type_definition::indirect
           && static_cast<int>(second->ratio_dir_chan()) == channel::as_calc(static_cast<int>(owner.num())).number();
}

} // namespace

void calc_formula::validate(const calc_input& owner, unit::validator& v) const
{
    const model_device& dev = model_of(v.dev());
    unsigned memory = 0;
    std::wstring message;
    const formula_status st = status(dev.mod().ver(), memory, message);
    // Takes the device from the validator, not dev, because the exemption distinguishes the kinds
    // of device.
    if (st.value() == formula_status_definition::empty && may_be_empty(v.dev(), owner))
        return;
    // A formula that is invalid, too long or empty without the exemption gets this one record; the
    // scans below expect a text that reads.
    if (!v.check(st.value() == formula_status_definition::ok, st.title(), &owner, FORMULA_CAUSE, record::error))
        return;

    for (const auto& run : formula_numbers(text_, module_calc_language())) {
        float value = 0;
        // The digit check runs only for a run that converted, since otherwise value holds no
        // constant.
        if (v.check(to_float(run, value), boost::wformat(L"Некорректное значение константы %s") % run, &owner,
                    FORMULA_CAUSE, record::error))
            check_digits(real(value), owner, v, L"Значение константы", FORMULA_CAUSE, record::warning);
    }

    for (const auto& ref : formula_channel_refs(text_, module_calc_language())) {
        // An extra condition for I1 where the profile has no I01 output: the first input must not
        // be an analog output. An absent input passes here and is left to the general check below.
        if (ref.letter == L'I' && ref.number == 1 && !dev.profile().i01_output) {
            const input* first = channel(0).inp(dev);
            v.check(!(first && first->is_aout()), L"Канал Вход I01 не существует", &owner, FORMULA_CAUSE,
                    record::error);
        }
        channel(ref.channel).check(owner, v, FORMULA_CAUSE, L"Формула: ", record::warning, 0);
    }

    for (const auto& ref : formula_table_refs(text_)) {
        // Clamped before the cast, or a saturated number would turn negative. Numbers count from 1
        // and as_calc from 0: P5 gives as_calc(4), P0 gives as_calc(-1).
        const channel c = channel::as_calc(static_cast<int>(std::min<std::uint32_t>(ref.number, 0x7FFFFFFF)) - 1);
        c.check(owner, v, 0, L"", record::warning, 0);
        // The channel check above has already run for such a number; there is no calculated
        // channel whose kind could be examined.
        if (ref.number < 1 || ref.number > calc_inputs::MAX_CALC)
            continue;
        const calc_input* target = c.calc(dev);
        if (!target)
            continue;
        // The same fact is required or forbidden depending on the place: in "tbl(P2; P3)" channel
        // 2 must be a table and channel 3 must not.
        const bool table = target->type().value() == calc_type_definition::tbl;
        if (ref.table)
            v.check(table, boost::wformat(L"%s должен быть табличным") % target->name(), &owner, 0, record::error);
        else
            v.check(!table, boost::wformat(L"%s должен быть не табличным") % target->name(), &owner, 0, record::error);
    }
}

} // namespace kit
