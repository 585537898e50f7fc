#include "platform/win/page_dialog.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"

#include <algorithm>
#include <cwctype>

namespace htmlayout {

namespace win = platform::win;

namespace {

// A length of the style sheet in pixels ("800px", "800"); 0 when it gives none.
int pixels(const std::wstring& v)
{
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(v, &used);
    } catch (...) {
        return 0;
    }
    const std::wstring unit = v.substr(used);
    return unit.empty() || unit == L"px" ? std::max(n, 0) : 0;
}

bool same_name(const std::wstring& a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return i == a.size() && !b[i];
}

std::wstring role_of(const element& e)
{
    return e.has_attribute("role") ? e.get_attribute("role") : e.get_style_attribute("role");
}

// 1 for the dialog's OK button, 2 for its cancel button, 0 for any other element.
int button_result(const element& e)
{
    if (!e)
        return 0;
    const std::wstring name = e.get_attribute("name"), role = role_of(e);
    if (same_name(name, L"OK") || role == L"default-button")
        return 1;
    if (same_name(name, L"CANCEL") || role == L"cancel-button")
        return 2;
    return 0;
}

} // namespace

// The dialog's window: a top-level window owned by the parent's; closing it cancels.
class dialog::frame : public win::window {
public:
    explicit frame(dialog& d) : dlg_(d) {}

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg == win::WM_CLOSE) {
            dlg_.end(2);
            return 0;
        }
        return window::do_message(msg, wparam, lparam);
    }

private:
    dialog& dlg_;
};

// Enter and Escape anywhere in the page.
class dialog::keys : public event_handler {
public:
    explicit keys(dialog& d) : event_handler(HANDLE_KEY), dlg_(d) {}

protected:
    bool on_key(element he, element target, unsigned cmd, unsigned code, unsigned) override
    {
        if (cmd != KEY_DOWN)
            return false;
        if (code == VK_ESCAPE) {
            // A list or menu open in the page closes first.
            if (view* v = he.get_view(); v && v->popup())
                return false;
            dlg_.end(2);
            return true;
        }
        if (code == VK_RETURN) {
            const unsigned type = target.get_ctl_type();
            if (type == CTL_BUTTON || type == CTL_TEXTAREA)
                return false;
            element def;
            for (const element& b : he.find_all("button, [role]"))
                if (button_result(b) == 1) {
                    def = b;
                    break;
                }
            if (!def || !def.enabled())
                return true;
            def.send_event(BUTTON_CLICK, def);
            return true;
        }
        return false;
    }

private:
    dialog& dlg_;
};

dialog::dialog(win::HWND parent, host* pages, unsigned subscription)
    : event_handler(subscription), parent_(parent), pages_(pages)
{}

dialog::~dialog()
{
    keys_.reset();
    frame_.reset();
}

win::HWND dialog::hwnd() const
{
    return frame_ && frame_->is_created() ? frame_.get() : nullptr;
}

element dialog::root() const
{
    view* v = frame_ && frame_->is_created() ? frame_->document() : nullptr;
    return v ? v->root() : element();
}

int dialog::show_modal_url(const std::string& url)
{
    if (hwnd())
        return -1;
    open();
    auto html = load_data(*frame_->document(), url);
    if (!html || html->empty()) {
        frame_.reset();
        return -1;
    }
    return run(*html);
}

void dialog::end(int result)
{
    result_ = result;
    ended_ = true;
}

int dialog::show_modal(std::string_view html)
{
    if (hwnd())
        return -1;
    open();
    return run(html);
}

void dialog::open()
{
    result_ = 2;
    ended_ = false;
    frame_ = std::make_unique<frame>(*this);
    frame_->create(nullptr);
    if (win::is_window(parent_))
        frame_->set_owner(parent_->top_level());
    frame_->document()->set_host(this);
}

int dialog::run(std::string_view html)
{
    // The window goes on every way out, an exception of the init hook included.
    struct closing {
        dialog& d;
        ~closing()
        {
            if (element r = d.root())
                r.detach_event_handler(&d);
            d.keys_.reset();
            d.frame_.reset();
        }
    } guard{*this};
    view* v = frame_->document();
    if (!v->load_html(html))
        return -1;
    element page = v->root();
    keys_ = std::make_unique<keys>(*this);
    page.attach_event_handler(keys_.get(), HANDLE_KEY);
    page.attach_event_handler(this, subscription());
    do_init(page);
    if (!hwnd() || ended_)
        return ended_ ? result_ : -1;
    if (element title = page.find_first("title"))
        frame_->set_text(title.text());
    // The size the style sheet gives, centred over the owner.
    element body = page.find_first("body");
    int w = pixels(page.get_style_attribute("width")), h = pixels(page.get_style_attribute("height"));
    if (!w && body)
        w = pixels(body.get_style_attribute("width"));
    if (!h && body)
        h = pixels(body.get_style_attribute("height"));
    int min_h = std::max(pixels(page.get_style_attribute("min-height")),
                         body ? pixels(body.get_style_attribute("min-height")) : 0);
    w = w ? w : 400;
    h = std::max(h ? h : 300, min_h);
    win::rect r{0, 0, w, h};
    if (win::HWND o = frame_->owner(); win::is_window(o)) {
        const win::rect p = o->window_rect();
        r.left = std::max(0, p.left + (p.width() - w) / 2);
        r.top = std::max(0, p.top + (p.height() - h) / 2);
        r.right = r.left + w;
        r.bottom = r.top + h;
    }
    frame_->move(r);
    if (min_h)
        frame_->set_min_size(0, min_h);
    frame_->show(win::SW_SHOW);
    win::HWND before = win::get_active_window();
    win::ui::get().run_modal(*frame_, ended_);
    if (win::is_window(before))
        win::ui::get().activate(before);
    return result_;
}

bool dialog::on_event(element, element target, unsigned cmd, std::uintptr_t)
{
    if (cmd != BUTTON_CLICK)
        return false;
    const int r = button_result(target);
    if (!r)
        return false;
    end(r);
    return true;
}

std::optional<std::string> dialog::do_load_data(view& v, const std::string& url)
{
    return pages_ ? pages_->load_data(v, url) : std::nullopt;
}

bool dialog::do_attach_behavior(view& v, attach_request& r)
{
    return pages_ && pages_->attach_behavior(v, r);
}

} // namespace htmlayout
