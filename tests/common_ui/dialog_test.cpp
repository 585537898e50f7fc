/*
 * Drives a modal dialog with a scripted user and checks how it handles refused input, cancelling
 * and exceptions thrown from on_ok. Each test builds an address_dlg, queues steps in a user and
 * then calls do_modal, which blocks while the steps play, so the script has to be complete before
 * that call. Steps hand their findings to the test through captured locals, which are compared
 * afterwards. The last two tests use the open dialog merely as a host for the combo box and
 * control helpers.
 */
#include "common/dialog.hpp"
#include "common/protocol_params.hpp"
#include "test_device.hpp"
#include "win_fixture.hpp"
#include "common/window_utility.hpp"

namespace dialog_test {

using namespace wintest;

namespace {

enum : int { address_field = 1001, count_field = 1002, combo = 1003 };

// Checks the address first, then the count; keeps what it read before a failure.
class address_dlg : public dialog<400, address_dlg> {
public:
    unsigned address = 0, count = 0;
    // Count the calls of on_init and on_ok, so a test can tell a repeated check from a skipped
    // one.
    int inits = 0, checks = 0;
    // Returned by can_close; while it is false neither OK nor Cancel closes the dialog.
    bool closable = true;
    // Called last in on_ok, after the field checks, so a test can throw from there; left empty, it
    // does nothing.
    std::function<void()> extra;

protected:
    void on_init() override
    {
        ++inits;
        // 5 lies within 1 to 31, so a test that fills in just the count gets past the address
        // check.
        set_dlg_item_int(hwnd(), address_field, 5u);
    }
    void on_ok() override
    {
        ++checks;
        // The range is tested only once the text has converted: 40 converts, is stored in address
        // and then fails as greater than 31.
        if (!dlg_item_int(hwnd(), address_field, address) || address < 1 || address > 31)
            raise_field_error(L"Сетевой адрес должен быть от 1 до 31", address_field);
        if (!dlg_item_int(hwnd(), count_field, count))
            raise_field_error(L"Неверное число", count_field);
        if (extra)
            extra();
    }
    bool can_close() override { return closable; }
};

class dialog_framework : public loop_test {
protected:
    temp_settings settings;
};

TEST_F(dialog_framework, a_refused_ok_keeps_the_dialog_open_with_focus_on_the_bad_field)
{
    address_dlg d;
    std::wstring error_text;
    HWND focus_after_error = nullptr, address_hwnd = nullptr;
    user u;
    u.type(address_field, L"40")
        .type(count_field, L"7")
        .click(platform::win::IDOK)
        .then([&](HWND box) { error_text = box->element().find_first("p.text").text(); })
        .click(platform::win::IDOK) // closes the error box
        .then([&](HWND top) {
            EXPECT_EQ(top, &d);
            // Focus is sampled here, after the error box has closed and before the next typing
            // step can move it.
            focus_after_error = get_focus();
            address_hwnd = d.item(address_field);
        })
        .type(address_field, L"12")
        .click(platform::win::IDOK);
    EXPECT_EQ(d.do_modal(nullptr), platform::win::IDOK);
    // Shows that no step was left over when the dialog closed.
    EXPECT_TRUE(u.done());
    EXPECT_EQ(error_text, L"Сетевой адрес должен быть от 1 до 31");
    EXPECT_EQ(focus_after_error, address_hwnd);
    EXPECT_EQ(d.inits, 1);
    EXPECT_EQ(d.checks, 2); // again from the first check
    EXPECT_EQ(d.address, 12u);
    EXPECT_EQ(d.count, 7u);
}

TEST_F(dialog_framework, the_second_field_failing_focuses_the_second_field)
{
    address_dlg d;
    std::wstring focused_text;
    user u;
    // The address keeps its initial 5 and passes, which makes x in the count the first failure.
    // The second IDOK answers the error box.
    u.type(count_field, L"x")
        .click(platform::win::IDOK)
        .click(platform::win::IDOK)
        .then([&](HWND) { focused_text = get_focus() == d.item(count_field) ? L"count" : L"other"; })
        .click(platform::win::IDCANCEL);
    EXPECT_EQ(d.do_modal(nullptr), platform::win::IDCANCEL);
    EXPECT_EQ(focused_text, L"count");
    EXPECT_EQ(d.address, 5u); // read before the failing check, kept
}

TEST_F(dialog_framework, cancel_never_checks_and_can_close_holds_both)
{
    {
        address_dlg d;
        user u;
        // on_ok would refuse 99, so a count of 0 checks shows that cancelling goes round the
        // validation.
        u.type(address_field, L"99").click(platform::win::IDCANCEL);
        EXPECT_EQ(d.do_modal(nullptr), platform::win::IDCANCEL);
        EXPECT_EQ(d.checks, 0);
    }
    {
        address_dlg d;
        d.closable = false;
        user u;
        // can_close is asked before on_ok, so even the refused OK leaves checks at 0.
        u.click(platform::win::IDOK)
            .click(platform::win::IDCANCEL)
            .press(htmlayout::VK_ESCAPE)
            .then([&](HWND top) {
                EXPECT_EQ(top, &d);
                EXPECT_EQ(d.checks, 0);
                // Without this the last IDCANCEL would be refused too and do_modal would not
                // return.
                d.closable = true;
            })
            .click(platform::win::IDCANCEL);
        EXPECT_EQ(d.do_modal(nullptr), platform::win::IDCANCEL);
    }
}

TEST_F(dialog_framework, cancel_dialog_and_other_errors_from_on_ok)
{
    {
        address_dlg d;
        // This exception ends the dialog as IDCANCEL without an error box, so the script has no
        // step to answer one.
        d.extra = [] { throw address_dlg::cancel_dialog{}; };
        user u;
        u.type(count_field, L"1").click(platform::win::IDOK);
        EXPECT_EQ(d.do_modal(nullptr), platform::win::IDCANCEL);
    }
    {
        address_dlg d;
        int failures = 0;
        d.extra = [&] {
            // The first call sees 0 and throws, the second sees 1 and returns, so the same dialog
            // accepts a later OK.
            if (failures++ == 0)
                throw std::runtime_error("registry");
        };
        std::wstring shown;
        user u;
        // The three IDOK clicks trigger the exception, dismiss the box showing its text, and press
        // OK again.
        u.type(count_field, L"1")
            .click(platform::win::IDOK)
            .then([&](HWND box) { shown = box->element().find_first("p.text").text(); })
            .click(platform::win::IDOK)
            .click(platform::win::IDOK);
        EXPECT_EQ(d.do_modal(nullptr), platform::win::IDOK);
        EXPECT_EQ(shown, L"registry");
        EXPECT_EQ(d.checks, 2);
    }
}

TEST_F(dialog_framework, enum_combos_fill_and_read_back)
{
    address_dlg d;
    std::wstring parity, baud;
    int parity_read = -1;
    user u;
    u.then([&](HWND) {
         fill_enum_combo<protocol_parity_definition>(d.item(combo), protocol_parity_definition::odd);
         parity = combo_box_text(d.item(combo));
         parity_read = enum_combo_value<protocol_parity_definition>(d.item(combo));
         send_message(d.item(combo), platform::win::CB_RESETCONTENT);
         // With the list emptied there is no selection: the text is empty and the value falls back
         // to no.
         EXPECT_EQ(combo_box_text(d.item(combo)), L"");
         EXPECT_EQ(enum_combo_value<protocol_parity_definition>(d.item(combo)), protocol_parity_definition::no);
         fill_enum_combo<protocol_baud_definition>(d.item(combo), protocol_baud_definition::value_type(4));
         baud = combo_box_text(d.item(combo));
     }).click(platform::win::IDCANCEL);
    d.do_modal(nullptr);
    EXPECT_EQ(parity, L"нечет");
    EXPECT_EQ(parity_read, protocol_parity_definition::odd);
    EXPECT_EQ(baud, L"38400");
}

TEST_F(dialog_framework, control_helpers_read_and_write_fields)
{
    address_dlg d;
    user u;
    u.then([&](HWND) {
         HWND h = d.hwnd();
         // Starting from 1 proves that the 0 expected after a failed read is written by the
         // helper.
         int i = 1;
         unsigned n = 1;
         struct int_case {
             const wchar_t* text;
             bool ok_signed;
             int as_int;
             bool ok_unsigned;
             unsigned as_unsigned;
         };
         // 4294967295 is the largest 32-bit unsigned value and too big for a signed one;
         // 4294967296 fits neither.
         for (const int_case& c :
              {int_case{L"42", true, 42, true, 42u}, int_case{L"-3", true, -3, false, 0u},
               int_case{L"", false, 0, false, 0u}, int_case{L"12a", false, 0, false, 0u},
               int_case{L"4294967295", false, 0, true, 4294967295u}, int_case{L"4294967296", false, 0, false, 0u}}) {
             set_dlg_item_text(h, count_field, c.text);
             EXPECT_EQ(dlg_item_int(h, count_field, i), c.ok_signed) << c.text;
             EXPECT_EQ(i, c.as_int) << c.text;
             EXPECT_EQ(dlg_item_int(h, count_field, n), c.ok_unsigned) << c.text;
             EXPECT_EQ(n, c.as_unsigned) << c.text;
         }
         // Nine significant digits are enough to read the same float back.
         set_dlg_item_float(h, count_field, 0.1f);
         EXPECT_EQ(dlg_item_text(h, count_field), L"0.100000001");
         float f = 7;
         EXPECT_TRUE(dlg_item_float(h, count_field, f));
         EXPECT_FLOAT_EQ(f, 0.1f);
         set_dlg_item_text(h, count_field, L"1,5");
         // A failed float read leaves f as it was, unlike the integer reads above, which store 0.
         EXPECT_FALSE(dlg_item_float(h, count_field, f));
         EXPECT_FLOAT_EQ(f, 0.1f);
         // No control has this id; the readers answer with empty text and false instead of
         // throwing.
         EXPECT_EQ(dlg_item_text(h, 4711), L"");
         EXPECT_FALSE(dlg_item_check(h, 4711));
         set_wnd_text(h, L"Новый заголовок");
         EXPECT_EQ(wnd_text(h), L"Новый заголовок");
     }).click(platform::win::IDCANCEL);
    d.do_modal(nullptr);
}

} // namespace

} // namespace dialog_test
