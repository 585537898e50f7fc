/*
 * Opens a device's editor window in-process and lets tests find its pages and fields and act on
 * them. editor_window owns the window and reaches a page by its tab name, either as elements or as
 * the page object; list_page_driver works on one tab of it and sends clicks and values through the
 * view. Both hold the device by reference, so the device must outlive them.
 */
#pragma once
// The editor window of a configuration built in-process, and its pages by tab name.

#include "editors/device_editor.hpp"
#include "korda46t.hpp"
#include "kit/page_checks.hpp"
#include "family46/pages/editor_pages.hpp"
#include "platform/win/window.hpp"
#include "sim/server.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace k46_test {

namespace hl = ::htmlayout;

// The module's editor window as the page kits drive it.
struct traits {
    using device = korda46t;
    using frame = ::korda46t::device_editor;
    using page = editor;
    static const auto& tabs() { return ::kit::family46::editor_tabs; }
    static hl::value value(const hl::element& e) { return ::korda46t::control_value(e); }
};

struct editor_window {
    explicit editor_window(::korda46t::korda46t& d, platform::win::window* parent = nullptr)
        : dev(d), ed(d.make_editor(parent))
    {}

    hl::element root() const { return static_cast<platform::win::window*>(ed->hwnd())->document()->root(); }
    hl::element page_root(std::string_view name) const
    {
        // The ">" limits the match to direct children of the tabs, so a div of the same name
        // deeper in a page is not taken for the page.
        return root().find_first(".tabs > div[name='" + std::string(name) + "']");
    }
    hl::element field(std::string_view page, std::string_view name) const
    {
        return page_root(page).find_first("[name='" + std::string(name) + "']");
    }
    template <class Page>
    Page& page(std::string_view name) const
    {
        const auto& tabs = ::kit::family46::editor_tabs;
        // pages() is expected in the same order as the tab names. An unknown name gives the index
        // one past the last tab, which is left to at() to reject; a page of another type throws
        // below.
        const auto i = std::size_t(std::find(tabs.begin(), tabs.end(), name) - tabs.begin());
        auto* p = dynamic_cast<Page*>(static_cast<::korda46t::device_editor&>(*ed).pages().at(i).get());
        if (!p)
            throw std::logic_error("no page " + std::string(name));
        return *p;
    }

    ::korda46t::korda46t& dev;
    std::unique_ptr<editor> ed;
};

// One list page of an editor window, driven as a user: the item of key selected in its list,
// fields named and typed into.
struct list_page_driver {
    list_page_driver(::korda46t::korda46t& d, std::string tab) : dev(d), tab_(std::move(tab))
    {
        w = std::make_unique<editor_window>(dev);
        // The window must exist first, because view() goes through w.
        view().click(w->root().find_first("div[panel='" + tab_ + "']"));
    }
    hl::view& view() const { return *static_cast<platform::win::window*>(w->ed->hwnd())->document(); }
    hl::element root() const { return w->page_root(tab_); }
    hl::element named(const std::string& name) const { return root().find_first("[name='" + name + "']"); }
    hl::element option(int key) const { return root().find_first(".nav option[value='" + std::to_string(key) + "']"); }
    // The page handles this as a user's click and may refuse to leave the current item, so a test
    // that cares reads the list's value afterwards.
    void select(int key) const { view().click(option(key)); }
    void choose(const std::string& list, int value) const { view().user_value(named(list), hl::value(value)); }
    void type(const std::string& field, const std::wstring& text) const
    {
        view().user_value(named(field), hl::value(text));
    }
    std::wstring text(const std::string& field) const { return ::korda46t::control_value(named(field)).to_string(); }
    void click(const std::string& name) const { view().click(named(name)); }

    ::korda46t::korda46t& dev;
    // Held by pointer so that a test can close the window early with reset().
    std::unique_ptr<editor_window> w;

private:
    std::string tab_;
};

using page_checks::message_of;

using page_checks::use_simulator;

using page_checks::options_of;

} // namespace k46_test
