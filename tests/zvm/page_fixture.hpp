/*
 * Runs the editor window over a zvm2 inside a test and lets the test act on its controls as a user
 * would. The traits bind the shared fixture to this device, its frame and its tab list, and the
 * driver opens one tab and keeps its name for later page lookups. The device is taken by
 * reference, so a test sees a committed change in the same zvm2 it passed in.
 */
#pragma once
// The ЗВМ-12/24 editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "zvm/zvm_pages.hpp"
#include "helpers.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvm_test {

namespace hl = ::htmlayout;

struct traits {
    using device = zvm2;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return zvm::zvm_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;

struct page_driver : page_fixture::page_driver<traits> {
    page_driver(zvm2& d, const std::string& tab) : page_fixture::page_driver<traits>(d, tab), tab_name(tab) {}

    template <class Page>
    Page& page() const
    {
        return w.page<Page>(tab_name);
    }
    bool panel_shown() const { return shown(find(".editor")); }
    // The user types into the field and leaves it for the list.
    void enter(const hl::element& e, const std::wstring& text) const
    {
        view().set_focus(e);
        type(e, text);
        // Moving the focus away ends the edit, so the page under test must have a select widget to
        // take it.
        view().set_focus(find("widget[type='select']"));
    }
    void enter(const std::string& field, const std::wstring& text) const { enter(named(field), text); }
    std::vector<std::wstring> option_texts() const
    {
        std::vector<std::wstring> out;
        for (const hl::element& o : find("widget[type='select']").find_all("option"))
            out.push_back(o.text());
        return out;
    }

    std::string tab_name;
};

inline int int_of(const hl::element& e)
{
    // The fallback of -1 keeps a control that holds no integer from passing for one set to 0.
    return ::kit::control_value(e).get(-1);
}

inline zvm2 in_mode(net_mode_definition::value_type m, modif const& mod = modif_of(0, 1))
{
    zvm2 d;
    d.set_mod(mod);
    d.set_mode(m);
    return d;
}

inline bool tab_enabled(const editor_window& w, const char* name)
{
    return !w.tab(name).get_state(hl::STATE_DISABLED);
}

} // namespace zvm_test
