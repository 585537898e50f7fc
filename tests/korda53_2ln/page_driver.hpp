#pragma once
// One page resource of the module in a headless view, its page object built over it and
// driven as a user: items selected in its list, fields named, typed into and chosen.

#include "editors/page_resources.hpp"
#include "platform/dom/driver.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace k53_test {

namespace hl = ::htmlayout;

// The look the fields need to read and show their values: number formats and the popup cells.
inline const char* const page_css = R"(
.delay1 { -minvalue: 0; -maxvalue: 25.5; -step: 0.1; -format: "fdigits:1"; -filter: "0~9,"; }
.delay2 { -minvalue: 0; -maxvalue: 1275; -step: 5; -filter: "0~9"; }
.input-real { -format: "fdigits:5"; -filter: "0~9,-"; }
)";

template <class Page>
class page_driver : public hl::driver {
public:
    template <class Device>
    page_driver(Device& dev, const std::string& resource)
    {
        add_resource("page.css", page_css);
        const auto body = ::korda53_2ln::load_page_resource(::korda53_2ln::this_module(), "res:" + resource);
        if (!body)
            throw std::runtime_error("no page " + resource);
        load("<html><head><link rel=\"stylesheet\" href=\"res:page.css\"></head><body>" + *body + "</body></html>");
        page_ = std::make_unique<Page>(dev, root().find_first("body > div"));
        page_->refresh();
    }
    ~page_driver() { page_.reset(); }

    Page& page() { return *page_; }
    hl::view& view() { return window(); }
    hl::element named(const std::string& name) const { return root().find_first("[name='" + name + "']"); }
    hl::element option(int key) const { return root().find_first(".nav option[value='" + std::to_string(key) + "']"); }
    void select(int key) { view().click(option(key)); }
    void choose(const std::string& list, int value) { view().user_value(named(list), hl::value(value)); }
    void type(const std::string& field, const std::wstring& text) { view().user_value(named(field), hl::value(text)); }
    std::wstring text(const std::string& field) const { return ::korda53_2ln::control_value(named(field)).to_string(); }
    void click(const std::string& name) { view().click(named(name)); }

protected:
    bool do_attach_behavior(hl::view&, hl::attach_request& r) override { return ::korda53_2ln::attach_behavior(r); }

private:
    std::unique_ptr<Page> page_;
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

} // namespace k53_test
