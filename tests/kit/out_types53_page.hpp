#pragma once
// The output types a КОРДА-53 outputs page offers are those the module's record holds: each one
// chosen and committed, on an output switched off and on, passes validation and packs into the
// record and back; a type from a file that the record cannot hold is still named by validation.

#include "family53/channel.hpp"
#include "family53/output_modules.hpp"
#include "kit/exchange_checks.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace out_types53_page {

namespace hl = ::htmlayout;

// The validation records that name an output's type.
template <class Device>
std::vector<std::string> type_records(const Device& dev)
{
    std::vector<std::string> out;
    for (const std::string& r : test_doubles::records(dev))
        if (r.find("Тип выхода") != std::string::npos)
            out.push_back(r);
    return out;
}

// Driver and Device: the module's; offered, the titles of its firmware's output types in order.
template <class Driver, class Device>
void expect_offered_types_are_held(const std::vector<std::wstring>& offered)
{
    using namespace ::kit::family53;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        Device dev;
        dev.outs()[0][0].set_enabled(on);
        Driver p(dev, "outputs");
        p.select(channel::as_out(0, 0).number());
        std::vector<std::wstring> titles;
        std::vector<int> values;
        const hl::element type = p.find("[name='dtype'] [name='type']");
        for (const hl::element& o : type.find_all("option")) {
            titles.push_back(o.text());
            values.push_back(std::stoi(std::wstring(o.get_attribute("value"))));
        }
        EXPECT_EQ(titles, offered);
        for (const int value : values) {
            SCOPED_TRACE(value);
            p.choose(type, value);
            p.w.page_at("outputs").commit();
            const output& o = dev.outs()[0][0];
            ASSERT_EQ(int(o.type().value()), value);
            EXPECT_EQ(type_records(dev), std::vector<std::string>{});
            std::vector<unsigned char> rec(dev.profile().output_record_of(dev.ver()), 0);
            o.pack(rec.data(), rec.size(), dev);
            output back = o;
            back.set_type(out_type_definition::signal);
            back.unpack(rec.data(), rec.size(), dev);
            EXPECT_EQ(int(back.type().value()), value);
        }
    }
}

// A file's document may hold a type of the family's table that the record has not (unheld):
// validation names it, on an output switched off too.
template <class Device>
void expect_an_unheld_type_named(unsigned unheld)
{
    using namespace ::kit::family53;
    Device dev;
    dev.outs()[0][1].set_type(out_type_definition::value_type(unheld));
    const std::vector<std::string> named = type_records(dev);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("не может храниться в контроллере"), std::string::npos) << named[0];
}

} // namespace out_types53_page
