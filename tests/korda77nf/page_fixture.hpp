/*
 * Ties the КОРДА-77.НФ device, its frame and its tab table to the kit's page fixture, and adds the
 * gestures and state queries the page tests use. The traits parameterise both the window and the
 * driver. A driver edits the controls of one tab over a device the caller owns, and the tests read
 * that device after leave().
 */
#pragma once
// The КОРДА-77.НФ editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "korda77nf/nf_pages.hpp"
#include "helpers.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nf_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda77nf;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda77nf::nf_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;

struct page_driver : page_fixture::page_driver<traits> {
    // The tab is remembered because leave() must show a different one.
    page_driver(korda77nf& d, const std::string& tab) : page_fixture::page_driver<traits>(d, tab), tab_name(tab) {}

    // The user types into the field and leaves it.
    void enter(const hl::element& e, const std::wstring& text) const
    {
        // Focus moves to the title afterwards so that the field really loses it, as when the user
        // goes on.
        view().set_focus(e);
        type(e, text);
        view().set_focus(find(".page-title"));
    }
    void choose_text(const std::string& list, const std::wstring& value) const
    {
        view().user_value(named(list), hl::value(value));
    }
    bool enabled(const std::string& name) const { return !disabled(named(name)); }
    bool checked(const std::string& name) const { return ::kit::control_value(named(name)).get(false); }
    hl::element radio(const char* group, int value) const
    {
        return find(std::string("fieldset[name='") + group + "'] [type='radio'][value='" + std::to_string(value)
                    + "']");
    }
    // The user leaves the page for another tab, which commits it.
    void leave() const { w.show(tab_name == "params" ? "general" : "params"); }

    std::string tab_name;
};

// A control without a number gives -1, which cannot pass for a stored 0.
inline int int_of(const hl::element& e)
{
    return ::kit::control_value(e).get(-1);
}

// The default boards match a new device, one ex board and no us board. Mind the order: electric
// comes second here but last in modif_of.
inline korda77nf device_of(version v, bool electric = false, unsigned ex = 1, unsigned us = 0)
{
    korda77nf d;
    d.set_mod(modif_of(v, ex, us, electric));
    return d;
}

} // namespace nf_test
