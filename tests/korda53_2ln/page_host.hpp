#pragma once
// One list page of the editor window, with the checks the page tests share.

#include "editors/panel_fields.hpp"
#include "page_fixture.hpp"

#include <memory>
#include <string>

namespace k53_test {

using ::kit::int_value;
using ::kit::is_checked;

class page_host {
public:
    // The editor window of the device with the tab of the page shown.
    template <class Page>
    static std::unique_ptr<page_host> make(korda53_2ln& dev, const std::string& tab)
    {
        auto h = std::unique_ptr<page_host>(new page_host(dev, tab));
        h->page_ = &h->driver_.w.page<Page>(tab);
        return h;
    }

    hl::view& view() const { return driver_.view(); }
    editor_window& window() { return driver_.w; }
    editor& page() const { return *page_; }
    template <class Page>
    Page& as() const
    {
        return dynamic_cast<Page&>(*page_);
    }
    hl::element root() const { return driver_.root(); }
    hl::element field(const std::string& selector) const { return driver_.find(selector); }
    hl::element named(const std::string& name) const { return driver_.named(name); }
    hl::element option(int key) const { return driver_.option(key); }

    // The user picks the list item of key (also one inside a closed group).
    void select(int key) const { view().user_value(field(".nav"), hl::value(key)); }
    void choose(const hl::element& list, int value) const { driver_.choose(list, value); }
    void choose(const std::string& name, int value) const { driver_.choose(name, value); }
    void click(const hl::element& e) const { driver_.click(e); }
    void click(const std::string& name) const { driver_.click(name); }
    void type(const hl::element& e, const std::wstring& text) const { view().user_value(e, hl::value(text)); }
    void type(const std::string& name, const std::wstring& text) const { driver_.type(name, text); }
    std::wstring text(const hl::element& e) const { return ::korda53_2ln::control_value(e).to_string(); }
    std::wstring text(const std::string& name) const { return driver_.text(name); }
    static bool disabled(const hl::element& e) { return e.get_state(hl::STATE_DISABLED); }
    static bool shown(const hl::element& e) { return e.get_style_attribute("display") != L"none"; }

private:
    page_host(korda53_2ln& dev, const std::string& tab) : driver_(dev, tab) {}

    page_driver driver_;
    editor* page_ = nullptr;
};

} // namespace k53_test
