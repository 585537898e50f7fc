#include "common/progress_dlg.hpp"

#include "common/dialog.hpp"
#include "common/window_utility.hpp"

#include "platform/sys/module.hpp"
#include "platform/win/ui.hpp"

namespace win = platform::win;

namespace {

const int module_anchor = 0;

enum : int { phase_label = 1025, phase_bar = 1026, stage_label = 1027, stage_bar = 1028 };

} // namespace

class progress_dlg::impl : public dialog<203, impl> {
public:
    explicit impl(HWND parent)
    {
        // The top-level window of the program that holds the exchange.
        owner = parent;
        while (win::is_window(owner) && (owner->parent() || win::is_window(owner->owner())))
            owner = owner->parent() ? owner->parent() : owner->owner();
        if (win::is_window(owner))
            owner->set_progress_state(win::taskbar_state::indeterminate);
        if (create(parent, platform::sys::module_of(&module_anchor), IDD))
            show(win::SW_SHOW);
    }

    ~impl() override
    {
        if (win::is_window(owner))
            owner->set_progress_state(win::taskbar_state::no_progress);
        pump();
        destroy();
    }

    void pump()
    {
        if (win::is_window(hwnd()))
            process_messages(hwnd());
    }

    HWND control(int id) const { return item(id); }

    void set_count(int label, int bar, unsigned n)
    {
        set_dlg_item_text(hwnd(), label, L"");
        win::send_message(control(bar), win::PBM_SETRANGE32, 0, static_cast<std::intptr_t>(n));
        win::send_message(control(bar), win::PBM_SETPOS, 0);
        win::send_message(control(bar), win::PBM_SETSTEP, 1);
        pump();
    }

    HWND owner = nullptr;

protected:
    void on_init() override
    {
        for (int label : {phase_label, stage_label})
            set_dlg_item_text(hwnd(), label, L"");
        for (int bar : {phase_bar, stage_bar}) {
            win::send_message(control(bar), win::PBM_SETRANGE32, 0, 0);
            win::send_message(control(bar), win::PBM_SETPOS, 0);
            win::send_message(control(bar), win::PBM_SETSTEP, 1);
        }
    }
};

progress_dlg::progress_dlg(HWND parent) : impl_(std::make_unique<impl>(parent))
{}

progress_dlg::~progress_dlg() = default;

bool progress_dlg::yield()
{
    impl_->pump();
    return false;
}

void progress_dlg::set_title(const std::wstring& text)
{
    set_wnd_text(impl_->hwnd(), text);
}

void progress_dlg::set_phase_count(unsigned n)
{
    impl_->set_count(phase_label, phase_bar, n);
}

void progress_dlg::begin_phase(const std::wstring& text)
{
    set_dlg_item_text(impl_->hwnd(), phase_label, text);
    impl_->pump();
}

void progress_dlg::end_phase()
{
    HWND bar = impl_->control(phase_bar);
    win::send_message(bar, win::PBM_STEPIT);
    impl_->pump();
    if (win::is_window(impl_->owner)) {
        impl_->owner->set_progress_state(win::taskbar_state::normal);
        impl_->owner->set_progress_value(static_cast<unsigned long long>(win::send_message(bar, win::PBM_GETPOS)),
                                         static_cast<unsigned long long>(win::send_message(bar, win::PBM_GETRANGE, 0)));
    }
}

void progress_dlg::set_stage_count(unsigned n)
{
    impl_->set_count(stage_label, stage_bar, n);
}

void progress_dlg::begin_stage(const std::wstring& text)
{
    set_dlg_item_text(impl_->hwnd(), stage_label, text);
    impl_->pump();
}

void progress_dlg::end_stage()
{
    win::send_message(impl_->control(stage_bar), win::PBM_STEPIT);
    impl_->pump();
}

bool progress_dlg::confirm(const std::wstring& text, const std::wstring& caption)
{
    return ::confirm(impl_->owner, text, caption);
}
