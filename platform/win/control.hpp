#pragma once
// A control: one element of a dialog's document, reached by its control id. What it does
// follows the element: a progress bar, a check box or radio button, a list or combo box
// (its <option> children), an edit field (its value), or a static text or button (its text).

#include "platform/win/notify.hpp"
#include "platform/win/window.hpp"

#include <memory>

namespace platform::win {

class control_window : public window {
public:
    enum class kind { text, edit, check, list, progress };
    kind type();

    // List and combo boxes: entries in order; -1 when nothing is selected.
    int add_string(const std::wstring& text);
    int count();
    int cur_sel();
    bool set_cur_sel(int index);
    std::wstring item_text(int index);
    void reset_content();

    // Progress bars.
    struct progress {
        int low = 0, high = 100, pos = 0, step = 10;
    };
    const progress& bar() const { return bar_; }

protected:
    // WM_NOTIFY with the record to the parent, header filled in; the parent's answer.
    std::intptr_t notify_parent(nmhdr& h, unsigned code);
    // WM_COMMAND with the control id and the code, queued for the parent.
    void command_parent(unsigned code);

    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    std::wstring do_get_text() const override;
    void do_set_text(const std::wstring& text) override;

private:
    std::vector<htmlayout::element> options();
    int set_pos(int pos);
    progress bar_;
};

// The control for a template element: by its type attribute ("list-view", "tree-view",
// "up-down", "ip-address"), an <input type=date|time> date-time picker, an <a> hyperlink,
// otherwise the plain control above.
std::unique_ptr<control_window> make_control_window(htmlayout::element e);

// Style rules of the common controls, for documents that show them.
extern const char* const common_controls_css;

} // namespace platform::win
