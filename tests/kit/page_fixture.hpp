#pragma once
// The editor window of a family's configuration built in-process, its pages by tab name, and a
// driver of one page that acts as the user does. A module's fixture gives the family's types:
//   struct traits {
//       using device = ...;  // the module's device class
//       using frame = ...;   // its device editor
//       using page = ...;    // the page base
//       static const auto& tabs();                      // the tab names, in order
//       static htmlayout::value value(const htmlayout::element&);  // what a field holds
//   };

#include "platform/win/window.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace page_fixture {

namespace hl = ::htmlayout;

template <class Traits>
struct editor_window {
    using device = typename Traits::device;
    using page_base = typename Traits::page;

    explicit editor_window(device& d, platform::win::window* parent = nullptr) : dev(d), ed(d.make_editor(parent)) {}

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
    typename Traits::frame& frame() const { return static_cast<typename Traits::frame&>(*ed); }
    page_base& page_at(std::string_view name) const
    {
        const auto& tabs = Traits::tabs();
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

    device& dev;
    std::unique_ptr<page_base> ed;
};

// One page of an editor window, driven as a user: fields named, typed into and chosen from.
template <class Traits>
struct page_driver {
    page_driver(typename Traits::device& d, std::string tab) : w(d), tab_(std::move(tab))
    {
        if (tab_ != Traits::tabs().front())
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
    void type(const hl::element& e, const std::wstring& text) const { view().user_value(e, hl::value(text)); }
    void type(const std::string& field, const std::wstring& text) const { type(named(field), text); }
    std::wstring text(const hl::element& e) const { return Traits::value(e).to_string(); }
    std::wstring text(const std::string& field) const { return text(named(field)); }
    void click(const hl::element& e) const { view().click(e); }
    void click(const std::string& name) const { click(named(name)); }
    static bool disabled(const hl::element& e) { return e.get_state(hl::STATE_DISABLED); }
    static bool shown(const hl::element& e) { return e.get_style_attribute("display") != L"none"; }

    editor_window<Traits> w;

private:
    std::string tab_;
};

} // namespace page_fixture
