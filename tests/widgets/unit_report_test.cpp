#include "device.hpp"
#include "editors/page_fields.hpp"
#include "exporter.hpp"
#include "page.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace {

struct named : unit {
    explicit named(std::wstring n) : n_(std::move(n)) {}
    std::wstring name() const override { return n_; }
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
    std::wstring n_;
};

// Writes a table naming the unit asked for; nothing for a unit called "пусто".
struct section_writer : exporter {
    void write_report(std::ostream& os, const device&, const unit* part) const override
    {
        if (part && part->name() != L"пусто")
            os << "<table class=\"bord\"><tr><td>" << (part->name() == L"Вход 1" ? "Вход 1" : "?") << "</td></tr></table>";
    }
};

struct reporting_device : device {
    std::wstring name() const override { return L"КОРДА-46.Т"; }
    std::wstring class_name() const override { return L"korda46t"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<reporting_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return {}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return &writer; }
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}
    section_writer writer;
};

TEST(unit_report, the_units_section_replaces_the_view_and_an_empty_one_empties_it)
{
    page p("<div id=\"report\"><p>старое</p></div>");
    reporting_device dev;
    widgets_kit::show_unit_report(p.get("#report"), dev, named(L"Вход 1"));
    EXPECT_FALSE(p.get("#report p"));
    EXPECT_EQ(p.text("#report td"), L"Вход 1");
    widgets_kit::show_unit_report(p.get("#report"), dev, named(L"пусто"));
    EXPECT_EQ(p.get("#report").children_count(), 0u);
}

} // namespace
} // namespace widgets_test
