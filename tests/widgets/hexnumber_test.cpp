/*
 * Drives the hex-number widget through its value, buttons, keys and wheel, and checks the digits
 * it shows and the number it gives back. The helper page reaches into the widget for the caption
 * that holds the digits; tests write that caption to set up a state and read it for the result.
 * Attributes in the markup choose limits, padding and stepping, so most cases build a page of
 * their own.
 */
#include "page.hpp"

#include <gtest/gtest.h>

namespace widgets_test {
namespace hexnumber_test {

namespace {

// The register address of an external channel.
const std::string address =
    "<widget type=\"hex-number\" id=\"h\" size=\"4\" step=\"1\" minvalue=\"0\" maxvalue=\"65535\"></widget>"
    "<input type=\"text\" id=\"other\">";

struct hex_page : page {
    explicit hex_page(const std::string& body = address) : page(body) {}
    hl::element h() const { return get("#h"); }
    // The 0x prefix stands in a separate span, so the caption's text is the digits alone.
    hl::element group() const { return h().find_first("caption"); }
    std::wstring shown() const { return group().text(); }
};

TEST(hexnumber, field_gets_prefix_group_and_spin_buttons)
{
    hex_page p;
    EXPECT_EQ(p.h().find_first("span").text(), L"0x");
    EXPECT_EQ(p.group().get_attribute("maxlength"), L"4");
    EXPECT_TRUE(p.h().find_first("button.plus"));
    EXPECT_TRUE(p.h().find_first("button.minus"));

    // Without step there are no buttons, and without size no length limit. 26 is 1 * 16 + 10,
    // hence 1A.
    hex_page bare("<widget type=\"hex-number\" id=\"h\" value=\"26\"></widget>");
    EXPECT_FALSE(bare.h().find_first("button"));
    EXPECT_FALSE(bare.group().has_attribute("maxlength"));
    EXPECT_EQ(bare.shown(), L"1A"); // the initial value, at least one digit
}

TEST(hexnumber, value_is_shown_padded_and_read_within_limits)
{
    // size is a least width, not a cut: 255 in a field of size 1 still shows FF.
    const struct {
        const char* field;
        hl::value set;
        const wchar_t* shown;
    } writes[] = {
        {"size=\"4\"", hl::value(0), L"0000"},   {"size=\"4\"", hl::value(255), L"00FF"},
        {"size=\"1\"", hl::value(255), L"FF"},   {"", hl::value(4096), L"1000"},
        {"size=\"4\"", hl::value(L"12"), L"12"}, // not an integer: stored as it is
    };
    for (const auto& w : writes) {
        hex_page p(std::string("<widget type=\"hex-number\" id=\"h\" ") + w.field + "></widget>");
        p.h().set_value(w.set);
        EXPECT_EQ(p.shown(), w.shown) << w.field;
    }

    // A number outside the limits is read as the nearest limit: FFFF with a maximum of 4095 gives
    // 4095, and ten F digits with no maximum given stop at 65535. Text without a valid number
    // gives an empty value, not 0.
    const struct {
        const char* field;
        const wchar_t* text;
        hl::value value;
    } reads[] = {
        {"maxvalue=\"4095\"", L"FFFF", hl::value(4095)},
        {"", L"ff", hl::value(255)},
        {"", L"0x1F", hl::value(31)},
        {"", L"FFFFFFFFFF", hl::value(65535)},
        {"minvalue=\"16\"", L"2", hl::value(16)},
        {"", L"", hl::value()},
        {"", L"0x", hl::value()},
        {"", L"G1", hl::value()},
    };
    for (const auto& r : reads) {
        hex_page p(std::string("<widget type=\"hex-number\" id=\"h\" ") + r.field + "></widget>");
        p.group().set_text(r.text);
        EXPECT_EQ(p.h().get_value(), r.value) << r.field << " " << testing::PrintToString(std::wstring(r.text));
    }
}

enum class input { plus, minus, up, down, wheel_forward, wheel_back };

// The buttons, the arrow keys and the wheel step the value and stop at the limits.
TEST(hexnumber, steps_stop_at_the_limits)
{
    // Steps count from the present value, not from multiples of step: 0014 is 20, so 8 up gives
    // 28, shown as 001C, while 8 down would give 12 and stops at the minimum 16, shown as 0010.
    const struct {
        const char* limits;
        const wchar_t* before;
        input how;
        const wchar_t* after;
    } cases[] = {
        {"", L"FFFF", input::plus, L"FFFF"},
        {"", L"0000", input::minus, L"0000"},
        {"", L"0001", input::minus, L"0000"},
        {"", L"00FE", input::up, L"00FF"},
        {"", L"0100", input::down, L"00FF"},
        {"", L"", input::plus, L"0000"},  // empty: the minimum
        {"", L"", input::minus, L"FFFF"}, // empty: the maximum
        {"minvalue=\"16\" maxvalue=\"32\"", L"001F", input::wheel_forward, L"0020"},
        {"minvalue=\"16\" maxvalue=\"32\"", L"0020", input::wheel_forward, L"0020"},
        {"minvalue=\"16\" maxvalue=\"32\"", L"0011", input::wheel_back, L"0010"},
        {"minvalue=\"16\" maxvalue=\"32\" step=\"8\"", L"0014", input::down, L"0010"},
        {"minvalue=\"16\" maxvalue=\"32\" step=\"8\"", L"0014", input::up, L"001C"},
    };
    for (const auto& c : cases) {
        std::string body = address;
        if (*c.limits) {
            // A row that names no step gets step 1, because without the attribute the widget has
            // no buttons and does not step.
            body = std::string("<widget type=\"hex-number\" id=\"h\" size=\"4\" ") + c.limits
                   + (std::string(c.limits).find("step") == std::string::npos ? " step=\"1\"" : "") + "></widget>";
        }
        hex_page p(body);
        p.group().set_text(c.before);
        p.focus("#h caption");
        switch (c.how) {
        case input::plus: p.click("#h button.plus"); break;
        case input::minus: p.click("#h button.minus"); break;
        case input::up: p.press(hl::VK_UP); break;
        case input::down: p.press(hl::VK_DOWN); break;
        case input::wheel_forward: p.window().wheel(p.group(), true); break;
        case input::wheel_back: p.window().wheel(p.group(), false); break;
        }
        EXPECT_EQ(p.shown(), c.after) << c.limits << " " << testing::PrintToString(std::wstring(c.before));
    }
}

TEST(hexnumber, without_step_the_arrows_and_wheel_are_the_engines)
{
    hex_page p("<widget type=\"hex-number\" id=\"h\" size=\"4\"></widget>");
    p.group().set_text(L"0010");
    p.focus("#h caption");
    p.press(hl::VK_UP);
    p.press(hl::VK_DOWN);
    // One step more up than down: had the widget stepped by one, 0011 would be left.
    p.window().wheel(p.group(), true);
    EXPECT_EQ(p.shown(), L"0010");
    // The group takes hexadecimal digits only.
    p.group().set_text(L"10");
    // The caret goes after the second digit. Of the three keys, g and - are dropped and a goes in,
    // in lower case as typed, unlike the digits of a value that is set.
    p.group().xcall("setSelection", {hl::value(2), hl::value(2)});
    p.type(L"g-a");
    EXPECT_EQ(p.shown(), L"10a");
}

} // namespace

} // namespace hexnumber_test
} // namespace widgets_test
