#include "platform/web/screen.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/web/engine_window.hpp"
#include "platform/win/frame.hpp"
#include "platform/win/ui.hpp"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::web {

namespace win = platform::win;
using win::HWND;

namespace {

// Answers an input of the page exactly once: when it ran, or when it was dropped (its window
// went away or took no input).
class key_answer {
public:
    key_answer(client_link& link, std::weak_ptr<bool> alive, std::uint64_t seq)
        : link_(link), alive_(std::move(alive)), seq_(seq)
    {}
    ~key_answer() { send(); }
    key_answer(const key_answer&) = delete;
    key_answer& operator=(const key_answer&) = delete;

    void send()
    {
        if (seq_ && !alive_.expired())
            link_.acknowledge(seq_);
        seq_ = 0;
    }

private:
    client_link& link_;
    std::weak_ptr<bool> alive_;
    std::uint64_t seq_;
};

bool activates(input_kind k)
{
    switch (k) {
    case input_kind::click:
    case input_kind::double_click:
    case input_kind::mouse_down:
    case input_kind::focus:
    case input_kind::context_menu:
    case input_kind::window_move: return true;
    default: return false;
    }
}

} // namespace

class screen::impl : private win::window_listener {
public:
    explicit impl(const screen_options& options)
        : link_(win::ui::get().io(), server_options{options.port}), reaper_(win::ui::get().io())
    {
        win::ui& u = win::ui::get();
        u.add_listener(this);
        for (HWND w : std::vector<HWND>(u.windows()))
            do_created(*w);
        // The file that leads the browser to the page goes once the page is there.
        link_.on_page_opened([this] { forward_.remove(); });
        open_browser(link_.url(), options.browser, &reaper_, &forward_);
    }

    ~impl() override
    {
        win::ui::get().remove_listener(this);
        *alive_ = false;
        windows_.clear();
    }

    std::string url() const { return link_.url(); }
    client_link& link() { return link_; }

private:
    // One window of the page: the engine window of a window's document, whose input is queued
    // on the window system instead of handled at once.
    class shown_window final : public engine_window {
    public:
        shown_window(impl& owner, HWND w, const window_desc& d)
            : engine_window(owner.link_, *w->document(), d), owner_(owner), hwnd_(w)
        {}
        HWND hwnd() const { return hwnd_; }
        void handle(const input_event& e) { engine_window::do_input(e); }

        window_desc desc;

    protected:
        bool do_acknowledges() const override { return true; }
        void do_input(const input_event& e) override { owner_.queue(hwnd_, e); }

    private:
        impl& owner_;
        HWND hwnd_;
    };

    shown_window* find(HWND w)
    {
        auto it = windows_.find(w);
        return it == windows_.end() ? nullptr : it->second.get();
    }

    // The nearest window of the page that holds W (itself or an ancestor).
    shown_window* holder(HWND w)
    {
        for (; w; w = w->parent())
            if (auto* s = find(w))
                return s;
        return nullptr;
    }

    void describe(HWND w, window_desc& d)
    {
        auto* child = dynamic_cast<win::mdi_child*>(w);
        d.title = sys::wide_to_utf8(child ? child->shown_title() : w->text());
        d.shown = w->visible();
        d.enabled = w->enabled();
        const win::rect r = w->window_rect();
        d.rect = {r.left, r.top, r.width(), r.height()};
        d.parent = 0;
        d.host = 0;
        d.maximized = false;
        if (dynamic_cast<win::frame_window*>(w)) {
            d.kind = window_kind::main;
        } else if (w->parent()) {
            d.kind = window_kind::child;
            if (auto* p = holder(w->parent())) {
                d.parent = p->id();
            }
            if (auto* f = dynamic_cast<win::frame_window*>(w->parent()))
                if (auto area = f->element().find_first("div.mdi-client"))
                    d.host = area.node_id();
            d.maximized = w->get_placement().show_cmd == win::SW_SHOWMAXIMIZED;
        } else {
            d.kind = window_kind::dialog;
            if (auto* o = holder(w->owner())) {
                d.parent = o->id();
            }
        }
    }

    void update(HWND w)
    {
        if (auto* s = find(w)) {
            describe(w, s->desc);
            link_.update_window(s->desc);
        }
    }

    void queue(HWND w, const input_event& e)
    {
        auto answer = std::make_shared<key_answer>(link_, alive_, e.seq);
        win::ui::get().post_input(w, [this, w, e, answer, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired())
                return;
            // A paste brings the user's clipboard text along: the program's clipboard takes it first.
            if (e.clipboard)
                win::ui::get().clipboard_from_screen(sys::utf8_to_wide(*e.clipboard));
            // A key for a window that closed before it came goes where the focus went.
            input_event to = e;
            auto* s = find(w);
            if (!s && e.kind == input_kind::key && (s = holder(win::ui::get().focus()))) {
                to.window = s->id();
                to.node = 0;
                to.target = 0;
            }
            if (s) {
                link_.applying(e.seq);
                answering_.push_back(answer);
                deliver(*s, to);
                std::erase(answering_, answer);
            }
            answer->send();
        });
    }

    void deliver(shown_window& s, const input_event& e)
    {
        HWND w = s.hwnd();
        win::ui& u = win::ui::get();
        if (activates(e.kind)) {
            if (auto* child = dynamic_cast<win::mdi_child*>(w);
                child && child->frame() && child->frame()->mdi_active() != w)
                child->frame()->mdi_activate(w);
            u.activate(w);
        }
        switch (e.kind) {
        case input_kind::window_move:
            if (s.desc.kind != window_kind::main) {
                const win::rect r = w->window_rect();
                w->move({e.x, e.y, e.x + r.width(), e.y + r.height()});
            }
            return;
        case input_kind::window_size:
            if (s.desc.kind == window_kind::main)
                w->move({0, 0, e.width, e.height});
            break;
        default: break;
        }
        // The window may be destroyed while it handles the input.
        s.handle(e);
    }

    void do_created(win::window& w) override
    {
        if (!w.has_own_document() || find(&w))
            return;
        // Described before the page hears of it: a window first told as the main one would
        // give the browser tab its title.
        window_desc d;
        d.id = next_id_++;
        describe(&w, d);
        auto s = std::make_unique<shown_window>(*this, &w, d);
        s->desc = d;
        // A window inside another window's document (an editor in its document window) closes
        // only with that window.
        s->on_close([h = &w] {
            if (!h->parent() || dynamic_cast<win::frame_window*>(h->parent()))
                win::send_message(h, win::WM_CLOSE);
        });
        auto* raw = s.get();
        windows_.emplace(&w, std::move(s));
        link_.update_window(raw->desc);
    }

    void do_destroyed(win::window& w) override { windows_.erase(&w); }

    void do_changed(win::window& w, win::window_change what) override
    {
        if (what == win::window_change::focus && dynamic_cast<win::mdi_child*>(&w))
            if (auto* s = find(&w))
                s->desc.z = ++z_;
        update(&w);
    }

    void do_modal(win::window& w, bool on) override
    {
        // The input being handled is answered before a modal loop starts: the page learns
        // that its keys were taken while the loop runs.
        if (on)
            for (const auto& a : answering_)
                a->send();
        if (auto* s = find(&w))
            link_.set_modal(s->id(), on);
    }

    void do_flash(win::window& w, unsigned count) override
    {
        if (auto* s = holder(&w))
            link_.flash(s->id(), static_cast<int>(count));
    }

    void do_progress(win::window& w) override
    {
        auto* s = find(&w);
        if (!s)
            return;
        int percent = -1;
        auto [done, total] = w.progress_value();
        switch (w.progress_state()) {
        case win::taskbar_state::no_progress: break;
        case win::taskbar_state::indeterminate: percent = 0; break;
        default: percent = total ? static_cast<int>(std::min(done, total) * 100 / total) : 0; break;
        }
        link_.set_progress(s->id(), percent);
    }

    void do_busy(bool on) override { link_.set_busy(on); }
    void do_clipboard(const std::wstring& text) override { link_.set_clipboard(sys::wide_to_utf8(text)); }
    bool do_print(const std::string& html) override
    {
        link_.print(html);
        return true;
    }
    void do_flushed() override { link_.flush(); }
    bool do_attached() override { return link_.connected(); }

    client_link link_;
    child_reaper reaper_;
    forward_file forward_;
    std::map<HWND, std::unique_ptr<shown_window>> windows_;
    std::vector<std::shared_ptr<key_answer>> answering_; // inputs being handled now, innermost last
    window_id next_id_ = 1;
    int z_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

screen_options screen_options_from(int argc, const char* const* argv)
{
    screen_options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--no-browser") {
            o.browser = browser_choice::none;
        } else if (a.rfind("--port=", 0) == 0) {
            char* end = nullptr;
            long port = std::strtol(argv[i] + 7, &end, 10);
            if (end && *end == '\0' && port > 0 && port < 65536)
                o.port = static_cast<unsigned short>(port);
        }
    }
    return o;
}

screen::screen(const screen_options& options) : impl_(std::make_unique<impl>(options))
{}
screen::~screen() = default;
std::string screen::url() const
{
    return impl_->url();
}
client_link& screen::link()
{
    return impl_->link();
}

} // namespace platform::web
