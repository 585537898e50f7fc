// A whole-number or hexadecimal field or a formula emptied with Backspace and left, as a user does it.
#include "editors/panel_fields.hpp"
#include "page.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace emptied_field_test {

namespace {

// What a page reads from a field whenever it reports a change.
struct reader : hl::event_handler {
    reader() : hl::event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
    int last = -2;
    unsigned changes = 0;
    hl::element field;

protected:
    bool handle_event(hl::element, hl::behavior_event_params& p) override
    {
        if (p.cmd == hl::EDIT_VALUE_CHANGED) {
            last = kit::int_value(field, -1);
            ++changes;
        }
        return false;
    }
};

// A field #f, next to a field #g, under a page whose whole-number fields take back their text.
struct emptied_page {
    emptied_page(const char* field, int value)
        : p(std::string("<div id=\"page\">") + field + "<input type=\"text\" id=\"g\"></div>")
    {
        p.root().attach_event_handler(&numbers, hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT);
        kit::set_control_value(p.get("#f"), hl::value(value));
    }
    ~emptied_page() { p.root().detach_event_handler(&numbers); }
    // #f focused and emptied with Backspace.
    void empty()
    {
        p.focus("#f");
        p.get("#f").xcall("selectAll", {hl::value(true)});
        p.press(hl::VK_BACK);
    }

    page p;
    kit::emptied_numbers numbers;
};

struct emptied_case {
    const char* what;
    const char* markup;   // the field #f, next to a field #g
    bool myinput;         // the page attaches "myinput" to it
    const char* typed_in; // the part the keys go into
    hl::value value;      // what it holds
    int number;           // what the page reads
};

TEST(emptied_field, shows_its_last_value_again_and_the_page_reads_that_value)
{
    const emptied_case cases[] = {
        {"a slave's address", "<input type=\"text\" id=\"f\" minvalue=\"1\" maxvalue=\"31\" filter=\"0~9\">", true,
         "#f", hl::value(5), 5},
        {"a number field", "<input type=\"number\" id=\"f\" minvalue=\"0\" maxvalue=\"255\">", true, "#f",
         hl::value(200), 200},
        {"a register address",
         "<widget type=\"hex-number\" id=\"f\" size=\"4\" step=\"1\" minvalue=\"0\" maxvalue=\"65535\"></widget>",
         false, "#f caption", hl::value(0x12AB), 0x12AB},
        {"the highest register", "<widget type=\"hex-number\" id=\"f\" size=\"4\" maxvalue=\"65535\"></widget>", false,
         "#f caption", hl::value(65535), 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page p(std::string(c.markup) + "<input type=\"text\" id=\"g\">");
        if (c.myinput)
            kit::attach_input_behavior(p.get("#f"));
        reader r;
        r.field = p.get("#f");
        p.root().attach_event_handler(&r, hl::HANDLE_BEHAVIOR_EVENT);
        kit::set_control_value(p.get("#f"), c.value);
        const std::wstring shown = p.get(c.typed_in).text();

        // A digit typed first does not count: the field takes back what it had when it got the focus.
        p.focus(c.typed_in);
        p.type(L"7");
        p.get(c.typed_in).xcall("selectAll", {hl::value(true)});
        p.press(hl::VK_BACK);
        EXPECT_EQ(p.get(c.typed_in).text(), L"");
        p.press(hl::VK_TAB);

        EXPECT_EQ(p.get(c.typed_in).text(), shown);
        EXPECT_EQ(kit::int_value(p.get("#f"), -1), c.number);
        // A page that reads the field at each change reads the number back last.
        EXPECT_EQ(r.last, c.number);
        EXPECT_GT(r.changes, 0u);
        p.root().detach_event_handler(&r);
    }
}

// Under an editor window's page every whole-number field does so, with or without "myinput"; the
// page is not told of the empty field, so a count it follows stays as it was.
TEST(emptied_field, a_page_never_reads_an_emptied_field)
{
    const char* const fields[] = {
        "<input type=\"number\" id=\"f\" minvalue=\"1\" maxvalue=\"6\">",
        "<input type=\"text\" id=\"f\" minvalue=\"1\" maxvalue=\"31\" filter=\"0~9\">",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        emptied_page e(field, 3);
        page& p = e.p;
        reader r;
        r.field = p.get("#f");
        p.get("#page").attach_event_handler(&r, hl::HANDLE_BEHAVIOR_EVENT);

        e.empty();
        EXPECT_EQ(p.get("#f").text(), L"");
        EXPECT_EQ(r.changes, 0u);
        p.press(hl::VK_TAB);
        EXPECT_EQ(p.get("#f").text(), L"3");
        EXPECT_EQ(r.last, 3);

        // A number typed is a change as ever.
        p.focus("#f");
        p.get("#f").xcall("selectAll", {hl::value(true)});
        p.type(L"5");
        EXPECT_EQ(r.last, 5);
        p.get("#page").detach_event_handler(&r);
    }
}

// A whole number emptied and still focused when the page is saved takes back its text, whether the
// page draws it as an input or as a widget.
TEST(emptied_field, a_number_emptied_and_saved_while_focused_takes_back_its_text)
{
    const char* const fields[] = {
        "<input type=\"number\" id=\"f\" minvalue=\"0\" maxvalue=\"100\">",
        "<widget type=\"number\" id=\"f\" minvalue=\"0\" maxvalue=\"100\"></widget>",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        emptied_page e(field, 40);
        e.empty();
        ASSERT_EQ(e.p.get("#f").text(), L"");
        // Read before the save (whether the window holds a change), it is the number the save keeps.
        EXPECT_EQ(kit::int_value(e.p.get("#f"), -1), 40);
        kit::take_back_emptied_formula(e.p.root());
        EXPECT_EQ(e.p.get("#f").text(), L"40");
        EXPECT_EQ(kit::int_value(e.p.get("#f"), -1), 40);
    }
}

// A field that was empty when it got the focus stays empty: there is nothing to take back.
TEST(emptied_field, an_empty_field_left_empty_stays_empty)
{
    page p(
        "<input type=\"text\" id=\"f\" minvalue=\"1\" maxvalue=\"31\" filter=\"0~9\"><input type=\"text\" id=\"g\">");
    kit::attach_input_behavior(p.get("#f"));
    p.focus("#f");
    p.press(hl::VK_TAB);
    EXPECT_EQ(p.get("#f").text(), L"");
}

// An output's formula emptied takes back its text only when left: by the focus, or by a save or an
// item switch that leaves the focus in it. Keys typed into the emptied field make the text. A
// calculated channel's formula stays empty.
TEST(emptied_field, a_formula_takes_back_its_text_when_left_empty)
{
    page p(
        "<div id=\"page\"><widget type=\"textarea\" id=\"f\" class=\"formula\"></widget>"
        "<textarea id=\"c\" class=\"formula\" keeps-empty></textarea><input type=\"text\" id=\"g\"></div>");
    kit::emptied_numbers numbers;
    p.root().attach_event_handler(&numbers, hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT);
    const hl::element f = p.get("#f");
    kit::set_control_value(f, hl::value(L"(Вход 01 и Вход 02)"));
    kit::set_control_value(p.get("#c"), hl::value(L"I1+2"));
    const auto emptied = [&](const char* field) {
        p.focus(field);
        p.get(field).xcall("selectAll", {hl::value(true)});
        p.press(hl::VK_BACK);
        EXPECT_EQ(p.get(field).text(), L"");
    };

    emptied("#f");
    p.press(hl::VK_TAB);
    EXPECT_EQ(f.text(), L"(Вход 01 и Вход 02)");

    emptied("#f");
    p.type(L"Вход 03");
    EXPECT_EQ(f.text(), L"Вход 03");
    p.press(hl::VK_TAB);
    EXPECT_EQ(f.text(), L"Вход 03");

    // Still focused: a save takes it back, and a text kept by a save is the one taken back next.
    // Read before the save, it is the text the save keeps.
    emptied("#f");
    EXPECT_EQ(kit::field_text(f), L"Вход 03");
    kit::take_back_emptied_formula(p.root());
    EXPECT_EQ(f.text(), L"Вход 03");
    p.get("#f").xcall("selectAll", {hl::value(true)});
    p.type(L"Вход 04");
    kit::take_back_emptied_formula(p.root());
    p.get("#f").xcall("selectAll", {hl::value(true)});
    p.press(hl::VK_BACK);
    p.press(hl::VK_TAB);
    EXPECT_EQ(f.text(), L"Вход 04");

    emptied("#c");
    EXPECT_EQ(kit::field_text(p.get("#c")), L"");
    kit::take_back_emptied_formula(p.root());
    p.press(hl::VK_TAB);
    EXPECT_EQ(p.get("#c").text(), L"");
    p.root().detach_event_handler(&numbers);
}

} // namespace

} // namespace emptied_field_test
} // namespace widgets_test
