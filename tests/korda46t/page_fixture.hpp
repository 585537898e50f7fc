#pragma once
// The editor window of a configuration built in-process, and its pages by tab name.

#include "editors/device_editor.hpp"
#include "korda46t.hpp"
#include "korda46t/editor_pages.hpp"
#include "platform/win/window.hpp"
#include "sim/server.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace k46_test {

namespace hl = ::htmlayout;

struct editor_window {
    explicit editor_window(::korda46t::korda46t& d, platform::win::window* parent = nullptr)
        : dev(d), ed(d.make_editor(parent))
    {}

    hl::element root() const { return static_cast<platform::win::window*>(ed->hwnd())->document()->root(); }
    hl::element page_root(std::string_view name) const
    {
        return root().find_first(".tabs > div[name='" + std::string(name) + "']");
    }
    hl::element field(std::string_view page, std::string_view name) const
    {
        return page_root(page).find_first("[name='" + std::string(name) + "']");
    }
    template <class Page>
    Page& page(std::string_view name) const
    {
        const auto& tabs = ::korda46t::editor_tabs;
        const auto i = std::size_t(std::find(tabs.begin(), tabs.end(), name) - tabs.begin());
        auto* p = dynamic_cast<Page*>(static_cast<::korda46t::device_editor&>(*ed).pages().at(i).get());
        if (!p)
            throw std::logic_error("no page " + std::string(name));
        return *p;
    }

    ::korda46t::korda46t& dev;
    std::unique_ptr<editor> ed;
};

// The device's exchanges go to the simulated controller on the pseudo-terminal of srv.
inline void use_simulator(::korda46t::korda46t& dev, const sim::server& srv)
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

} // namespace k46_test
