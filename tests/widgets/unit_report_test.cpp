/*
 * A fake device hands out an exporter that writes a one-cell table for a named unit or nothing at
 * all, and the test checks that the report view shows just that output. The view is filled twice
 * in a row, so leftovers from the earlier content would show.
 */
#include "../model/test_device.hpp"
#include "editors/page_fields.hpp"
#include "common/exporter.hpp"
#include "page.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace unit_report_test {

namespace {

// Writes a table naming the unit asked for; nothing for a unit called "пусто".
struct section_writer : exporter {
    void write_report(std::ostream& os, const device&, const unit* part) const override
    {
        // A null unit also writes nothing, and a unit with any other name writes "?", so passing
        // the wrong unit makes the cell text differ.
        if (part && part->name() != L"пусто")
            os << "<table class=\"bord\"><tr><td>" << (part->name() == L"Вход 1" ? "Вход 1" : "?")
               << "</td></tr></table>";
    }
};

struct reporting_device : model_test::test_device {
    const exporter* exp() const override { return &writer; }
    section_writer writer;
};

TEST(unit_report, the_units_section_replaces_the_view_and_an_empty_one_empties_it)
{
    page p("<div id=\"report\"><p>старое</p></div>");
    reporting_device dev;
    kit::show_unit_report(p.get("#report"), dev, model_test::named_unit(L"Вход 1"));
    EXPECT_FALSE(p.get("#report p"));
    EXPECT_EQ(p.text("#report td"), L"Вход 1");
    kit::show_unit_report(p.get("#report"), dev, model_test::named_unit(L"пусто"));
    EXPECT_EQ(p.get("#report").children_count(), 0u);
}

} // namespace

} // namespace unit_report_test
} // namespace widgets_test
