#pragma once
// What every КОРДА-53 module shows about its calculated-channel formulas at its newest firmware:
// texts that differ in a function word are different formulas (the edit is a change, it is saved
// and reopened, and a controller that holds the other text fails verify), while letter case and
// blanks make no difference.

#include "family53/calc_inputs.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include "common/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace calc_compare53 {

template <class Device>
void expect_function_words_compared()
{
    struct row {
        wchar_t const* before;
        wchar_t const* after;
        bool same;
    } const rows[] = {
        {L"GT(P1;P2)", L"LT(P1;P2)", false},
        {L"COS(P1)", L"SGN(P1)", false},
        {L"EQ(P1;P2)", L"NEQ(P1;P2)", false},
        {L"P1+1", L"p1 + 1", true},
    };
    for (row const& r : rows) {
        std::string const what = utf16_to_utf8(r.before) + " -> " + utf16_to_utf8(r.after);
        Device d;
        kit::family53::calc_input& c = d.calcs()[0];
        c.set_enabled(true);
        c.set_formula(kit::family53::calc_formula(r.before));
        Device edited = d;
        edited.calcs()[0].set_formula(kit::family53::calc_formula(r.after));
        EXPECT_EQ(edited.calcs() == d.calcs(), r.same) << what;

        Device back;
        ASSERT_NO_THROW(sim::load_document(back, sim::document(edited))) << what;
        EXPECT_EQ(back.calcs()[0].formula().text(), edited.calcs()[0].formula().text()) << what;

        sim::memory_controller ctl(d.raw_mod());
        ctl.set_dev(&d);
        d.write(ctl);
        std::string const verified = test_doubles::error_of([&] { edited.verify(ctl); });
        EXPECT_EQ(verified == "no error", r.same) << what << ": " << verified;
    }
}

} // namespace calc_compare53
