/*
 * Takes each section of a control device through save, XML text, parsing and load, and compares
 * the loaded copy with its source. One device holds the sources, changed beforehand from their
 * defaults, while every loaded object starts fresh, so a setting lost on the way shows as an
 * inequality.
 */
#include "fixture.hpp"

#include "common/s11n/xml.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace document_test {

using namespace fixture;

namespace {

// Saves the unit under a root, writes XML, reads it back and returns the unit's node.
s11n::storage through_xml(unit const& u, wchar_t const* key)
{
    s11n::storage root(nullptr, L"ordik");
    u.save(root.put_child(key));
    std::ostringstream out;
    s11n::xml::write(out, root);
    std::istringstream in(out.str());
    // A second tree, so the result can hold nothing but what the text carried.
    s11n::storage back;
    s11n::xml::read(in, back);
    return back.get_child(key);
}

} // namespace

TEST(control_document, units_survive_an_xml_file)
{
    dev d;
    d.cmds_[7].set_enabled(true);
    d.cmds_[7].set_pos(L"Слив");
    d.cmds_[7].set_start({23, 59, 1});
    d.cmds_[7].set_timed(true);
    d.cycle_[1].set_enabled(true);
    d.cycle_[1].resize(1);
    d.cycle_[1][0].command_num = 8;
    // Has more digits than the file keeps: the stored text is 0.12346, and the loaded list must
    // still equal its source.
    d.regs_[0].set_dead_space(0.123456789f);
    d.trends_[2].set_sc(scale(-1.5f, 250.25f));
    d.groups_.resize(2);
    d.mschs_.resize(1);
    // Zero, 0xFF, 0x80 and a carriage return are bytes that text handling could cut short or
    // alter.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xFF, 0x80, 0x0D};
    d.mschs_[0].set_back(png);
    msch_element e;
    e.set_type(msch_element_definition::banner);
    e.bitems()[0].text1 = L"Авария";
    d.mschs_[0].push_back(e);

    commands c;
    c.load(through_xml(d.cmds_, L"commands"));
    EXPECT_TRUE(c == d.cmds_);
    cyclogram y;
    y.load(through_xml(d.cycle_, L"cycle"));
    EXPECT_TRUE(y == d.cycle_);
    regulator_list r;
    s11n::storage const regs = through_xml(d.regs_, L"regulators");
    std::wstring text;
    regs.begin()->get(L"dead_space", text);
    EXPECT_EQ(text, L"0.12346");
    r.load(regs);
    EXPECT_TRUE(r == d.regs_);
    trend_list t;
    t.load(through_xml(d.trends_, L"trends"));
    EXPECT_TRUE(t == d.trends_);
    trend_groups g;
    g.load(through_xml(d.groups_, L"trend_groups"));
    EXPECT_TRUE(g == d.groups_);
    msch_list m;
    m.load(through_xml(d.mschs_, L"mschs"));
    EXPECT_TRUE(m == d.mschs_);
    EXPECT_EQ(m[0].back(), png);
}

} // namespace document_test
