#pragma once
// The editor pages of a КОРДА-77 group signalling controller: the side of the device a module's
// pages edit and the profile that picks a module's tabs, their pages and the switches of its
// editor window.

#include "common/editor.hpp"
#include "editors/device_editor.hpp"
#include "editors/tab_pages.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kit::family77 {

// The device of a page as the side of it Host presents, by each kind of device of the group.
template <class Host>
Host& host_of(::device& dev);

struct signal_page_profile {
    // The root names of the tabs, in the order of the strip.
    std::span<const std::string_view> tabs;
    device_editor_switches switches;
    // The page of each tab name.
    const page_maker_table& (*makers)() = nullptr;
    // The optional blocks of the shared markup (attribute "needs") the module's pages hold; the
    // others are dropped before the pages bind their fields.
    std::span<const std::string_view> blocks = {};
};

std::vector<std::unique_ptr<editor>> make_signal_pages(signal_page_profile const& profile, ::device& dev,
                                                       htmlayout::element const& root);

} // namespace kit::family77
