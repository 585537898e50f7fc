#pragma once
// What the page tests of the device modules share: message boxes answered as a user does, the
// options of a list, and a page of fields in a headless view with a module's behaviours.

#include "common/protocol.hpp"
#include "common/protocol_params.hpp"
#include "platform/dom/driver.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace page_checks {

namespace hl = ::htmlayout;

// The device's exchanges go to the simulated controller on the pseudo-terminal of srv.
template <class Device, class Server>
void use_simulator(Device& dev, const Server& srv)
{
    protocol::params p = dev.params();
    p.set_type(protocol_type_definition::korbus);
    p.set_use_tcp(false);
    p.set_portname(std::wstring(srv.tty().begin(), srv.tty().end()));
    p.set_addr(5);
    p.set_timeout(1000);
    dev.set_params(p);
}

// The text of the first message box shown while f runs, answered with button.
template <class F>
std::wstring message_of(F f, int button = platform::win::IDOK)
{
    std::wstring shown;
    wintest::user u;
    u.then([&shown](platform::win::HWND box) { shown = box->element().find_first("p.text").text(); });
    u.click(button);
    f();
    EXPECT_TRUE(u.done());
    return shown;
}

// Runs f while the user answers the boxes that come up with the buttons given, in order; the
// boxes as "caption: text".
template <class F>
std::vector<std::wstring> answer_boxes(F f, const std::vector<int>& buttons)
{
    std::vector<std::wstring> texts;
    wintest::user u;
    for (int b : buttons) {
        u.then([&texts](platform::win::HWND box) {
            ASSERT_NE(box, nullptr);
            texts.push_back(box->text() + L": " + box->element().find_first("p.text").text());
        });
        u.click(b);
    }
    f();
    EXPECT_TRUE(u.done());
    return texts;
}

// The options of a list or of a dropdown's popup, as "value=text".
// The root of a modal dialog's page, its element of name, the option of value in a list, and the
// values of a list's options in order.
inline hl::element top_root(platform::win::HWND top)
{
    return top->document()->root();
}

inline hl::element named(platform::win::HWND top, const std::string& name)
{
    return top_root(top).find_first("[name='" + name + "']");
}

// A look at a dialog that sees nothing.
inline void no_look(platform::win::HWND)
{}

// A dialog's edit() as a user meets it: LOOK sees the open window, then the button BUTTON ("OK" or
// "CANCEL") closes it; what edit() returned.
template <class Dialog, class Look>
bool run_dialog(Dialog& dialog, Look look, const std::string& button = "CANCEL")
{
    wintest::user u;
    u.then([&](platform::win::HWND top) {
        ASSERT_NE(top, nullptr);
        look(top);
        top->document()->click(named(top, button));
    });
    const bool ok = dialog.edit();
    EXPECT_TRUE(u.done());
    return ok;
}

inline hl::element item(const hl::element& list, int value)
{
    return list.find_first("option[value='" + std::to_string(value) + "']");
}

inline std::vector<int> values(const hl::element& list)
{
    std::vector<int> out;
    for (const hl::element& o : list.find_all("option"))
        out.push_back(o.get_attribute_int("value", -1));
    return out;
}

// The values of the options a select offers, in order of value.
inline std::vector<int> option_values(const hl::element& select)
{
    std::vector<int> values;
    for (const hl::element& o : select.find_all("option"))
        values.push_back(std::stoi(o.get_attribute("value")));
    std::sort(values.begin(), values.end());
    return values;
}

inline std::vector<std::wstring> options_of(const hl::element& e)
{
    std::vector<std::wstring> out;
    for (const hl::element& o : e.find_all("option"))
        out.push_back(o.get_attribute("value") + L"=" + o.text());
    return out;
}

// A right click on the field and a click on the item of `command` ("richtext:copy") in the menu
// it opens; false when no plain-text menu opens or it has no such item.
inline bool plaintext_command(hl::view& v, const hl::element& field, const std::string& command)
{
    v.context_click(field);
    const hl::element menu = v.popup();
    if (!menu || !menu.test("menu.plaintext-context") || !(v.popup_owner(menu) == field))
        return false;
    const hl::element li = menu.find_first("li[command='" + command + "']");
    if (!li)
        return false;
    v.click(li);
    return true;
}

// An output algorithm dialog driven by its block table: row j (from 0), a field of that row, and
// the operand of value chosen from the operand list a click on cell opens.
class algo_dialog_test : public wintest::loop_test {
protected:
    static hl::element row(platform::win::HWND top, unsigned j)
    {
        return top_root(top).find_first("#algos tr").parent().child(j + 1);
    }
    static hl::element in_row(platform::win::HWND top, unsigned j, const std::string& sel)
    {
        return row(top, j).find_first(sel);
    }
    static void pick(platform::win::HWND top, const hl::element& cell, int value)
    {
        top->document()->click(cell);
        const hl::element option = top_root(top).find_first("#op_list [value='" + std::to_string(value) + "']");
        ASSERT_TRUE(option) << value;
        top->document()->choose(option);
    }
};

// A page of field markup in a headless view whose behaviours come from attach, a module's
// behaviour registry.
template <bool (*attach)(hl::attach_request&)>
class fields_page : public hl::driver {
public:
    explicit fields_page(const std::string& body, const std::string& css = {})
    {
        add_resource("page.css", css);
        load("<html><head><link rel=\"stylesheet\" href=\"res:page.css\"></head><body>" + body + "</body></html>");
    }

protected:
    bool do_attach_behavior(hl::view&, hl::attach_request& r) override { return attach(r); }
};

} // namespace page_checks
