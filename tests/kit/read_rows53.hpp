#pragma once
// What a read of a КОРДА-53 controller says of bytes the document does not keep as the controller
// holds them: groups past their count, spare bits of timers and stage maps, the sizes a scheme
// element's kind packs for itself. Each byte the next write gives otherwise is named by its unit and
// item, with both values; a controller this program wrote reads with no note.
#include "kit/read_rows.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/discrete_input.hpp"
#include "family53/input_modules.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_list.hpp"
#include "family53/output_modules.hpp"
#include "family53/profile.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "sim/device_fakes.hpp"

#include <optional>
#include <vector>

namespace read_rows53 {

using read_rows::bytes;
using read_rows::expect_named;
using read_rows::moved_at;

// The first discrete input with no acknowledgement button, if the configuration has one.
template <class Device>
::kit::family53::discrete_input* unbuttoned(Device& d)
{
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i)
            if (auto* in = dynamic_cast<::kit::family53::discrete_input*>(&d.inps()[m][i]); in && in->butt() == 0)
                return in;
    return nullptr;
}

// Bar groups past the count and a count past the list; spare bits of a timer and of a stage's map;
// a regulator element's width, which its kind packs as 6 (a value element's width of no digit on a
// layout without regulators, written as one), and an element's kind past its table; a discrete
// input's button number with no button, which every write gives as 7. A layout keeps no stages,
// timers or schemes where it has none.
template <class Device>
void unkept_bytes_are_named(Device d)
{
    using namespace ::kit::family53;
    auto& bars = d.ifaces().bar_screens;
    bars.resize(3);
    bars[2][0] = 1;
    bars[2].set_pos(L"Насосы");
    unsigned const bar_count = moved_at(d, [](Device& m) { m.ifaces().bar_screens.resize(4); });
    d.cycle().set_enabled(true);
    auto const map = read_rows::moved(d, [](Device& m) { m.cycle()[1].maps()[0].set_chan(1); });
    auto const timer = read_rows::moved(d, [](Device& m) { m.timers()[0].set_front(!m.timers()[0].front()); });
    bool const regulators = module_profile().has_regulators();
    std::optional<unsigned> element;
    if (d.is_msch_supported()) {
        d.mschs().resize(1);
        msch::element e;
        e.set_type(regulators ? msch_element_definition::control : msch_element_definition::value);
        e.set_left(40);
        unsigned const at = d.mschs()[0].size();
        d.mschs()[0].push_back(e);
        element = moved_at(d, [at](Device& m) { m.mschs()[0][at].set_left(41); }) - 4;
    }

    std::vector<read_rows::plant> rows{
        {"bar groups: count 2, group 3 still set", [=](bytes& m) { m[bar_count] = 2; }, {L"Группа барграфов 3: байт "}},
        {"bar groups: count FF",
         [=](bytes& m) { m[bar_count] = 0xFF; },
         {L": байт 0 — в контроллере FF, при записи будет 10"}},
    };
    if (map)
        rows.push_back({"stage 1, map 1: byte 2 bits 0 and 4-7",
                        [at = *map](bytes& m) { m[at + 2] |= 0xF1; },
                        {L"Стадия 1: байт 54 — в контроллере F"}});
    if (element && regulators)
        rows.push_back({"regulator element: width 7",
                        [at = *element](bytes& m) { m[at + 8] = 7; },
                        {L"Мнемосхема 1, ", L": байт 8 — в контроллере 07, при записи будет 06"}});
    else if (element)
        rows.push_back({"value element: width of no digit",
                        [at = *element](bytes& m) { m[at + 8] = 0; },
                        {L"Мнемосхема 1, ", L": байт 8 — в контроллере 00, при записи будет 01"}});
    // A kind past the layout's table reads as none, which no slot of the controller keeps.
    if (element) {
        auto const [first, last] = msch_element_definition::all();
        unsigned const past = unsigned(last - first);
        rows.push_back(
            {"element kind past the table",
             [at = *element, past](bytes& m) { m[at + 2] = (unsigned char)past; },
             {L"«Тип элемента» задано числом " + std::to_wstring(past) + L", считано как «нет»; при записи будет 0"}});
    }
    // Bit 2 clear: no button, bits 3-5 written 7 whatever was held. A button also sets the input's
    // alarm, in an earlier byte: the button's byte is the last that parts.
    if (Device buttoned = d; auto* in = unbuttoned(buttoned)) {
        in->set_butt(1);
        auto const parts = held_image::parting(held_image::written(d).mem, held_image::written(buttoned).mem);
        EXPECT_FALSE(parts.empty()) << "a button written alike";
        if (!parts.empty())
            rows.push_back({"discrete input, no button: number bits 3-5 held 0",
                            [at = unsigned(parts.back())](bytes& m) { m[at] &= 0xC7; },
                            {L": байт 18 — в контроллере ", L", при записи будет "}});
    }
    if (timer)
        rows.push_back({"timer 1: byte 0 bit 5",
                        [at = *timer](bytes& m) { m[at] |= 0x20; },
                        {L"Таймер 1: байт 0 — в контроллере "}});
    expect_named(d, rows);
}

// The places of a calculated channel and of a loop that move with the channel's kind or the
// record's length, each held otherwise than the next write gives it: a formula's length past the
// record's room, a task's start and stop channel past twelve bits (where the record keeps them in
// words of their own), a loop's valve and, in the long record, its valve control past their tables
// (read as the first row). Each is named by its field with both numbers.
template <class Device>
void kind_places_are_named(Device d)
{
    using namespace ::kit::family53;
    auto const& prof = module_profile();
    unsigned const size = prof.calc_record;
    auto first_formula = [](Device const& m) {
        for (unsigned i = 0; i < m.calcs().count(); ++i)
            if (m.calcs()[i].type() == calc_type_definition::fml && !m.calcs()[i].formula().text().empty())
                return i;
        return m.calcs().count();
    };
    unsigned f = first_formula(d);
    if (f == d.calcs().count()) {
        f = 0;
        d.calcs()[f].set_enabled(true);
        d.calcs()[f].set_type(calc_type_definition::fml);
        d.calcs()[f].set_formula(calc_formula(L"1+2"));
    }
    // Every calculated channel's record is written: the first lies the formula's records before it.
    unsigned const calcs =
        moved_at(d, [f](Device& m) { m.calcs()[f].set_type(calc_type_definition::tbl); }) - 42 - f * size;
    // A count past the codes reads as many as the record has room for.
    unsigned const room = (prof.calc_time_codes ? calc_input::STEP_MASK_AT : size) - calc_input::FORMULA_START;
    std::vector<read_rows::plant> rows{
        {"formula: length past its codes",
         [at = calcs + f * size](bytes& m) { m[at + 43] = 0xFF; },
         {d.calcs()[f].name(), L"«Длина формулы» задано числом 255; при записи будет " + std::to_wstring(room)}},
    };
    if (!prof.calc_time_codes && !prof.calc_two_types) {
        unsigned const t = f == 0 ? 1 : 0;
        calc_task task = d.calcs()[t].task();
        task.set_start(5);
        task.set_stop(6);
        d.calcs()[t].set_task(task);
        d.calcs()[t].set_type(calc_type_definition::task);
        std::wstring const name = d.calcs()[t].name();
        rows.push_back({"task: start past twelve bits",
                        [at = calcs + t * size](bytes& m) { m[at + 44] |= 0x10; },
                        {name, L"«Старт» задано числом 4101; при записи будет 5"}});
        rows.push_back({"task: stop past twelve bits",
                        [at = calcs + t * size](bytes& m) { m[at + 46] |= 0x20; },
                        {name, L"«Стоп» задано числом 8198; при записи будет 6"}});
    }
    if (prof.has_regulators()) {
        unsigned const loop = moved_at(d, [](Device& m) { m.regs()[0].set_enabled(!m.regs()[0].is_enabled()); });
        std::wstring const name = d.regs()[0].name();
        rows.push_back({"loop: valve past its table",
                        [loop](bytes& m) { m[loop] |= 0x60; },
                        {name, L"«Клапан» задано числом 3; при записи будет "
                                   + std::to_wstring(::kit::checked(tagged_enum<regulator_valve_definition>()))}});
        if (d.ver().is_from(prof.mid_gate))
            rows.push_back({"loop: valve control past its table",
                            [loop](bytes& m) { m[loop + 76] |= 0x60; },
                            {name, L"«Управление клапаном» задано числом 3; при записи будет 0"}});
    }
    expect_named(d, rows);
}

// An output's type code that names no type of the layout (all ones of the type bits, as a type the
// layout lacks is written) reads as a signalling output, and the read names the byte; the document
// read writes alike after a save and reopen.
template <class Device>
void an_output_type_code_no_type_has_reads_as_signalling(Device d)
{
    using namespace ::kit::family53;
    auto& out = d.outs()[0][0];
    out.set_posit(L"А");
    unsigned const record = moved_at(d, [](Device& m) { m.outs()[0][0].set_posit(L"Б"); });
    unsigned const type_bits = module_profile().out_type_bits;
    held_image::image held = held_image::written(d);
    held.mem[record + 9] |= (unsigned char)((1u << type_bits) - 1);
    std::vector<std::wstring> notes;
    auto const read = held_image::read_from<Device>(held, &notes);
    EXPECT_EQ(read->outs()[0][0].type().value(), out_type_definition::signal);
    EXPECT_THAT(notes, testing::Contains(testing::AllOf(testing::HasSubstr(read->outs()[0][0].name()),
                                                        testing::HasSubstr(L"в контроллере"))))
        << read_rows::shown(notes);
    EXPECT_EQ(held_image::parted(held_image::written(*read), held_image::written(*sim::reopened(*read))), "");
}

} // namespace read_rows53
