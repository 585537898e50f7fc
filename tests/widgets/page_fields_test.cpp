/*
 * Each test builds a small markup page in the headless view, runs the kit's page-field helpers on
 * its elements, and checks what the page then holds: attributes, captions, options and row counts.
 * Setters and getters are mostly checked as pairs, so a value written by one helper must come back
 * through the other. Within a test the same element is reused from step to step, so later
 * expectations rest on what earlier calls left behind.
 */
#include "editors/page_fields.hpp"
#include "page.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace page_fields_test {

namespace {

TEST(page_fields, channel_options_carry_key_flags_and_one_or_two_columns)
{
    page p("<select id=\"s\"></select>");
    const hl::element s = p.get("#s");
    kit::append_none_option(s);
    kit::append_channel_option(s, L"Т1", L"", true, 3, true, false);
    kit::append_channel_option(s, L"Т2", L"котёл", false, 4, false, true);
    kit::append_channel_option(s, L"Т3", L"печь", true, 5, true, true);
    const auto options = s.find_all("option");
    ASSERT_EQ(options.size(), 4u);
    // Two paragraphs appear only when the two-column flag meets a description. Т1 asks for columns
    // but has an empty description, so it stays plain text; Т3 has both, and its text reads
    // "Т3печь" because the two paragraphs join without a dash.
    const struct {
        const wchar_t* text;
        const wchar_t* value;
        bool active, dsc;
        std::size_t paragraphs;
    } expected[] = {
        {L"нет", L"0", false, false, 0},
        {L"Т1", L"3", true, false, 0}, // no description: the name alone, in both modes
        {L"Т2 - котёл", L"4", false, true, 0},
        {L"Т3печь", L"5", true, true, 2},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(options[i].text(), expected[i].text) << i;
        EXPECT_EQ(options[i].get_attribute("value"), expected[i].value) << i;
        EXPECT_EQ(options[i].has_attribute("active"), expected[i].active) << i;
        EXPECT_EQ(options[i].has_attribute("dsc"), expected[i].dsc) << i;
        EXPECT_EQ(options[i].find_all("p").size(), expected[i].paragraphs) << i;
    }
}

// A device may hold a value that the list doesn't offer. The setter then keeps the number in the
// "value" attribute and puts the fallback in the caption; a value with its own option, such as 2,
// leaves no attribute.
TEST(page_fields, select_value_without_option_keeps_the_value_and_shows_the_fallback)
{
    page p(
        "<widget type=\"select-dropdown\" id=\"d\"><caption></caption><popup>"
        "<option value=\"1\">один</option><option value=\"2\">два</option></popup></widget>");
    hl::element d = p.get("#d");
    kit::set_select_value(d, 2, L"Канал 9");
    EXPECT_EQ(kit::get_int_value(d), 2);
    EXPECT_FALSE(d.has_attribute("value"));

    kit::set_select_value(d, 9, L"Канал 9");
    EXPECT_EQ(kit::get_int_value(d), 9);
    EXPECT_EQ(d.get_attribute("value"), L"9");
    EXPECT_EQ(d.find_first("caption").text(), L"Канал 9");

    // A kept value that is no number reads as 0 through the integer getter, while get_value_attr
    // still returns the string. Without the attribute the latter is undefined, which tells
    // "nothing kept" from a real zero.
    d.set_attribute("value", L"abc");
    EXPECT_EQ(kit::get_int_value(d), 0);
    EXPECT_EQ(kit::get_value_attr(d), hl::value(L"abc"));
    d.remove_attribute("value");
    EXPECT_TRUE(kit::get_value_attr(d).is_undefined());
    // The user's choice from the list replaces the kept value.
    for (const int chosen : {1, 2}) {
        // The unlisted 9 is kept anew on each pass, so every choice has an old value to replace.
        // If the attribute outlived the choice, the getter would still answer 9.
        kit::set_select_value(d, 9, L"Канал 9");
        p.window().user_value(d, hl::value(chosen));
        EXPECT_EQ(kit::get_int_value(d), chosen);
    }

    kit::enable_option(d, false, 2, false);
    EXPECT_TRUE(p.get("option[value='2']").has_attribute("disabled"));
    EXPECT_FALSE(p.get("option[value='1']").has_attribute("disabled"));
    kit::enable_option(d, false, 2, true);
    EXPECT_FALSE(p.get("option[value='2']").has_attribute("disabled"));
}

TEST(page_fields, menu_value_falls_back_to_the_caption_or_the_zero_item)
{
    page p(
        "<div id=\"d\" menu=\"#m\"><caption></caption></div>"
        "<menu id=\"m\" class=\"popup\"><li value=\"0\">нет</li><li value=\"5\">пять</li></menu>");
    const hl::element d = p.get("#d");
    // Value 7 has no menu item. Without a fallback the zero item is taken and "0" is stored, so
    // the 7 is lost; with a fallback the caption shows it and the 7 is kept.
    const struct {
        hl::value value;
        std::optional<std::wstring> fallback;
        const wchar_t* caption;
        const wchar_t* kept;
    } cases[] = {
        {hl::value(5), std::nullopt, L"пять", L"5"},
        {hl::value(7), std::nullopt, L"нет", L"0"},
        {hl::value(7), L"канал 7", L"канал 7", L"7"},
    };
    for (const auto& c : cases) {
        kit::set_menu_value(d, c.value, c.fallback);
        EXPECT_EQ(d.find_first("caption").text(), c.caption);
        EXPECT_EQ(d.get_attribute("value"), c.kept);
    }
}

TEST(page_fields, radio_groups_set_and_read_by_value)
{
    page p(
        "<div id=\"g\"><input type=\"radio\" name=\"r\" value=\"1\"><input type=\"radio\" name=\"r\" value=\"2\">"
        "<input type=\"radio\" name=\"r\" value=\"x\"></div>");
    // Before anything is set no button is checked, and the group reads as undefined rather than 0.
    // Values come back typed: "2" as the number 2, "x" as a string.
    const hl::element g = p.get("#g");
    EXPECT_TRUE(kit::get_radio_value(g).is_undefined());
    kit::set_radio_value(g, hl::value(2));
    EXPECT_EQ(kit::get_radio_value(g), hl::value(2));
    kit::set_radio_value(g, hl::value(L"x"));
    EXPECT_EQ(kit::get_radio_value(g), hl::value(L"x"));
}

TEST(page_fields, ip_fields_take_and_give_addresses_in_byte_order)
{
    page p("<input type=\"ipaddress\" id=\"ip\">");
    hl::element ip = p.get("#ip");
    kit::set_ip_mask(ip);
    kit::set_ip_value(ip, boost::asio::ip::make_address_v4("192.168.10.1"));
    std::vector<std::wstring> texts;
    for (const auto& g : ip.find_all("caption"))
        texts.push_back(g.text());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"192", L"168", L"10", L"1"}));
    // An emptied octet counts as 0 when the address is read, so 192.168.[blank].1 gives
    // 192.168.0.1.
    ip.find_all("caption")[2].set_text(L"");
    EXPECT_EQ(kit::get_ip_value(ip), boost::asio::ip::make_address_v4("192.168.0.1"));
}

TEST(page_fields, captions_lengths_and_rows)
{
    page p(
        "<div id=\"d\"><caption>кГ/cм2 лишнее</caption></div>"
        "<table id=\"t\"><tr><td>a</td></tr></table>");
    const hl::element d = p.get("#d");
    EXPECT_EQ(kit::get_meas_caption(d), L"кГ/cм2");
    kit::set_caption(d, L"м3/ч");
    EXPECT_EQ(kit::get_meas_caption(d), L"м3/ч");
    kit::set_maxlength(d, 6);
    EXPECT_EQ(d.get_attribute("maxlength"), L"6");
    EXPECT_EQ(d.find_first("caption").get_attribute("maxlength"), L"6");

    const hl::element t = p.get("#t");
    // The count works differently with and without markup. Zero copies of a row add nothing; empty
    // markup with 3 brings the single row up to three, repeating "a"; real markup with 2 adds two
    // more, 3 + 2 = 5.
    kit::append_rows_impl(t, "<tr><td>b</td></tr>", 0);
    EXPECT_EQ(t.find_all("tr").size(), 1u);
    kit::append_rows_impl(t, "", 3);
    EXPECT_EQ(t.find_all("tr").size(), 3u);
    kit::append_rows_impl(t, "<tr><td>b</td></tr>", 2);
    const auto rows = t.find_all("tr");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].text(), L"a");
    EXPECT_EQ(rows[4].text(), L"b");
    // Appended rows join the table's existing body; a new tbody for each call would make this
    // count grow.
    EXPECT_EQ(t.find_all("tbody").size(), 1u);
}

} // namespace

} // namespace page_fields_test
} // namespace widgets_test
