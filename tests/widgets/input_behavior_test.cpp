#include "page.hpp"
#include "widgets/input_behavior.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace input_behavior_test {

namespace {

// Scale from 0 to 25,5 with one decimal: a budget of min(5, 2 + 1) = 3 digits.
constexpr const char* scale_css =
    "#f { -minvalue: 0; -maxvalue: 25.5; -filter: '0~9,'; "
    "-format: \"fdigits:1; leading-zero:true; decimal-sep:','; grouping-sep:' '\"; }";
// A real-number field from 10 up to 100.
constexpr const char* from_ten_css = "#f { -minvalue: 10; -maxvalue: 100; -filter: '0~9,-'; }";
// A count from 2 to 20: a first digit below the least, as long as it, may still grow into range.
constexpr const char* count_css = "#f { -minvalue: 2; -maxvalue: 20; -filter: '0~9'; }";
// Reals without limits: five digits, at most five of them before the comma.
constexpr const char* free_css = "#f { -filter: '0~9,-'; }";
constexpr const char* point_css = "#f { -filter: '0~9.-'; -maxvalue: 50; -format: 'fdigits:1;'; }";
// Without decimals in its format a field up to 50 has a budget of two digits.
constexpr const char* whole_css = "#f { -filter: '0~9.-'; -maxvalue: 50; }";
constexpr const char* signed_css = "#f { -minvalue: -50; -maxvalue: 50; -filter: '0~9,-'; }";
// The correction coefficients: whole numbers from -99 to 99, in a field of decimal commas.
constexpr const char* coeff_css =
    "#f { -minvalue: -99; -maxvalue: 99; -filter: '0~9,-'; -format: 'fdigits: 0;'; -rxfilter: '^-?[0-9]?[0-9]?$'; }";
constexpr const char* two_digits_css = "#f { -filter: '0~9'; -rxfilter: '^[0-9]?[0-9]?$'; }";

const std::string fields = "<input type=\"text\" id=\"f\"><input type=\"text\" id=\"g\">";

// A page whose field #f carries "myinput" from code, as page editors attach it.
struct input_page : page {
    explicit input_page(const std::string& css, const std::string& body = fields) : page(body, css)
    {
        kit::attach_input_behavior(get("#f"));
    }
    hl::element f() const { return get("#f"); }
    // Puts text into #f with the caret at its end, the field focused.
    void start(const std::wstring& text)
    {
        focus("#f");
        f().set_text(text);
        f().xcall("setSelection", {hl::value(int(text.size())), hl::value(int(text.size()))});
    }
    bool invalid() const { return f().has_attribute("invalid"); }
};

struct key_case {
    const char* css;
    const wchar_t* before;
    const wchar_t* typed;
    const wchar_t* after;
    bool invalid;
};

// Each typed character is judged before the engine inserts it.
TEST(input_behavior, typed_characters_keep_pattern_decimals_budget_and_range)
{
    const key_case cases[] = {
        {scale_css, L"", L"25,5", L"25,5", false},
        {scale_css, L"25,5", L"1", L"25,5", false}, // a second decimal
        {scale_css, L"25", L"3", L"25", false},     // 253 is above 25,5
        {scale_css, L"", L"2a5", L"25", false},     // letters
        {scale_css, L"", L"+1", L"1", false},       // plus sign
        {scale_css, L"", L"1.5", L"1,5", false},    // a point goes in as the separator, a comma
        {scale_css, L"12,", L"34", L"12,3", false},
        {scale_css, L"", L"-1", L"1", false},           // no minus in the filter
        {free_css, L"12345", L"6", L"12345", false},    // a sixth digit before the comma
        {free_css, L"", L"-1234,5", L"-1234,5", false}, // the minus sign costs no digit
        {free_css, L"1", L",2,3", L"1,23", false},      // one comma only
        {free_css, L"5", L"-", L"5", false},            // a minus after digits
        {from_ten_css, L"", L"1", L"1", true},          // on the way to a number from 10 up
        {from_ten_css, L"", L"15", L"15", false},
        {from_ten_css, L"", L"1000", L"100", false},
        {from_ten_css, L"", L"5", L"5", true}, // shorter than "10": still on the way
        {count_css, L"", L"11", L"11", false}, // "1" grows into 10 to 19
        {count_css, L"", L"1", L"1", true},
        {count_css, L"", L"31", L"3", false}, // 31 is above 20
        {count_css, L"", L"0", L"", true},    // no digits after a 0 reach 2
        {point_css, L"", L"12.5", L"12.5", false},
        {point_css, L"", L"12,5", L"12", false}, // no comma here, and 125 is above 50
        {whole_css, L"", L"12.5", L"12.", false},
        {signed_css, L"", L"-50", L"-50", false},
        {signed_css, L"", L"-51", L"-5", false},
        {two_digits_css, L"", L"123", L"12", false}, // the field's own pattern
    };
    for (const auto& c : cases) {
        input_page p(c.css);
        p.start(c.before);
        p.type(c.typed);
        EXPECT_EQ(p.f().text(), c.after) << c.css << " | " << testing::PrintToString(std::wstring(c.before)) << " + "
                                         << testing::PrintToString(std::wstring(c.typed));
        EXPECT_EQ(p.invalid(), c.invalid) << c.css << " " << testing::PrintToString(std::wstring(c.typed));
    }
}

struct edit_case {
    const char* css;
    const wchar_t* before;
    int from, to; // selection before the key
    unsigned vk;
    unsigned alt;
    const wchar_t* after;
    bool invalid;
};

// Deleting keys, caret keys and shortcuts: judged, moved or left to the engine.
TEST(input_behavior, deleting_and_caret_keys)
{
    const unsigned ctrl = hl::CONTROL_KEY_PRESSED, shift = hl::SHIFT_KEY_PRESSED;
    const edit_case cases[] = {
        {scale_css, L"25,5", 4, 4, hl::VK_BACK, 0, L"25,", false},
        {scale_css, L"25,5", 0, 0, hl::VK_BACK, 0, L"25,5", false}, // nothing before the caret
        {scale_css, L"25,5", 0, 0, hl::VK_DELETE, 0, L"5,5", false},
        {scale_css, L"25,5", 0, 4, hl::VK_DELETE, 0, L"", false},
        {from_ten_css, L"15", 2, 2, hl::VK_BACK, 0, L"1", true},    // below the minimum, left to the engine
        {from_ten_css, L"150", 3, 3, hl::VK_BACK, 0, L"15", false}, // from above the maximum
        {from_ten_css, L"15", 2, 2, hl::VK_LEFT, 0, L"15", false},
        {from_ten_css, L"500", 3, 3, hl::VK_TAB, 0, L"100", false}, // left for the next field: limited
    };
    for (const auto& c : cases) {
        input_page p(c.css);
        p.start(c.before);
        p.f().xcall("setSelection", {hl::value(c.from), hl::value(c.to)});
        p.press(c.vk, c.alt);
        EXPECT_EQ(p.f().text(), c.after) << testing::PrintToString(std::wstring(c.before)) << " key " << c.vk;
        EXPECT_EQ(p.invalid(), c.invalid) << testing::PrintToString(std::wstring(c.before)) << " key " << c.vk;
    }

    // Enter and Escape pass on to the page: a dialog around the field hears them.
    for (unsigned key : {unsigned(hl::VK_RETURN), unsigned(hl::VK_ESCAPE)}) {
        input_page p(free_css, fields + "<div id=\"heard\"></div>");
        struct listener : hl::event_handler {
            listener() : event_handler(hl::HANDLE_KEY) {}
            unsigned heard = 0;
            bool on_key(hl::element, hl::element, unsigned cmd, unsigned code, unsigned) override
            {
                if (cmd == hl::KEY_DOWN)
                    heard = code;
                return false;
            }
        } l;
        p.root().attach_event_handler(&l, hl::HANDLE_KEY);
        p.start(L"12");
        p.press(key);
        EXPECT_EQ(l.heard, key);
        EXPECT_EQ(p.f().text(), L"12");
        p.root().detach_event_handler(&l);
    }

    // Home and Shift+End select as the field's caret rules say; Ctrl with a letter reaches the engine.
    input_page p(free_css);
    p.start(L"23");
    p.press(hl::VK_HOME);
    p.type(L"1");
    EXPECT_EQ(p.f().text(), L"123");
    p.f().xcall("setSelection", {hl::value(1), hl::value(1)});
    p.press(hl::VK_END, shift);
    EXPECT_EQ(p.f().xcall("selectionText").get(L""), L"23");
    p.press('C', ctrl);
    EXPECT_EQ(p.window().clipboard_text(), L"23");
    p.press(hl::VK_HOME);
    p.press('V', ctrl);
    EXPECT_EQ(p.f().text(), L"23123");
}

// A key typed over a selection is judged on the text the engine will leave: the selection
// at the caret replaced, wherever the same text stands earlier.
TEST(input_behavior, typing_over_a_selection_judges_the_replaced_text)
{
    const struct {
        const char* css;
        const wchar_t* before;
        int from, to;
        const wchar_t* typed;
        const wchar_t* after;
    } cases[] = {
        {scale_css, L"2,2", 2, 3, L"5", L"2,5"},
        {scale_css, L"20,2", 3, 4, L"5", L"20,5"},
        {free_css, L"12345", 0, 5, L"9", L"9"},
        {scale_css, L"25,5", 0, 2, L"3", L"3,5"},
    };
    for (const auto& c : cases) {
        input_page p(c.css);
        p.start(c.before);
        p.f().xcall("setSelection", {hl::value(c.from), hl::value(c.to)});
        p.type(c.typed);
        EXPECT_EQ(p.f().text(), c.after) << testing::PrintToString(std::wstring(c.before));
    }
}

TEST(input_behavior, numeric_keypad_digits_count_as_digits)
{
    input_page p(scale_css);
    p.start(L"");
    p.window().key_press(96 + 2, L'2');
    p.window().key_press(96 + 9, L'9'); // 29 is above 25,5
    EXPECT_EQ(p.f().text(), L"2");
}

struct focus_case {
    const char* css;
    const wchar_t* on_focus; // text when the field gets focus
    const wchar_t* on_leave; // text when it loses it
    const wchar_t* shown;
    bool invalid;
};

// A real-number field is put right when it loses focus; other fields are only marked.
TEST(input_behavior, leaving_a_field_restores_or_limits_its_value)
{
    const std::string one_decimal =
        "#f { -minvalue: 10; -maxvalue: 100; -filter: '0~9,-'; "
        "-format: \"fdigits:1; leading-zero:true; decimal-sep:','; grouping-sep:' '\"; }";
    const focus_case cases[] = {
        {from_ten_css, L"50", L"", L"50", false},     // emptied: the value it had on focus
        {from_ten_css, L"50", L"1", L"10", false},    // below: the minimum
        {from_ten_css, L"50", L"500", L"100", false}, // above: the maximum
        {from_ten_css, L"50", L"abc", L"10", false},  // no number: the minimum
        {from_ten_css, L"50", L"42", L"42", false},
        {one_decimal.c_str(), L"50", L"12,345", L"12,345", false}, // finer: kept as shown
        {free_css, L"7", L"abc", L"7", false},                     // no number and no minimum: the value on focus
        {free_css, L"7", L"-", L"0", false},
        {point_css, L"5", L"500", L"500", true}, // not a comma field: only marked
    };
    for (const auto& c : cases) {
        input_page p(c.css);
        p.f().set_text(c.on_focus);
        p.focus("#f");
        p.f().set_text(c.on_leave);
        p.focus("#g");
        EXPECT_EQ(p.f().text(), c.shown) << c.css << " " << testing::PrintToString(std::wstring(c.on_leave));
        EXPECT_EQ(p.invalid(), c.invalid) << c.css << " " << testing::PrintToString(std::wstring(c.on_leave));
    }
}

TEST(input_behavior, typing_up_to_the_minimum_then_leaving_shows_the_minimum)
{
    input_page p(from_ten_css);
    p.start(L"");
    p.type(L"1");
    EXPECT_TRUE(p.invalid());
    p.focus("#g");
    EXPECT_EQ(p.f().text(), L"10");
    EXPECT_FALSE(p.invalid());
}

// Values written by the pages are checked again through the field's behaviour.
TEST(input_behavior, written_values_are_marked_and_a_disabled_field_never_is)
{
    input_page p(from_ten_css);
    EXPECT_TRUE(kit::set_control_value(p.f(), hl::value(L"500")));
    EXPECT_TRUE(p.invalid());
    kit::show_real(p.f(), 50.0f);
    EXPECT_EQ(p.f().text(), L"50");
    EXPECT_FALSE(p.invalid());

    p.f().set_state(hl::STATE_DISABLED);
    kit::set_control_value(p.f(), hl::value(L"500"));
    EXPECT_FALSE(p.invalid());
}

constexpr const char* menu_css =
    "input { context-menu: url(res:plaintext-menu.html); } "
    "#f, #g { -filter: '0~9,-'; }";

struct menu_page : input_page {
    explicit menu_page(const std::string& css = menu_css) : input_page(css)
    {
        kit::attach_input_behavior(get("#g"));
        add_resource(
            "plaintext-menu.html",
            "<menu class=\"plaintext-context\"><li command=\"richtext:undo\">Отменить</li>"
            "<li command=\"richtext:cut\">Вырезать</li><li command=\"richtext:copy\">Копировать</li>"
            "<li command=\"richtext:paste\">Вставить</li><li command=\"richtext:selectall\">Выделить все</li></menu>");
    }
    void command(const char* field, const char* cmd)
    {
        window().context_click(get(field));
        hl::element menu = window().popup();
        ASSERT_TRUE(menu);
        window().choose(menu.find_first(std::string("[command='") + cmd + "']"));
    }
    void select(const char* field, int from, int to)
    {
        focus(field);
        get(field).xcall("setSelection", {hl::value(from), hl::value(to)});
    }
};

// The field's menu copies through the module's own buffer, shared by every field.
TEST(input_behavior, context_menu_copies_cuts_and_pastes_between_fields)
{
    menu_page p;
    p.get("#f").set_text(L"12345");
    p.get("#g").set_text(L"9");
    p.select("#f", 0, 0);
    p.command("#f", "richtext:selectall");
    EXPECT_EQ(p.get("#f").xcall("selectionText").get(L""), L"12345");

    // Each step: a selection in a field, a menu command there, and the text it leaves in both fields.
    const struct {
        const char* field;
        int from, to;
        const char* command;
        const wchar_t* f;
        const wchar_t* g;
    } steps[] = {
        {"#f", 1, 3, "richtext:copy", L"12345", L"9"}, {"#g", 1, 1, "richtext:paste", L"12345", L"923"},
        {"#f", 0, 2, "richtext:cut", L"345", L"923"},  {"#g", 0, 0, "richtext:paste", L"345", L"12923"},
        {"#g", 0, 0, "richtext:undo", L"345", L"923"},
    };
    for (const auto& step : steps) {
        p.select(step.field, step.from, step.to);
        p.command(step.field, step.command);
        EXPECT_EQ(p.get("#f").text(), step.f) << step.command;
        EXPECT_EQ(p.get("#g").text(), step.g) << step.command;
    }
    EXPECT_EQ(p.window().clipboard_text(), L""); // not the system clipboard
}

// A paste, by Ctrl+V or by the field's menu, goes in only when typing could leave the text it
// gives; otherwise the field keeps its text.
TEST(input_behavior, a_paste_is_taken_as_typing_would_take_it)
{
    // A scheme element's "X": whole numbers from 0 to 613, four digits at most.
    constexpr const char* x_css = "#f { -minvalue: 0; -maxvalue: 613; -maxdigits: 4; -filter: '0~9'; }";
    const struct {
        const char* css;
        const wchar_t* before;
        int from, to; // selection when pasting
        const wchar_t* pasted;
        const wchar_t* after;
    } cases[] = {
        {x_css, L"100", 0, 3, L"12345678901", L"100"}, // past the digits and the range
        {x_css, L"100", 0, 3, L"614", L"100"},         // past the range
        {x_css, L"100", 0, 3, L"613", L"613"},
        {x_css, L"10", 2, 2, L"0", L"100"},
        {x_css, L"10", 2, 2, L"00", L"10"}, // 1000 is above 613
        {x_css, L"100", 0, 3, L"-1", L"100"},
        {x_css, L"100", 0, 3, L"1a", L"100"},
        {scale_css, L"", 0, 0, L"25,5", L"25,5"},
        {scale_css, L"", 0, 0, L"25,55", L""}, // a second decimal
        {from_ten_css, L"", 0, 0, L"5", L"5"}, // on the way to a number from 10 up, as typed
        {free_css, L"", 0, 0, L"-1234,5", L"-1234,5"},
        {free_css, L"", 0, 0, L"123456", L""},
        // A point stands for the decimal comma, as typed; blanks around the number go.
        {scale_css, L"", 0, 0, L"2.5", L"2,5"},
        {scale_css, L"1", 0, 1, L" 12.5\n", L"12,5"},
        {scale_css, L"", 0, 0, L"2.5.", L""},
        {point_css, L"", 0, 0, L"2,5", L""}, // a field of decimal points takes no comma
        // Whole numbers take no separator: the point is refused, not read as something else.
        {coeff_css, L"1", 0, 1, L"1,5", L"1"},
        {coeff_css, L"1", 0, 1, L"1.5", L"1"},
        {coeff_css, L"1", 0, 1, L"-15", L"-15"},
        {two_digits_css, L"", 0, 0, L"2.5", L""},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.css) + " | " + testing::PrintToString(std::wstring(c.before)) + " + "
                                 + testing::PrintToString(std::wstring(c.pasted));
        {
            input_page p(c.css);
            p.start(c.before);
            p.f().xcall("setSelection", {hl::value(c.from), hl::value(c.to)});
            p.window().set_clipboard_text(c.pasted);
            p.press('V', hl::CONTROL_KEY_PRESSED);
            EXPECT_EQ(p.f().text(), c.after) << "Ctrl+V " << what;
        }
        {
            menu_page p(std::string("input { context-menu: url(res:plaintext-menu.html); } ") + c.css);
            p.get("#g").set_text(c.pasted);
            p.select("#g", 0, int(std::wstring(c.pasted).size()));
            p.command("#g", "richtext:copy");
            p.f().set_text(c.before);
            p.select("#f", c.from, c.to);
            p.command("#f", "richtext:paste");
            EXPECT_EQ(p.f().text(), c.after) << "menu " << what;
        }
    }
}

// A whole-number widget whose attributes give its filter and range, as «Яркость» and the
// network addresses have them: a pasted real is refused by Ctrl+V and by the menu, a whole
// number in range goes in.
TEST(input_behavior, a_digits_widget_refuses_a_pasted_real)
{
    const std::string body =
        "<widget type=\"number\" id=\"f\" minvalue=\"0\" maxvalue=\"12\" filter=\"0~9\">"
        "</widget><input type=\"text\" id=\"g\">";
    const struct {
        const wchar_t* pasted;
        const wchar_t* after;
    } cases[] = {{L"2.5", L"7"}, {L"2,5", L"7"}, {L"12", L"12"}, {L"13", L"7"}, {L"-1", L"7"}};
    for (const auto& c : cases) {
        input_page p("", body);
        p.start(L"7");
        p.f().xcall("setSelection", {hl::value(0), hl::value(1)});
        p.window().set_clipboard_text(c.pasted);
        p.press('V', hl::CONTROL_KEY_PRESSED);
        EXPECT_EQ(p.f().text(), c.after) << testing::PrintToString(std::wstring(c.pasted));
        EXPECT_TRUE(p.f().get_value().is_int());
    }
    // Typed, the point is refused too.
    input_page p("", body);
    p.start(L"");
    p.type(L"2.5");
    EXPECT_EQ(p.f().text(), L"2");
}

// The wheel over a popup selector steps through its menu, round at both ends.
TEST(input_behavior, wheel_steps_a_popup_selector_through_its_menu)
{
    const std::string body =
        "<div id=\"sel\" menu=\"#m\" value=\"3\"><caption>три</caption></div>"
        "<menu id=\"m\" class=\"popup\"><option value=\"1\">один</option>"
        "<option value=\"2\">два</option><option value=\"3\">три</option></menu>";
    const struct {
        const wchar_t* value;
        bool forward;
        const wchar_t* chosen;
        const wchar_t* caption;
    } cases[] = {
        {L"3", true, L"1", L"один"},  {L"2", true, L"3", L"три"}, {L"1", false, L"3", L"три"},
        {L"2", false, L"1", L"один"}, {L"7", true, L"3", L"три"}, // no such option: past the end
        {L"7", false, L"3", L"три"},
    };
    for (const auto& c : cases) {
        page p(body, "#sel { behavior: popup-selector; }");
        hl::element sel = p.get("#sel");
        kit::attach_input_behavior(sel);
        sel.set_attribute("value", c.value);
        p.window().wheel(sel, c.forward);
        EXPECT_EQ(sel.get_attribute("value"), c.chosen) << testing::PrintToString(std::wstring(c.value)) << c.forward;
        EXPECT_EQ(sel.find_first("caption").text(), c.caption);
    }
}

} // namespace

} // namespace input_behavior_test
} // namespace widgets_test

namespace widgets_test {
namespace input_behavior_test {

namespace {

// A table carrying the behaviour leaves the choices of its selector cells to the cells.
TEST(input_behavior, a_selector_cell_in_a_table_takes_the_item_clicked)
{
    page p(
        "<table id=\"t\"><tr><td id=\"cell\" menu=\"#m\" value=\"1\">один</td></tr></table>"
        "<menu id=\"m\" class=\"popup\"><option value=\"1\">один</option><option value=\"2\">два</option></menu>",
        "#cell { behavior: popup-selector; }");
    kit::attach_input_behavior(p.get("#t"));
    p.window().click(p.get("#cell"));
    p.window().click(p.get("#m option[value='2']"));
    EXPECT_EQ(p.get("#cell").get_attribute("value"), L"2");
    EXPECT_EQ(p.get("#cell").text(), L"два");
}

} // namespace

} // namespace input_behavior_test
} // namespace widgets_test
