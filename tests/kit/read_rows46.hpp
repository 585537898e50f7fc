#pragma once
// What a read of a КОРДА-46 family controller says of the codes its tables or counts do not hold:
// the read keeps its own reading (the first row, a clamp), and its notes name each byte the next
// write gives otherwise, by the field where one places it.
#include "kit/field_edits_model.hpp"
#include "kit/walk/held_image.hpp"

#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/trend_groups.hpp"

#include "platform/sys/utf8.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace read_rows46 {

using held_image::bytes;

// What a read of the controller `d` wrote says, once `plant` changed its memory.
template <class Device, class Plant>
std::vector<std::wstring> notes_after(Device const& d, Plant plant)
{
    held_image::image held = held_image::written(d);
    plant(held.mem);
    std::vector<std::wstring> notes;
    held_image::read_from<Device>(held, &notes);
    return notes;
}

inline std::string shown(std::vector<std::wstring> const& notes)
{
    std::string out;
    for (auto const& n : notes)
        out += platform::sys::wide_to_utf8(n) + "\n";
    return out;
}

// The configuration with its first input that can measure current made a current input carrying a
// contact, and where that input's record begins in the controller.
template <class Device>
std::pair<Device, unsigned> with_carried_contact(Device d)
{
    unsigned board = 0, place = 0;
    bool found = false;
    for (unsigned b = 0; b < d.inps().size() && !found; ++b)
        for (unsigned i = 0; i < d.inps()[b].size() && !found; ++i) {
            auto* a = dynamic_cast<kit::analog_input*>(d.inps()[b][i]);
            if (!a || a->is_aout())
                continue;
            try {
                field_edits::carry_contact(*a);
            } catch (std::exception const&) {
                // A board of one kind: the input measures its own.
                continue;
            }
            board = b, place = i, found = true;
        }
    EXPECT_TRUE(found) << "no input measures current";
    // The record is where a changed coefficient m (its byte 80) moves the image.
    Device moved = d;
    auto& m = *dynamic_cast<kit::analog_input*>(moved.inps()[board][place]);
    m.set_m(m.m() == 7 ? 8 : 7);
    auto const at = held_image::parting(held_image::written(d).mem, held_image::written(moved).mem);
    EXPECT_EQ(at.size(), 1u);
    return {std::move(d), at.empty() ? 0u : unsigned(at.front() - 80)};
}

// A current input carrying a contact, whose calibration, type or coefficient the controller holds
// past what the document can keep: the read takes the first row or the nearest value, and a note
// names the field with both values.
template <class Device>
void carried_contact_codes_are_named(Device const& rich)
{
    auto const [d, rec] = with_carried_contact(rich);
    bool uni = false;
    for (unsigned b = 0; b < d.inps().size(); ++b)
        for (unsigned i = 0; i < d.inps()[b].size(); ++i)
            if (auto const* a = dynamic_cast<kit::analog_input const*>(d.inps()[b][i]); a && a->dsc())
                uni = a->is_uni();
    EXPECT_THAT(notes_after(d, [](bytes&) {}), testing::IsEmpty()) << "a controller this program wrote";
    struct {
        char const* what;
        unsigned at;
        unsigned char mask, value;
        wchar_t const* named;
        bool universal = false;
    } const rows[] = {
        {"calibration 5, past the four rows", 82, 0x0F, 0x05, L"градуировка с кодом 5"},
        {"calibration 15", 82, 0x0F, 0x0F, L"градуировка с кодом 15"},
        {"type 15 on a universal board", 82, 0xF0, 0xF0, L"вид входа с кодом 15", true},
        {"m 199", 80, 0xFF, 199, L"«Коэффициент m»"},
        {"n 250", 81, 0xFF, 250, L"«Коэффициент n»"},
    };
    for (auto const& r : rows) {
        if (r.universal && !uni)
            continue;
        auto const notes = notes_after(d, [&](bytes& m) {
            unsigned char& b = m[rec + r.at];
            b = (unsigned char)((b & ~r.mask) | r.value);
        });
        EXPECT_THAT(notes, testing::Contains(testing::HasSubstr(r.named))) << r.what << "\n" << shown(notes);
        // The byte is told once: by its field, not again by its place.
        EXPECT_THAT(notes,
                    testing::Not(testing::Contains(testing::HasSubstr(L"байт " + std::to_wstring(r.at) + L" —"))))
            << r.what << "\n"
            << shown(notes);
    }
}

// A count byte past its list: the read keeps the list's most (4 trend groups, 8 or 4 schemes), and the
// note names the count with what the controller holds and what the write gives.
template <class Device>
void counts_past_their_lists_are_named(Device const& rich)
{
    struct {
        char const* what;
        unsigned at;
        unsigned char held;
        wchar_t const* note;
    } const rows[] = {
        {"trend groups 5", kit::trend_groups::COUNT_ADDR, 5,
         L"Группы трендов: байт 0 — в контроллере 05, при записи будет 04"},
        {"trend groups FF", kit::trend_groups::COUNT_ADDR, 0xFF,
         L"Группы трендов: байт 0 — в контроллере FF, при записи будет 04"},
        {"schemes FF", rich.profile().msch_count, 0xFF, L"Мнемосхемы: байт 0 — в контроллере FF, при записи будет "},
        {"schemes 9", rich.profile().msch_count, 9, L"Мнемосхемы: байт 0 — в контроллере 09, при записи будет "},
    };
    // The most schemes the controller holds: 8, or 4 on the small ones.
    unsigned const most = rich.mschs().capacity();
    ASSERT_LT(most, 10u);
    for (auto const& r : rows) {
        auto const notes = notes_after(rich, [&](bytes& m) { m[r.at] = r.held; });
        std::wstring note = r.note;
        if (note.ends_with(L"будет "))
            note += L"0" + std::to_wstring(most);
        EXPECT_THAT(notes, testing::Contains(note)) << r.what << "\n" << shown(notes);
    }
}

// A calculated channel's accounting code past its table, where the module's record keeps one: the
// read takes the first row, and the note names the field of the channel with both numbers.
template <class Device>
void calc_accounting_is_named(Device const& rich)
{
    kit::model_device const& model = rich;
    if (!model.profile().input_record.stat)
        return;
    auto const& block = model.profile().calcs;
    unsigned const at = block.addr(model.is_new_firmware());
    auto const notes = notes_after(rich, [&](bytes& m) { m[at + 72] = 0xFF; });
    EXPECT_THAT(notes, testing::Contains(testing::AllOf(testing::HasSubstr(rich.calcs()[0].name()),
                                                        testing::HasSubstr(L"«Хозучет» задано числом 255"))))
        << shown(notes);
}

} // namespace read_rows46
