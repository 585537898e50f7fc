#pragma once
// One page of the editor built in-process over its own page resource, and driven as a user.

#include "editors/page_fields.hpp"
#include "editors/page_resources.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <memory>
#include <string>
#include <vector>

namespace k53_test {

namespace hl = ::htmlayout;
using ::korda53_2ln::int_value;
using ::korda53_2ln::is_checked;

class page_host : private hl::host {
public:
    // The page file (a resource of the family) loaded into a window, and the page editor made over
    // its panel and refreshed.
    template <class Page>
    static std::unique_ptr<page_host> make(korda53_2ln& dev, const std::string& file, const std::string& panel)
    {
        auto h = std::unique_ptr<page_host>(new page_host(file));
        h->root_ = h->view().root().find_first("div[name='" + panel + "']");
        h->page_ = std::make_unique<Page>(dev, h->root_);
        h->page_->refresh();
        return h;
    }
    ~page_host() override
    {
        page_.reset();
        window_.destroy();
    }

    hl::view& view() const { return *const_cast<platform::win::window&>(window_).document(); }
    editor& page() const { return *page_; }
    template <class Page>
    Page& as() const
    {
        return dynamic_cast<Page&>(*page_);
    }
    hl::element root() const { return root_; }
    hl::element field(const std::string& selector) const { return root_.find_first(selector); }
    hl::element named(const std::string& name) const { return field("[name='" + name + "']"); }
    hl::element option(int key) const { return field(".nav option[value='" + std::to_string(key) + "']"); }

    // The user picks the list item of key.
    void select(int key) const { view().user_value(field(".nav"), hl::value(key)); }
    void choose(const hl::element& list, int value) const { view().user_value(list, hl::value(value)); }
    void choose(const std::string& name, int value) const { choose(named(name), value); }
    void click(const hl::element& e) const { view().click(e); }
    void click(const std::string& name) const { click(named(name)); }
    void type(const hl::element& e, const std::wstring& text) const { view().user_value(e, hl::value(text)); }
    void type(const std::string& name, const std::wstring& text) const { type(named(name), text); }
    std::wstring text(const hl::element& e) const { return ::korda53_2ln::control_value(e).to_string(); }
    std::wstring text(const std::string& name) const { return text(named(name)); }
    static bool disabled(const hl::element& e) { return e.get_state(hl::STATE_DISABLED); }
    static bool shown(const hl::element& e) { return e.get_style_attribute("display") != L"none"; }

private:
    explicit page_host(const std::string& file)
    {
        window_.create(nullptr, L"", true);
        view().set_host(this);
        view().load_html("<html><body><include src=\"res:" + file + "\"></include></body></html>");
        window_.show(platform::win::SW_SHOW);
    }
    std::optional<std::string> do_load_data(hl::view&, const std::string& url) override
    {
        return ::korda53_2ln::load_page_resource(::korda53_2ln::this_module(), url);
    }
    bool do_attach_behavior(hl::view&, hl::attach_request& r) override { return ::korda53_2ln::attach_behavior(r); }

    platform::win::window window_;
    hl::element root_;
    std::unique_ptr<editor> page_;
};

// The options of a list or of a dropdown's popup, as "value=text".
inline std::vector<std::wstring> options_of(const hl::element& e)
{
    std::vector<std::wstring> out;
    for (const hl::element& o : e.find_all("option"))
        out.push_back(o.get_attribute("value") + L"=" + o.text());
    return out;
}

} // namespace k53_test
