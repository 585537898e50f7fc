#pragma once
// The editor window of a КОРДА-53 configuration built in-process, its pages by tab name, and a
// driver of one page that acts as the user does.

#include "editors/device_editor.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "sim/server.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace k53_test {

namespace hl = ::htmlayout;

struct editor_window {
    explicit editor_window(korda53_2ln& d, platform::win::window* parent = nullptr) : dev(d), ed(d.make_editor(parent))
    {}

    hl::view& view() const { return *window().document(); }
    platform::win::window& window() const { return *static_cast<platform::win::window*>(ed->hwnd()); }
    hl::element root() const { return view().root(); }
    hl::element tab(std::string_view name) const
    {
        return root().find_first(".tabs > .strip > [panel='" + std::string(name) + "']");
    }
    hl::element page_root(std::string_view name) const
    {
        return root().find_first(".tabs > div[name='" + std::string(name) + "']");
    }
    ::korda53_2ln::device_editor& frame() const { return static_cast<::korda53_2ln::device_editor&>(*ed); }
    editor& page_at(std::string_view name) const
    {
        const auto& tabs = editor_tabs;
        const auto i = std::size_t(std::find(tabs.begin(), tabs.end(), name) - tabs.begin());
        return *frame().pages().at(i);
    }
    template <class Page>
    Page& page(std::string_view name) const
    {
        auto* p = dynamic_cast<Page*>(&page_at(name));
        if (!p)
            throw std::logic_error("no page " + std::string(name));
        return *p;
    }
    // The user clicks the tab of the page.
    void show(std::string_view name) const { view().click(tab(name)); }

    korda53_2ln& dev;
    std::unique_ptr<editor> ed;
};

// One page of an editor window, driven as a user: fields named, typed into and chosen from.
struct page_driver {
    page_driver(korda53_2ln& d, std::string tab) : w(d), tab_(std::move(tab))
    {
        if (tab_ != editor_tabs.front())
            w.show(tab_);
    }
    hl::view& view() const { return w.view(); }
    hl::element root() const { return w.page_root(tab_); }
    hl::element named(const std::string& name) const { return root().find_first("[name='" + name + "']"); }
    hl::element find(const std::string& selector) const { return root().find_first(selector); }
    hl::element option(int key) const { return root().find_first(".nav option[value='" + std::to_string(key) + "']"); }
    void select(int key) const { view().click(option(key)); }
    void choose(const hl::element& list, int value) const { view().user_value(list, hl::value(value)); }
    void choose(const std::string& list, int value) const { choose(named(list), value); }
    void type(const std::string& field, const std::wstring& text) const
    {
        view().user_value(named(field), hl::value(text));
    }
    std::wstring text(const std::string& field) const { return ::korda53_2ln::control_value(named(field)).to_string(); }
    void click(const hl::element& e) const { view().click(e); }
    void click(const std::string& name) const { click(named(name)); }

    editor_window w;

private:
    std::string tab_;
};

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

// The device's exchanges go to the simulated controller on the pseudo-terminal of srv.
inline void use_simulator(korda53_2ln& dev, const sim::server& srv)
{
    protocol::params p = dev.params();
    p.set_type(protocol_type_definition::korbus);
    p.set_use_tcp(false);
    p.set_portname(std::wstring(srv.tty().begin(), srv.tty().end()));
    p.set_addr(5);
    p.set_timeout(1000);
    dev.set_params(p);
}

// The options of a list or of a dropdown's popup, as "value=text".
inline std::vector<std::wstring> options_of(const hl::element& e)
{
    std::vector<std::wstring> out;
    for (const hl::element& o : e.find_all("option"))
        out.push_back(o.get_attribute("value") + L"=" + o.text());
    return out;
}

} // namespace k53_test
