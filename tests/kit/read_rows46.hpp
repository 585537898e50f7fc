#pragma once
// What a read of a КОРДА-46 family controller says of the codes its tables or counts do not hold:
// the read keeps its own reading (the first row, a clamp), and its notes name each byte the next
// write gives otherwise, by the field where one places it.
#include "kit/field_edits_model.hpp"
#include "kit/walk/held_image.hpp"

#include "model/analog_input.hpp"
#include "model/trend_groups.hpp"

#include "platform/sys/utf8.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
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

// The configuration with its first board's third input a current input carrying a contact, and
// where that input's record begins in the controller.
template <class Device>
std::pair<Device, unsigned> with_carried_contact(Device d)
{
    auto& a = *dynamic_cast<kit::analog_input*>(d.inps()[0][2]);
    field_edits::carry_contact(a);
    // The record is where a changed coefficient m (its byte 80) moves the image.
    Device moved = d;
    auto& m = *dynamic_cast<kit::analog_input*>(moved.inps()[0][2]);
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
    EXPECT_THAT(notes_after(d, [](bytes&) {}), testing::IsEmpty()) << "a controller this program wrote";
    struct {
        char const* what;
        unsigned at;
        unsigned char mask, value;
        wchar_t const* named;
    } const rows[] = {
        {"calibration 5, past the four rows", 82, 0x0F, 0x05, L"градуировка с кодом 5"},
        {"calibration 15", 82, 0x0F, 0x0F, L"градуировка с кодом 15"},
        {"m 199", 80, 0xFF, 199, L"«Коэффициент m»"},
        {"n 250", 81, 0xFF, 250, L"«Коэффициент n»"},
    };
    for (auto const& r : rows) {
        auto const notes = notes_after(d, [&](bytes& m) {
            unsigned char& b = m[rec + r.at];
            b = (unsigned char)((b & ~r.mask) | r.value);
        });
        EXPECT_THAT(notes, testing::Contains(testing::HasSubstr(r.named))) << r.what << "\n" << shown(notes);
        // The byte is told once: by its field, not again by its place.
        EXPECT_THAT(notes, testing::Not(testing::Contains(testing::HasSubstr(
                               L"байт " + std::to_wstring(r.at) + L" —"))))
            << r.what << "\n"
            << shown(notes);
    }
}

// A count byte past its list: the read keeps the list's most (4 trend groups, 8 schemes), and the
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
        {"schemes FF", rich.profile().msch_count, 0xFF, L"Мнемосхемы: байт 0 — в контроллере FF, при записи будет 08"},
        {"schemes 9", rich.profile().msch_count, 9, L"Мнемосхемы: байт 0 — в контроллере 09, при записи будет 08"},
    };
    for (auto const& r : rows) {
        auto const notes = notes_after(rich, [&](bytes& m) { m[r.at] = r.held; });
        EXPECT_THAT(notes, testing::Contains(r.note)) << r.what << "\n" << shown(notes);
    }
}

} // namespace read_rows46
