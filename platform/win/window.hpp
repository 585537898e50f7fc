#pragma once
// Windows and their handles. A top-level window shows a document of the page engine; a child
// window (a control) is an element of its top-level window's document. Handles are checked
// against the live windows before use, so a stale handle is refused, never followed.

#include "platform/dom/view.hpp"
#include "platform/win/messages.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::win {

class window;
using HWND = window*;

struct rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const rect&) const = default;
};

// The restored rectangle and how the window is shown (SW_SHOWMAXIMIZED = 3 ...).
struct placement {
    int show_cmd = SW_SHOWNORMAL;
    rect normal;
    bool operator==(const placement&) const = default;
};

class window {
public:
    window();
    virtual ~window();
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    HWND hwnd() { return this; }

    // A top-level window (no parent) gets a document of its own, and so does a child asked to
    // (an MDI child); other children share their parent's document.
    void create(HWND parent, const std::wstring& text = {}, bool own_document = false);
    bool has_own_document() const { return view_ != nullptr; }
    // A control: the element e of the parent's document, with a control id.
    void create_control(HWND parent, int id, htmlayout::element e);
    void destroy();
    bool is_created() const { return created_; }

    HWND parent() const { return parent_; }
    HWND owner() const { return owner_; }
    void set_owner(HWND owner) { owner_ = owner; }
    HWND top_level();
    int id() const { return id_; }
    const std::vector<HWND>& children() const { return children_; }
    // The descendant with a control id (first in creation order), null when none.
    HWND item(int id) const;
    bool is_ancestor_of(const window* w) const;

    std::wstring text() const { return do_get_text(); }
    void set_text(const std::wstring& text);

    void show(int cmd);
    bool visible() const { return visible_; }
    void enable(bool on);
    // Enabled itself and in all its ancestors.
    bool enabled() const;

    placement get_placement() const { return placement_; }
    void set_placement(const placement& p);
    rect window_rect() const { return placement_.normal; }
    // Moves and sizes; never smaller than the minimum tracking size.
    void move(const rect& r);
    void set_min_size(int width, int height);

    // Task-bar progress as the client shows it in the title.
    taskbar_state progress_state() const { return progress_state_; }
    std::pair<unsigned long long, unsigned long long> progress_value() const { return progress_value_; }
    void set_progress_state(taskbar_state s);
    void set_progress_value(unsigned long long done, unsigned long long total);

    // The document this window shows (its own, or its top-level window's).
    htmlayout::view* document();
    // The control's element, or the document's root.
    htmlayout::element element();

    // Sends a message: the window procedure answers at once.
    std::intptr_t send(unsigned msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);

protected:
    virtual std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
    virtual std::wstring do_get_text() const { return text_; }
    virtual void do_set_text(const std::wstring& text) { text_ = text; }

    // A control made by the window itself (from a template), destroyed with it.
    HWND adopt(std::unique_ptr<window> child);

private:
    void remove_child(window* w);

    window* parent_ = nullptr;
    window* owner_ = nullptr;
    int id_ = 0;
    std::wstring text_;
    bool created_ = false, visible_ = false, enabled_ = true;
    std::unique_ptr<htmlayout::view> view_;
    htmlayout::element element_;
    std::vector<HWND> children_;
    std::vector<std::unique_ptr<window>> adopted_;
    placement placement_;
    int min_width_ = 0, min_height_ = 0;
    taskbar_state progress_state_ = taskbar_state::no_progress;
    std::pair<unsigned long long, unsigned long long> progress_value_{0, 0};
};

} // namespace platform::win
