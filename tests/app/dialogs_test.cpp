/*
 * Runs the real dialogs with a simulated user. An interactive test first queues its steps in a
 * user object, clicks, typing and callbacks, and only then opens the dialog, because the modal
 * call returns once the steps have closed it. The callbacks receive the window that is active at
 * that moment and copy what they see into locals, which are checked after the call. Some tests
 * open a dialog again or read the stored settings to see what the earlier run left behind.
 */
#include "app/application.hpp"
#include "app/controls.hpp"
#include "app/dialogs/about_dlg.hpp"
#include "app/dialogs/crash_dialogs.hpp"
#include "platform/sys/utf8.hpp"
#include "app/dialogs/exch_params_dlg.hpp"
#include "app/dialogs/new_config_dlg.hpp"
#include "app/dialogs/pass_dlg.hpp"
#include "app/dialogs/time_dlg.hpp"
#include "app/dialogs/usb_export_dlg.hpp"
#include "app/dialogs/validator_dlg.hpp"
#include "app/main_frame.hpp"
#include "app/message_text.hpp"

#include "common/comm/datfile.hpp"
#include "common/comm/serial_link.hpp"
#include "common/file.hpp"
#include "common/s11n/registry.hpp"

#include "platform/sys/resources.hpp"
#include "platform/win/dialog.hpp"
#include "platform/win/file_dialog.hpp"
#include "platform/win/notify.hpp"

#include "fixtures.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace dialogs_test {

using namespace wintest;
using namespace dialogs;

namespace {

// The test framework builds a new fixture for each test, so the folder and its files are not
// shared between tests.
struct dialog_test : loop_test {
    test_folder t;
};

// The text of the error box now active.
std::wstring box_text(HWND box)
{
    // A null window or one without the text element gives the marker text, so a box that did not
    // appear can be told from a box with an empty message.
    auto p = box ? box->element().find_first("p.text") : htmlayout::element();
    return p ? p.text() : std::wstring(L"(no message box)");
}

// OK refused: the box's text and the control focused once the box is closed.
struct refusal {
    std::wstring text;
    // Stays 0 when nothing has the focus or when no refusal was played.
    int focus = 0;
};

// Queues the steps of one refusal: OK in the dialog, reading the box, OK in the box, then reading
// the focus, which is of interest only after the box has gone. The dialog is still open
// afterwards, so the caller has to queue the step that closes it. The result is captured by
// reference and must outlive the run.
user& refuse_ok(user& u, refusal& r)
{
    return u.click(IDOK).then([&r](HWND box) { r.text = box_text(box); }).click(IDOK).then([&r](HWND) {
        r.focus = get_focus() ? get_focus()->id() : 0;
    });
}

// A device whose exchanges reach a memory image in the folder.
struct image_device : app_device {
    explicit image_device(const std::filesystem::path& dir)
    {
        auto p = params();
        p.set_type(protocol::params::type_t(protocol_type_definition::datfile));
        p.set_path(wide_path(dir));
        // The folder and the serial number together lead the exchanges to the image, so this 5
        // must agree with the one given to the datfile below.
        p.set_serial(5);
        set_params(p);
        // The object lives only to the end of the constructor and is built for the image it leaves
        // in the folder.
        comm::datfile create(boost::filesystem::path(dir.string()), 5, raw_mod());
    }
};

// Both pickers of the time dialog.
void set_pickers(HWND d, system_time st)
{
    // Both pickers get the same full date and time, and each shows its own part. An answer of 1
    // means that the value was taken. An ASSERT leaves only this helper, not the test that called
    // it.
    for (int id : {1053, 1054})
        ASSERT_EQ(send_message(d->item(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<std::intptr_t>(&st)), 1);
}

// The text must hold at least as many characters as a password, eight for the device used here,
// since the copy reads that many without looking for the end.
device::password pw(const wchar_t* text)
{
    device::password p{};
    std::copy_n(text, p.size(), p.begin());
    return p;
}

} // namespace

TEST_F(dialog_test, every_template_takes_the_shared_dialog_sheet)
{
    const auto ids = platform::sys::resource_names(nullptr, "DIALOG");
    // Without this check an empty list of resources would let the loop below pass with nothing
    // tested.
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        platform::win::dialog_window d;
        // The resource names are numbers written as text; std::stoul would throw on a name that
        // does not start with a number.
        ASSERT_TRUE(d.create(nullptr, nullptr, static_cast<unsigned>(std::stoul(id))));
        EXPECT_EQ(d.document()->root().find_first("body").get_style_attribute("font"),
                  L"8pt \"MS Shell Dlg\", sans-serif");
        d.destroy();
    }
    // The engine's input filter of number fields comes from it too.
    platform::win::dialog_window d;
    ASSERT_TRUE(d.create(nullptr, nullptr, 201));
    EXPECT_EQ(d.document()->root().find_first("input.number").get_style_attribute("-filter"), L"0~9");
    d.destroy();
}

TEST_F(dialog_test, named_controls_are_in_their_templates)
{
    struct {
        unsigned dialog;
        std::vector<int> controls;
    } cases[] = {
        {ctl::about::dialog, {ctl::about::title, ctl::about::version, ctl::about::modules}},
        {ctl::crash::dialog, {ctl::crash::config, ctl::crash::details, ctl::crash::headline}},
        {ctl::crash_details::dialog, {ctl::crash_details::files, ctl::crash_details::content}},
        {ctl::exch_params::dialog,
         {ctl::exch_params::korbus, ctl::exch_params::modbus, ctl::exch_params::rs485, ctl::exch_params::ethernet,
          ctl::exch_params::port, ctl::exch_params::baud, ctl::exch_params::parity, ctl::exch_params::stopbits,
          ctl::exch_params::timeout, ctl::exch_params::timeout_spin, ctl::exch_params::host, ctl::exch_params::use_addr,
          ctl::exch_params::addr, ctl::exch_params::addr_spin}},
        {ctl::new_config::dialog, {ctl::new_config::list}},
        {ctl::time::dialog,
         {ctl::time::clock, ctl::time::time, ctl::time::date, ctl::time::read, ctl::time::write, ctl::time::write_now,
          ctl::time::params}},
        {ctl::passwords::dialog, {ctl::passwords::read, ctl::passwords::write, ctl::passwords::params}},
        {ctl::usb_export::dialog,
         {ctl::usb_export::serial, ctl::usb_export::spin, ctl::usb_export::path, ctl::usb_export::browse}},
        {ctl::validator::dialog, {ctl::validator::list}},
    };
    // A lookup by id gives null when the template lacks the control, and the message then names
    // both ids. A control constant that is missing from the table above is not covered, so a new
    // one needs an entry there.
    for (const auto& c : cases) {
        platform::win::dialog_window d;
        ASSERT_TRUE(d.create(nullptr, nullptr, c.dialog)) << c.dialog;
        for (int id : c.controls)
            EXPECT_NE(d.item(id), nullptr) << c.dialog << " has no control " << id;
        d.destroy();
    }
}

// ---- exchange parameters ----

TEST_F(dialog_test, exchange_params_ok_stores_the_result_as_the_defaults)
{
    protocol::params p;
    // With 3 both protocols can be chosen; the image document test further down sets 1 and finds
    // the MODBUS button disabled.
    p.set_avail_types(3);
    p.set_tcp_avail(true);
    p.set_timeout(700);
    // The flags start at the opposite of what is expected, so a callback that does not run fails
    // the test instead of passing unnoticed. Other tests here rely on the same habit.
    bool serial_lists = false, after_ethernet = true;
    user u;
    // The path goes through both links: 1019 picks MODBUS, which opens the serial lists, 1001
    // switches to Ethernet, which closes them together with the port and opens the host field. Box
    // 1015 has to be ticked before 7 is typed, because the parameters start without an address.
    u.click(1019)
        .then([&](HWND d) {
            serial_lists = d->item(1012)->enabled() && d->item(1013)->enabled() && d->item(1014)->enabled();
        })
        .click(1001)
        .then([&](HWND d) {
            after_ethernet = d->item(1012)->enabled() || d->item(1011)->enabled() || !d->item(1002)->enabled();
        })
        .then([](HWND d) { d->item(1002)->set_text(L"10.0.0.7"); })
        .click(1015)
        .type(1023, L"7")
        .click(IDOK);
    ASSERT_TRUE(run_exch_params_dialog(201, nullptr, p));
    EXPECT_TRUE(serial_lists);    // MODBUS over RS-485
    EXPECT_FALSE(after_ethernet); // Ethernet: only the address
    EXPECT_EQ(p.type(), protocol_type_definition::modbus);
    EXPECT_TRUE(p.use_tcp());
    EXPECT_EQ(p.tcp_host().to_string(), "10.0.0.7");
    EXPECT_EQ(p.addr(), 7);
    // No step touches the timeout, so this shows that OK keeps what the parameters brought.
    EXPECT_EQ(p.timeout(), 700u);

    // This object plays the next new document. Only the availability of TCP is set by hand; the
    // protocol, host and address must come from the store.
    protocol::params defaults;
    defaults.set_tcp_avail(true);
    defaults.load_as_default();
    EXPECT_EQ(defaults.type(), protocol_type_definition::modbus);
    EXPECT_TRUE(defaults.use_tcp());
    EXPECT_EQ(defaults.tcp_host().to_string(), "10.0.0.7");
    EXPECT_EQ(defaults.addr(), 7);
}

TEST_F(dialog_test, exchange_params_bad_fields_keep_the_dialog_open_with_the_focus_on_them)
{
    struct bad {
        int control;
        std::wstring text;
        std::wstring message; // empty: the address parser's own text
        int focus;
    };
    const std::vector<bad> cases = {
        {1023, L"32", message_text(34), 1023},
        {1023, L"", message_text(34), 1023},
        {1023, L"0", message_text(34), 1023},
        {1002, L"", L"", 0}, // a blank address
    };
    for (const auto& c : cases) {
        protocol::params p;
        // Ethernet is chosen so that OK does not stop at the missing port on a machine without
        // serial ports, and so that the host field takes part in the check.
        p.set_tcp_avail(true);
        p.set_use_tcp(true);
        p.set_addr(3);
        refusal r;
        user u;
        // The host text is set directly, while the number field gets its text by typing.
        if (c.control == 1002)
            u.then([&c](HWND d) { d->item(c.control)->set_text(c.text); });
        else
            u.type(c.control, c.text);
        // The refused dialog stays open, so Cancel is needed to end the modal call.
        refuse_ok(u, r).click(IDCANCEL);
        EXPECT_FALSE(run_exch_params_dialog(201, nullptr, p));
        if (!c.message.empty()) {
            EXPECT_EQ(r.text, c.message) << c.text;
            EXPECT_EQ(r.focus, c.focus) << c.text;
        } else {
            // The wording belongs to the address parser and is not fixed here; it is enough that a
            // box with some text appeared.
            EXPECT_FALSE(r.text.empty());
            EXPECT_NE(r.text, L"(no message box)");
        }
        EXPECT_EQ(p.addr(), 3); // cancelled: unchanged
    }
}

TEST_F(dialog_test, reduced_dialogs_always_store_korbus_at_38400_8n1)
{
    for (unsigned id : {210u, 211u}) {
        // Protocol, speed, parity and stop bits all start at values the reduced dialogs do not
        // store, so each one found below was written by OK.
        protocol::params p;
        p.set_type(protocol::params::type_t(protocol_type_definition::modbus));
        p.set_baud(protocol::params::baud_t(protocol_baud_definition::b9600));
        p.set_parity(protocol::params::parity_t(protocol_parity_definition::odd));
        p.set_stopbits(protocol::params::stopbits_t(protocol_stopbits_definition::two));
        p.set_tcp_avail(true);
        p.set_use_tcp(true);
        p.set_addr(4);
        bool address_enabled = false;
        user u;
        // Address 4 makes the dialog open with box 1015 ticked. The field is therefore looked at
        // first, and the click then clears the box, which stores address 0.
        u.then([&](HWND d) { address_enabled = d->item(1023)->enabled(); }).click(1015).click(IDOK);
        ASSERT_TRUE(run_exch_params_dialog(id, nullptr, p)) << id;
        EXPECT_TRUE(address_enabled);
        EXPECT_EQ(p.type(), protocol_type_definition::korbus);
        EXPECT_EQ(p.baud(), protocol_baud_definition::b38400);
        EXPECT_EQ(p.parity(), protocol_parity_definition::no);
        EXPECT_EQ(p.stopbits(), protocol_stopbits_definition::one);
        EXPECT_EQ(p.addr(), 0);             // unchecked: no address, whatever the field holds
        EXPECT_EQ(p.use_tcp(), id == 211u); // 210 has no Ethernet
    }
}

TEST_F(dialog_test, exchange_params_of_an_image_document_without_tcp)
{
    app_device dev;
    auto p = dev.params();
    // Three limits meet here: the image type has no button and shows as korbus, a device without
    // TCP keeps the Ethernet button disabled although use_tcp is set, and available types of 1
    // leave MODBUS disabled.
    p.set_type(protocol::params::type_t(protocol_type_definition::datfile));
    p.set_tcp_avail(false);
    p.set_use_tcp(true);
    p.set_avail_types(1);
    dev.set_params(p);
    bool korbus = false, ethernet_enabled = true, modbus_enabled = true;
    user u;
    u.then([&](HWND d) {
         korbus = send_message(d->item(1018), BM_GETCHECK) == BST_CHECKED;
         ethernet_enabled = d->item(1001)->enabled();
         modbus_enabled = d->item(1019)->enabled();
     }).click(IDOK);
    // RS-485 needs a port; with none on this machine the dialog says so and is cancelled.
    refusal r;
    if (comm::serial_link::names().empty())
        refuse_ok(u, r).click(IDCANCEL);
    const bool ok = edit_exchange_params(nullptr, dev);
    EXPECT_TRUE(korbus);
    EXPECT_FALSE(ethernet_enabled);
    EXPECT_FALSE(modbus_enabled);
    if (comm::serial_link::names().empty()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(r.text, message_text(33));
        EXPECT_EQ(r.focus, 1011);
        EXPECT_EQ(dev.params().type(), protocol_type_definition::datfile);
    } else {
        // With a port present OK is accepted, and the document leaves the image type for korbus
        // over the serial link.
        EXPECT_TRUE(ok);
        EXPECT_EQ(dev.params().type(), protocol_type_definition::korbus);
        EXPECT_FALSE(dev.params().use_tcp());
    }
}

// ---- passwords ----

TEST_F(dialog_test, password_dialog_takes_digits_only_and_pads_with_zeros)
{
    app_device dev; // two passwords of eight characters
    bool third_disabled = false, exchanges_disabled = false;
    std::wstring first, third, close_text, label;
    std::wstring typed;
    refusal r;
    user u;
    // The state is read before anything is typed: the first field offers eight default characters,
    // and the third is empty and disabled because the device has two passwords.
    u.then([&](HWND d) {
         first = d->item(1041)->text();
         third = d->item(1030)->text();
         third_disabled = !d->item(1030)->enabled();
         close_text = d->item(IDOK)->text();
         label = d->item(1042)->text();
         exchanges_disabled = !d->item(1068)->enabled() && !d->item(1039)->enabled() && !d->item(2003)->enabled();
     })
        .type(1041, L"1a2")
        .then([&](HWND d) { typed = d->item(1041)->text(); })
        .then([](HWND d) { d->item(1029)->set_text(L"12a4"); }); // pasted
    // Text set by a paste goes round the filter that dropped the letter from 1a2, so OK has to
    // check the digits again. The field is then emptied, which is accepted and becomes eight
    // zeros.
    refuse_ok(u, r).type(1029, L"").click(IDOK);
    // With false the dialog only collects passwords: its read, write and parameter buttons are
    // disabled. The exchanges themselves are tried further down through edit_passwords.
    pass_dlg dlg(dev, false);
    ASSERT_EQ(dlg.do_modal(nullptr), IDOK);
    EXPECT_EQ(first, std::wstring(8, dev.default_pass_char(0)));
    EXPECT_TRUE(third_disabled);
    EXPECT_EQ(third, L"");
    EXPECT_EQ(close_text, L"OK");
    EXPECT_EQ(label, dev.pass_static_text()[0]);
    EXPECT_TRUE(exchanges_disabled);
    EXPECT_EQ(typed, L"12"); // the field takes digits only
    EXPECT_EQ(r.text, L"Пароль должен состоять только из цифр");
    EXPECT_EQ(r.focus, 1029);
    EXPECT_EQ(dlg.passwords, (device::passwords{pw(L"12000000"), pw(L"00000000")}));
}

TEST_F(dialog_test, image_passwords_are_not_taken_on_escape)
{
    app_device dev;
    user u;
    u.press(htmlayout::VK_ESCAPE);
    // The list starts with one password where the device has two, so a size of 1 afterwards shows
    // that Escape left it alone.
    device::passwords out{pw(L"99999999")};
    EXPECT_FALSE(ask_image_passwords(nullptr, dev, out));
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(dialog_test, passwords_written_to_and_read_from_the_controller)
{
    image_device dev(t.dir);
    std::wstring read_back0, read_back1;
    user u;
    // Both fields are emptied between writing with 1039 and reading with 1068; otherwise the typed
    // digits could pass for the answer of the image. What comes back is padded: 4321 was written
    // as 43210000.
    u.type(1041, L"4321")
        .type(1029, L"55")
        .click(1039)
        .type(1041, L"")
        .type(1029, L"")
        .click(1068)
        .then([&](HWND d) {
            read_back0 = d->item(1041)->text();
            read_back1 = d->item(1029)->text();
        })
        .press(htmlayout::VK_ESCAPE);
    edit_passwords(nullptr, dev);
    EXPECT_EQ(read_back0, L"43210000");
    EXPECT_EQ(read_back1, L"55000000");
}

// ---- time ----

TEST_F(dialog_test, time_dialog_checks_the_year_before_sending)
{
    image_device dev(t.dir); // a memory image keeps no clock: every sending fails there
    std::wstring now_date, now_box, early_box, late_box, clock;
    bool enter_kept_open = false;
    const auto today = timestamp::current().local().get_date();
    user u;
    // The timer message is sent by hand, so the clock field is filled without waiting for a real
    // tick.
    u.then([](HWND d) { send_message(d, WM_TIMER, 1); })
        .then([&](HWND d) { clock = d->item(1069)->text(); })
        .click(2005)
        .then([&](HWND box) { now_box = box_text(box); })
        .click(IDOK)
        .then([&](HWND d) { now_date = d->item(1054)->text(); })
        .then([](HWND d) {
            // The year 1999 must be stopped by the check itself, with message 38. The last second
            // of 2063, set further down, must pass the check and fail only at the sending, which
            // gives a different box.
            set_pickers(d, {1999, 1, 0, 1, 12, 0, 0, 0});
        })
        .click(2004)
        .then([&](HWND box) { early_box = box_text(box); })
        .click(IDOK)
        .then([](HWND d) {
            set_pickers(d, {2063, 12, 0, 31, 23, 59, 59, 0});
        })
        .click(2004)
        .then([&](HWND box) { late_box = box_text(box); })
        .click(IDOK)
        .then([](HWND d) { d->document()->set_focus(d->item(1054)->element()); })
        .press(htmlayout::VK_RETURN)
        .then([&](HWND d) { enter_kept_open = d && d->item(1069) != nullptr; })
        .click(IDCANCEL);
    set_controller_time(nullptr, dev);
    EXPECT_TRUE(std::regex_match(clock, std::wregex(L"\\d\\d:\\d\\d:\\d\\d"))) << clock;
    // Ten characters such as 05.03.2024 and the closing zero fit into the sixteen.
    wchar_t expected[16];
    std::swprintf(expected, 16, L"%02ld.%02ld.%04ld", today.day, today.month, today.year);
    EXPECT_EQ(now_date, expected); // the computer's time shown before it is sent
    EXPECT_NE(now_box, message_text(38));
    EXPECT_EQ(early_box, message_text(38));
    EXPECT_NE(late_box, message_text(38));
    EXPECT_NE(late_box, L"(no message box)");
    EXPECT_TRUE(enter_kept_open);
}

TEST_F(dialog_test, time_pickers_refuse_what_they_cannot_show)
{
    app_device dev;
    std::wstring bad_time, bad_date, shown_time, shown_date;
    std::optional<timestamp> picked;
    time_dlg dlg(dev);
    user u;
    // The pickers exist only while the dialog is open, so the calls are made from a step inside
    // the modal loop. 30 February and 24 hours are refused with an exception, and the valid values
    // set afterwards show that the dialog still works after both.
    u.then([&](HWND) {
         try {
             dlg.set_pickers({2024, 2, 30}, {1, 2, 3});
         } catch (const std::exception& e) {
             bad_date = what_text(e);
         }
         try {
             dlg.set_pickers({2024, 2, 29}, {24, 0, 0});
         } catch (const std::exception& e) {
             bad_time = what_text(e);
         }
         dlg.set_pickers({2024, 2, 29}, {7, 8, 9});
         shown_time = dlg.hwnd()->item(1053)->text();
         shown_date = dlg.hwnd()->item(1054)->text();
         picked = dlg.pickers();
     }).click(IDCANCEL);
    dlg.do_modal(nullptr);
    EXPECT_EQ(bad_date, message_text(35)); // the time picker holds a whole date as well
    EXPECT_EQ(bad_time, message_text(35));
    EXPECT_EQ(shown_date, L"29.02.2024");
    // The optional is filled in the last lines of the callback, so an empty one means that the
    // steps did not get that far.
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, timestamp(2024, 2, 29, 7, 8, 9));
    EXPECT_EQ(format_time({7, 8, 9}), L"07:08:09");
}

// ---- new configuration ----

TEST_F(dialog_test, new_configuration_lists_groups_and_takes_the_double_clicked_type)
{
    installed_types installed{{L"korda42a", L"korda46x", L"korda42b", L"korda46y", L"korda46z", L"other"}};
    std::vector<int> data;
    std::vector<std::wstring> heights, texts;
    user u;
    u.then([&](HWND d) {
         // Each option carries the index of its prototype as its value, which differs from its
         // place in the list once the types are grouped: korda42b is prototype 2 but stands
         // second. The -1 would reveal an option without a value.
         for (auto o : d->item(1025)->element().find_all("option")) {
             data.push_back(o.get_attribute_int("value", -1));
             heights.push_back(o.get_style_attribute("height"));
             texts.push_back(o.text());
         }
     }).then([](HWND d) {
        // The fourth row holds prototype 3. The click selects it and the double click accepts it,
        // so no OK is needed.
        auto item = d->item(1025)->element().find_all("option")[3];
        d->document()->click(item);
        d->document()->double_click(item);
    });
    EXPECT_EQ(choose_new_prototype(nullptr, device::factory::prototypes()), 3);
    EXPECT_EQ(data, (std::vector<int>{0, 2, 1, 3, 4, 5}));
    EXPECT_EQ(texts[0], L"Описание korda42a");
    // The taller rows are those where korda46 and then the type without such a prefix begin; the
    // first row of the list stays low.
    const std::vector<std::wstring> expected{L"16px", L"16px", L"24px", L"16px", L"16px", L"24px"};
    EXPECT_EQ(heights, expected);
}

// Twenty-five types in two groups: the list and the dialog grow to show every row at once.
TEST_F(dialog_test, new_configuration_shows_every_row)
{
    std::vector<std::wstring> types;
    for (wchar_t c = L'a'; c < L'a' + 12; ++c)
        types.push_back(std::wstring(L"korda42") + c);
    for (wchar_t c = L'a'; c < L'a' + 13; ++c)
        types.push_back(std::wstring(L"korda46") + c);
    std::vector<int> heights;
    // The long list comes first and the short one second, and the height comparison at the end
    // relies on that order.
    for (std::size_t shown : {types.size(), std::size_t(3)}) {
        installed_types installed{std::vector<std::wstring>(types.begin(), types.begin() + long(shown))};
        // Sums the height the list needs: 2 for its border, the room below the last row and the
        // height of each option as it is drawn.
        int rows = 2 + new_config_dlg::bottom_room, list = 0, window = 0;
        user u;
        u.then([&](HWND d) {
             for (auto o : d->item(1025)->element().find_all("option"))
                 rows += std::stoi(o.get_style_attribute("height"));
             const std::wstring h = d->item(1025)->element().get_style_attribute("height");
             // A list that was not resized has no height of its own in its style and counts with
             // the height from the resource.
             list = h.empty() ? new_config_dlg::list_height : std::stoi(h);
             window = d->window_rect().height();
         }).click(IDCANCEL);
        // The choice does not matter here; the call is made for the sizes its callback collects.
        choose_new_prototype(nullptr, device::factory::prototypes());
        EXPECT_GE(list, rows) << shown;
        heights.push_back(window);
    }
    // 25 rows of 16 px, the second group's first row 24 px, the border and the room below the last
    // row: the dialog grew by the rows past the list's own height; a few rows leave it as the
    // resource makes it.
    EXPECT_EQ(heights[0] - heights[1], 25 * 16 + 8 + 2 + new_config_dlg::bottom_room - new_config_dlg::list_height);
}

TEST_F(dialog_test, new_configuration_keeps_its_rectangle_on_ok_only)
{
    installed_types installed{{L"korda42a", L"korda46x"}};
    const rect moved{40, 50, 640, 700};
    rect reopened, after_cancel;
    {
        // The first of three openings moves the window and confirms. Nothing is clicked in the
        // list, yet OK returns prototype 0, so a row is selected from the start.
        user u;
        u.then([&](HWND d) { d->move(moved); }).click(IDOK);
        new_config_dlg dlg(device::factory::prototypes());
        ASSERT_EQ(dlg.do_modal(nullptr), IDOK);
        EXPECT_EQ(dlg.selected, 0);
    }
    {
        user u;
        // The second opening reads the kept rectangle before moving the window elsewhere, then
        // cancels, so the new place must not be stored.
        u.then([&](HWND d) {
             reopened = d->window_rect();
             d->move({10, 10, 700, 800});
         }).click(IDCANCEL);
        EXPECT_EQ(choose_new_prototype(nullptr, device::factory::prototypes()), -1);
    }
    {
        user u;
        // The third opening sees the rectangle of the first OK, which shows that Cancel in between
        // stored nothing.
        u.then([&](HWND d) { after_cancel = d->window_rect(); }).click(IDCANCEL);
        choose_new_prototype(nullptr, device::factory::prototypes());
    }
    EXPECT_EQ(reopened, moved);
    EXPECT_EQ(after_cancel, moved);
}

TEST_F(dialog_test, about_lists_the_modules)
{
    installed_types installed{{L"korda42a"}};
    std::vector<std::wstring> headers, last_files;
    std::wstring title;
    user u;
    u.then([&](HWND d) {
         headers = list_headers(d, 1071);
         const int n = list_count(d, 1071);
         // Reads the last two rows; the lower bound of 0 keeps the index valid if the list is
         // shorter than that. The size is asserted below before the first of them is used.
         for (int i = std::max(0, n - 2); i < n; ++i)
             last_files.push_back(list_cell(d, 1071, i, 0));
         title = d->item(1072)->text();
     }).click(IDOK);
    show_about(nullptr);
    EXPECT_EQ(headers, (std::vector<std::wstring>{L"Файл", L"Версия", L"Описание"}));
    EXPECT_EQ(title, L"Программа конфигурирования устройств серии КОРДА®");
    ASSERT_EQ(last_files.size(), 2u);
    EXPECT_EQ(last_files[0], L"platform.so");
}

// ---- validation ----

TEST_F(dialog_test, validation_lists_errors_only_goes_to_and_copies_the_chosen_record)
{
    app_device dev;
    // The three causes differ, so the record that comes back can be recognised by its number
    // alone.
    unit::validator v(dev);
    v.add({unit::validator::record::warning, L"первое предупреждение", &dev, 1});
    v.add({unit::validator::record::warning, L"второе предупреждение", nullptr, 2});
    v.add({unit::validator::record::error, L"ошибка диапазона", &dev, 3});
    int rows = 0;
    std::wstring icon, source, text;
    bool continue_shown = true, go_disabled_first = false, go_enabled_after = false;
    user u;
    // With the two warnings hidden, row 0 is the third record. The cause 3 checked at the end
    // therefore shows that the row is translated back to its record and not used as an index.
    u.then([&](HWND d) {
         rows = list_count(d, 1083);
         icon = list_icon(d, 1083, 0);
         source = list_cell(d, 1083, 0, 1);
         text = list_cell(d, 1083, 0, 2);
         continue_shown = d->item(5)->visible();
         // There is no record to go to until a row is chosen, so the button is read before and
         // after the click on the row.
         go_disabled_first = !d->item(IDOK)->enabled();
         d->document()->click(d->item(1083)->element().find_first(".row"));
     })
        .then([&](HWND d) {
            go_enabled_after = d->item(IDOK)->enabled();
            // Ctrl+C copies the text of the selected row, which is why it comes after the click.
            d->document()->press('C', htmlayout::CONTROL_KEY_PRESSED);
        })
        .click(IDOK);
    const unit::validator::record* selected = nullptr;
    EXPECT_EQ(show_validation(nullptr, v, false, true, selected), IDOK);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(icon, L"error");
    EXPECT_EQ(source, dev.name());
    EXPECT_EQ(text, L"ошибка диапазона");
    EXPECT_FALSE(continue_shown);
    EXPECT_TRUE(go_disabled_first);
    EXPECT_TRUE(go_enabled_after);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->cause(), 3);
    EXPECT_EQ(ui::get().clipboard_text(), L"ошибка диапазона");
}

TEST_F(dialog_test, validation_continue_and_kept_layout)
{
    app_device dev;
    unit::validator v(dev);
    v.add({unit::validator::record::warning, L"без источника", nullptr, 0});
    v.add({unit::validator::record::error, L"ошибка", nullptr, 1});
    int rows = 0;
    // Starts as a question mark because the expected cell is empty; an empty start value would
    // hide a callback that did not run.
    std::wstring empty_source = L"?";
    user u;
    u.then([&](HWND d) {
         rows = list_count(d, 1083);
         empty_source = list_cell(d, 1083, 0, 1);
         d->set_placement({SW_SHOWNORMAL, {30, 40, 830, 640}});
         // The page shows the description column, then the user drags it wider.
         const auto column = d->item(1083)->element().find_all(".column").at(2).node_id();
         // The first box is the width the page reports by itself, the second the change made by
         // the user. Only the second may be stored, as the 420 below confirms.
         d->document()->set_element_box(column, {0, 0, 350, 18});
         d->document()->set_element_box(column, {0, 0, 420, 18});
     }).click(5);
    const unit::validator::record* selected = nullptr;
    EXPECT_EQ(show_validation(nullptr, v, true, false, selected), validator_dlg::go_on);
    // Continuing chooses no record, so the pointer keeps its null.
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(empty_source, L"");

    // The layout is read straight from the store, where the closing dialog put it under its own
    // name.
    s11n::storage root;
    s11n::registry::read(s11n::registry::app_reg_key(), root);
    const auto& layout = root.get_child(L"ValidatorDlg");
    int left = 0, right = 0, width1 = 0, width2 = 0;
    layout.get(L"left", left);
    layout.get(L"right", right);
    layout.get(L"col_width1", width1);
    layout.get(L"col_width2", width2);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(right, 830);
    // No box was sent for this column, so it keeps the width it had at opening.
    EXPECT_EQ(width1, 120);
    EXPECT_EQ(width2, 420) << "the width the user gave it";

    // The next opening restores the rectangle and stored widths.
    s11n::storage wider;
    // Writes a single value over the stored layout. The rectangle found at the next opening is
    // still the old one, so the write adds to the stored branch and does not replace it.
    wider.put_child(L"ValidatorDlg").put(L"col_width2", 500);
    s11n::registry::write(s11n::registry::app_reg_key(), wider);
    rect restored;
    int width = 0;
    user again;
    again
        .then([&](HWND d) {
            restored = d->get_placement().normal;
            width = list_column_width(d, 1083, 2);
        })
        .press(htmlayout::VK_ESCAPE);
    // Escape counts as Cancel.
    EXPECT_EQ(show_validation(nullptr, v, true, false, selected), IDCANCEL);
    EXPECT_EQ(restored, (rect{30, 40, 830, 640}));
    EXPECT_EQ(width, 500);
}

// ---- USB export ----

TEST_F(dialog_test, usb_export_needs_an_existing_path_and_a_serial_of_1_to_9999)
{
    const std::wstring folder = t.wfile("");
    write_bytes(t.file("plain.txt"), "x");
    struct row {
        std::wstring serial, path, message;
        int focus;
    };
    // A row with an empty message is expected to be accepted. The serial limits are tried on both
    // sides, 0 and 10000 refused, 1 and 9999 taken, and a plain file is accepted as the path just
    // like a folder.
    const std::vector<row> rows = {
        {L"10000", folder, message_text(41), 1079}, {L"", folder, message_text(41), 1079},
        {L"0", folder, message_text(42), 1079},     {L"12", t.wfile("missing"), message_text(40), 1076},
        {L"12", L"", message_text(40), 1076},       {L"9999", folder, L"", 0},
        {L"1", t.wfile("plain.txt"), L"", 0},
    };
    for (const auto& r : rows) {
        // Both start values differ from everything that is typed, so it can be seen whether the
        // dialog wrote its results. After a refusal and Cancel the serial must still be 7.
        unsigned short serial = 7;
        std::wstring path = L"/nowhere";
        refusal seen;
        user u;
        u.type(1079, r.serial).type(1076, r.path);
        // An accepted row plays no refusal, so the untouched record, with empty text and focus 0,
        // matches the row's own empty values.
        if (r.message.empty())
            u.click(IDOK);
        else
            refuse_ok(u, seen).click(IDCANCEL);
        const bool ok = ask_usb_export(nullptr, serial, path);
        EXPECT_EQ(ok, r.message.empty()) << r.serial;
        EXPECT_EQ(seen.text, r.message) << r.serial;
        EXPECT_EQ(seen.focus, r.focus) << r.serial;
        if (ok) {
            EXPECT_EQ(serial, std::stoi(r.serial));
            EXPECT_EQ(path, r.path);
        } else {
            EXPECT_EQ(serial, 7);
        }
    }
}

TEST_F(dialog_test, usb_export_offers_the_last_values_and_browses)
{
    unsigned short serial = 42;
    std::wstring path = t.wfile("");
    std::wstring shown_serial, shown_path, title;
    user u;
    u.then([&](HWND d) {
         shown_serial = d->item(1079)->text();
         shown_path = d->item(1076)->text();
     })
        .click(1077)
        .click(IDOK);
    const std::wstring picked = t.wfile("");
    // The fourth argument takes the place of the folder dialog: the click on 1077 calls it with
    // the caption, and the path it returns goes into the field. No second window opens.
    EXPECT_TRUE(ask_usb_export(nullptr, serial, path, [&](HWND, const std::wstring& caption) {
        title = caption;
        return std::optional<std::wstring>(picked);
    }));
    EXPECT_EQ(shown_serial, L"42");
    EXPECT_EQ(shown_path, t.wfile(""));
    EXPECT_EQ(title, message_text(43));
    EXPECT_EQ(serial, 42);
}

TEST_F(dialog_test, usb_export_browses_with_the_folder_dialog)
{
    unsigned short serial = 3;
    std::wstring path = t.wfile("");
    std::wstring title, after;
    user u;
    // Without the fourth argument, 1077 opens a second modal window above the first. The next
    // callback gets that window, Escape closes it alone, and the callback after that is back in
    // the export dialog.
    u.click(1077)
        .then([&](HWND folders) {
            title = folders && folders->item(file_dlg_title) ? folders->item(file_dlg_title)->text() : L"";
        })
        .press(htmlayout::VK_ESCAPE)
        .then([&](HWND d) { after = d->item(1076)->text(); })
        .click(IDCANCEL);
    EXPECT_FALSE(ask_usb_export(nullptr, serial, path));
    EXPECT_EQ(title, message_text(43));
    EXPECT_EQ(after, t.wfile("")); // cancelled: the path stays
}

// ---- crash report ----

namespace {

// Sends the report files into the folder of the test, so a search there finds only its own. The
// folder belongs to the base class: it is made before TMPDIR is set and removed after TMPDIR has
// been cleared.
struct crash_dialog_test : dialog_test {
    crash_dialog_test() { setenv("TMPDIR", t.dir.c_str(), 1); }
    ~crash_dialog_test() override { unsetenv("TMPDIR"); }
};

} // namespace

TEST_F(crash_dialog_test, report_dialog_texts_and_the_configuration_on_request)
{
    installed_types installed{{L"korda46t"}};
    fake_ui doc_ui;
    // The document has no file yet, so adding the configuration to the report has to save it
    // first.
    document doc(device::factory::make(L"korda46t"), doc_ui);
    crashrpt::report rep(0, nullptr);
    std::wstring caption, headline, maker, send, dont;
    std::map<std::wstring, std::wstring> checked, unchecked, again;
    user u;
    // Box 1005 is switched on, off and on again. The file list is copied after each click because
    // the dialog changes the report itself while it is open.
    u.then([&](HWND d) {
         caption = d->text();
         headline = d->item(1007)->text();
         maker = d->item(1010)->text();
         send = d->item(IDOK)->text();
         dont = d->item(IDCANCEL)->text();
     })
        .click(1005)
        .then([&](HWND) { checked = rep.files; })
        .click(1005)
        .then([&](HWND) { unchecked = rep.files; })
        .click(1005)
        .then([&](HWND) { again = rep.files; })
        .click(IDCANCEL);
    crashrpt::report_dlg dlg(rep, &doc);
    EXPECT_EQ(dlg.do_modal(nullptr), IDCANCEL);
    EXPECT_EQ(caption, L"app_tests");
    EXPECT_EQ(headline,
              L"Конфигурирование устройств серии КОРДА - обнаружена ошибка. Приложение будет закрыто.\n"
              L"Приносим извинения за неудобство.");
    EXPECT_EQ(maker, L"Передайте сведения об ошибке в АО \"Мирален\"");
    EXPECT_EQ(send, L"&Отправить отчет в техподдержу");
    EXPECT_EQ(dont, L"&Не отправлять");
    // A document never saved is saved into a new file of its own, for this user alone.
    const auto configs = files_like(t.dir, "app_tests-config-", ".oxf");
    // One file after two requests: the first saving gave the document its path, and the second
    // request uses it again.
    ASSERT_EQ(configs.size(), 1u);
    const std::wstring config = wide_path(configs[0]);
    EXPECT_EQ(std::filesystem::status(configs[0]).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(checked.at(config), message_text(48));
    EXPECT_EQ(checked.count(rep.log_path()), 1u);
    EXPECT_EQ(unchecked.count(config), 0u);
    EXPECT_EQ(again.count(config), 1u);
    EXPECT_EQ(doc.path(), config);
}

TEST_F(crash_dialog_test, contents_show_text_as_it_is_and_binary_as_a_dump)
{
    crashrpt::report rep(0, nullptr);
    std::string binary;
    // Bytes 0 to 32 are mostly control characters, so the file is shown as a dump. At sixteen
    // bytes to a line, the 33rd starts a third line.
    for (int i = 0; i < 33; ++i)
        binary += static_cast<char>(i);
    write_bytes(t.file("z.bin"), binary);
    // The files are kept in a map ordered by path. Both lie in the same folder, so the log, whose
    // name begins with an a, is row 0 and z.bin is row 1.
    rep.files[t.wfile("z.bin")] = L"Данные";
    std::vector<std::wstring> headers;
    std::wstring log_text, dump, first_file, size;
    user u;
    u.then([&](HWND d) {
         headers = list_headers(d, 1003);
         first_file = list_cell(d, 1003, 0, 0);
         size = list_cell(d, 1003, 1, 3);
         d->document()->click(d->item(1003)->element().find_all(".row")[0]);
     })
        .then([&](HWND d) {
            log_text = d->item(1004)->text();
            d->document()->click(d->item(1003)->element().find_all(".row")[1]);
        })
        .then([&](HWND d) { dump = d->item(1004)->text(); })
        .click(IDOK);
    crashrpt::report_details_dlg dlg(rep);
    dlg.do_modal(nullptr);
    EXPECT_EQ(headers, (std::vector<std::wstring>{L"Файл", L"Описание", L"Тип", L"Размер"}));
    EXPECT_TRUE(first_file.starts_with(L"app_tests-crash-") && first_file.ends_with(L".log"))
        << platform::sys::wide_to_utf8(first_file);
    EXPECT_EQ(size, file::size_str(t.file("z.bin")));
    EXPECT_EQ(log_text.rfind(L"System Information\n", 0), 0u) << log_text.substr(0, 80);
    // The dump prints groups of four bytes as one number with the lowest byte last: the bytes 00
    // 01 02 03 read as 03020100.
    EXPECT_EQ(dump.rfind(L"0x00000000: 03020100 07060504 0b0a0908 0f0e0d0c ", 0), 0u) << dump.substr(0, 80);
}

namespace {

// A screen the user looks at (attached) or one no page has opened.
struct fake_screen : window_listener {
    // Registers itself with the window layer, which calls it from then on, so the destructor has
    // to take it out before the object goes away.
    explicit fake_screen(bool on) : on(on) { ui::get().add_listener(this); }
    ~fake_screen() override { ui::get().remove_listener(this); }
    bool on;

protected:
    bool do_attached() override { return on; }
};

} // namespace

TEST_F(crash_dialog_test, crash_asks_only_when_a_screen_shows_the_windows)
{
    // Without a page nobody can answer the dialog: the report is packed instead of waited on.
    for (const bool attached : {false, true}) {
        SCOPED_TRACE(attached);
        // Archives of the previous round are removed, since the count below must speak for this
        // round alone.
        for (const auto& zip : files_like(t.dir, "app_tests-crashreport-", ".zip"))
            std::filesystem::remove(zip);
        // A window is open in both rounds, so the answer of the screen is the only difference
        // between them.
        dialog_window open;
        ASSERT_TRUE(open.create_from_html(nullptr, "<html><body width=80 height=40></body></html>"));
        fake_screen screen(attached);
        std::wstring asked;
        user u;
        // In the round without a screen these steps stay unused, and the empty text proves that no
        // dialog came up.
        u.then([&](HWND d) { asked = d->text(); }).click(IDCANCEL);
        crashrpt::handle_crash(0, nullptr);
        EXPECT_EQ(asked, attached ? L"app_tests" : L"");
        // When the user is asked and cancels, no archive is made; when nobody can be asked,
        // exactly one is.
        EXPECT_EQ(files_like(t.dir, "app_tests-crashreport-", ".zip").size(), attached ? 0u : 1u);
        open.destroy();
    }
}

// An error that ends the run is shown in a box once the main window is gone, then the report is
// offered; the run ends with -1.
TEST_F(crash_dialog_test, an_error_ending_the_run_is_shown_and_the_report_offered)
{
    installed_types installed{{L"korda46t"}};
    fake_screen screen(true);
    std::wstring shown, caption, asked;
    bool frame_gone = false;
    HWND main_window = nullptr;
    user u;
    u.then([&](HWND box) {
         // The handle is only passed to is_window as a value. The window behind it may already be
         // gone, so it must not be dereferenced here.
         frame_gone = main_window && !ui::get().is_window(main_window);
         shown = box_text(box);
         caption = box ? box->text() : L"";
     })
        .click(IDOK)
        .then([&](HWND d) { asked = d ? d->text() : L""; })
        .click(IDCANCEL);
    const int code = run_reporting([&]() -> int {
        // The frame is local to the callable, so the exception destroys it on its way out and the
        // box appears without a main window.
        main_frame frame;
        frame.create();
        main_window = frame.hwnd();
        throw std::runtime_error("Не удалось создать документ");
    });
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(frame_gone);
    EXPECT_EQ(shown, L"Не удалось создать документ");
    EXPECT_EQ(caption, L"Конфигурирование устройств серии КОРДА");
    EXPECT_EQ(asked, L"app_tests");
    // Checks that the user's steps were all used up, so both the box and the report dialog were
    // really closed by them.
    EXPECT_TRUE(u.done());
}

TEST(crash_dump, lines_of_sixteen_bytes)
{
    std::vector<unsigned char> bytes(33);
    // The letters A to Z repeat, so each byte can be recognised in the text column as well.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(0x41 + i % 26);
    struct row {
        std::size_t n;
        std::size_t lines;
    };
    for (auto r : {row{32, 2}, row{33, 3}, row{0, 0}, row{1, 1}}) {
        const std::string d = crashrpt::hex_dump(bytes.data(), r.n);
        // A part line is filled with blanks to the full 66 characters, line end included, so the
        // size is always a multiple of 66: 33 bytes need three lines, or 198 characters, and no
        // bytes give an empty text.
        EXPECT_EQ(d.size(), r.lines * 66) << r.n;
    }
    const std::string one = crashrpt::hex_dump(bytes.data(), 17);
    EXPECT_EQ(one.substr(0, 66), "0x00000000: 44434241 48474645 4c4b4a49 504f4e4d ABCDEFGHIJKLMNOP\r\n");
    // The seventeenth byte is 0x41 + 16 = 0x51, the letter Q. It is the lowest byte of its group
    // and therefore stands at the right end, after six blanks for the three absent bytes; the 27
    // blanks replace the other three groups.
    EXPECT_EQ(one.substr(66), "0x00000010: " + std::string(6, ' ') + "51 " + std::string(27, ' ') + "Q"
                                  + std::string(15, ' ') + "\r\n");

    // Each sample is eight bytes long. The first holds five control characters and a line feed,
    // which does not count against it, and still passes as text. In the second 0x0E replaces the
    // line feed, and the sixth control character makes it binary.
    const unsigned char five[] = {'a', 1, 2, 3, 4, 0x1F, '\n', 'b'};
    const unsigned char six[] = {'a', 1, 2, 3, 4, 0x1F, 0x0E, 'b'};
    EXPECT_TRUE(crashrpt::is_text(five, sizeof five));
    EXPECT_FALSE(crashrpt::is_text(six, sizeof six));
}

} // namespace dialogs_test
