#pragma once
// The engine's dialog: a page shown in a window of its own and run modally. The page's URLs and
// the behaviour names its style sheets give are asked of the host the dialog is given (a
// module's resources and behaviour registry). A click on a button named "OK" or with the role
// "default-button" ends it with 1, one named "CANCEL" or with the role "cancel-button" with 2
// (names in any case); Enter presses the default button, Escape and closing the window give 2.
// The caption is the page's <title>, the window's size the width and height its style sheet
// gives the html or body element.

#include "platform/dom/event_handler.hpp"
#include "platform/dom/view.hpp"
#include "platform/win/window.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace htmlayout {

class dialog : public event_handler, public host {
public:
    // pages: what answers the page's data and behaviour requests (null: nobody).
    explicit dialog(platform::win::HWND parent, host* pages = nullptr, unsigned subscription = HANDLE_BEHAVIOR_EVENT);
    ~dialog() override;

    // Loads the page and runs it modally: the result a button or the window gave, -1 when the
    // page does not load.
    int show_modal(std::string_view html);
    // The same with the page the host gives for url; -1 when it has none.
    int show_modal_url(const std::string& url);
    // Ends the running dialog with a result.
    void end(int result);

    // The dialog's window while it runs, null otherwise.
    platform::win::HWND hwnd() const;
    element root() const;
    int result() const { return result_; }

protected:
    // After the page is loaded, before it is shown.
    virtual void do_init(element /*root*/) {}

    bool on_event(element he, element target, unsigned cmd, std::uintptr_t reason) override;

    std::optional<std::string> do_load_data(view& v, const std::string& url) override;
    bool do_attach_behavior(view& v, attach_request& r) override;

private:
    class frame;
    class keys;
    void open();
    int run(std::string_view html);

    platform::win::HWND parent_;
    host* pages_;
    std::unique_ptr<frame> frame_;
    std::unique_ptr<keys> keys_;
    int result_ = 2;
    bool ended_ = false;
};

} // namespace htmlayout
