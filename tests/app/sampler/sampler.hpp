#pragma once
// The editor sampler: a page with every control and markup form the editor pages use, a
// dialog on the engine's dialog class, and the behaviours a module registers for them. What
// the page holds after each event is reported as one line "held NAME VALUE".

#include "platform/dom/kit.hpp"
#include "platform/win/page_dialog.hpp"
#include "platform/win/window.hpp"

#include <functional>
#include <memory>
#include <string>

namespace sampler {

using report_fn = std::function<void(const std::string&)>;

// The module's pages: resources by URL and behaviours by exact name.
class pages : public htmlayout::host {
public:
    explicit pages(report_fn report);
    ~pages() override;
    // Attaches the shared "myinput" behaviour to a field from code.
    void attach_input_behavior(htmlayout::element field);

protected:
    std::optional<std::string> do_load_data(htmlayout::view& v, const std::string& url) override;
    bool do_attach_behavior(htmlayout::view& v, htmlayout::attach_request& r) override;

private:
    struct behaviors;
    std::unique_ptr<behaviors> b_;
};

// The dialog of the sampler: two real-number fields under "myinput" and a computed sum; OK
// keeps the fields' values.
class sum_dialog : public htmlayout::dialog {
public:
    sum_dialog(platform::win::HWND parent, pages& p, std::wstring title);
    double a = 0, b = 0;

protected:
    void do_init(htmlayout::element root) override;
    bool on_event(htmlayout::element he, htmlayout::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    pages& pages_;
    std::wstring title_;
    htmlayout::element a_, b_, sum_, ok_;
};

// The sampler page in a child window of parent with a document of its own.
class editor {
public:
    editor(platform::win::HWND parent, report_fn report);
    ~editor();
    editor(const editor&) = delete;
    editor& operator=(const editor&) = delete;

    platform::win::HWND hwnd() { return &window_; }
    htmlayout::element root();
    // The line reported for an element that changed: "held NAME VALUE".
    std::string held(htmlayout::element e);

private:
    class events;
    report_fn report_;
    pages pages_;
    platform::win::window window_;
    std::unique_ptr<events> events_;
};

// The master style the field behaviours bring (IP and hex fields by type); once per process.
void register_styles();

} // namespace sampler
