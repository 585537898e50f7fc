#pragma once
// What the outputs page of every КОРДА-53 module does with edits made at once: "Активен" ticked on
// an output and then its name or its formula typed, the page committed, the model holds both.

#include "family53/channel.hpp"
#include "family53/out_formula.hpp"
#include "family53/output_modules.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace outputs53_page {

// Driver: the module's page driver over Device, whose page base commits.
template <class Driver, class Device>
void expect_a_tick_and_an_edit_both_kept()
{
    using namespace ::kit::family53;
    // Bracket 1 holding the state of the second output.
    out_formula f;
    f[0][unsigned(channel::as_out(0, 1).number())] = PLAIN_BIT;
    struct row {
        const char* field;
        std::wstring text;
        std::function<std::wstring(const output&)> kept;
    };
    const row rows[] = {
        {"pos", L"PUMP1", [](const output& o) { return o.posit(); }},
        {"formula1", f.str(), [](const output& o) { return o.fml(0).str(); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.field);
        Device dev;
        output& o = dev.outs()[0][0];
        o.set_enabled(false);
        Driver p(dev, "outputs");
        p.select(channel(o).number());
        p.click("enabled");
        p.type(r.field, r.text);
        p.w.page_at("outputs").commit();
        EXPECT_TRUE(o.is_enabled());
        EXPECT_EQ(r.kept(o), r.text);
    }
}

} // namespace outputs53_page
