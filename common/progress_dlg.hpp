#pragma once
// The progress window of an exchange: phase and stage bars, the phase progress on the
// top-level window, and its own messages pumped at every step.

#include "common/process_hook.hpp"

#include "platform/win/window.hpp"

#include <memory>
#include <string>

class progress_dlg : public process_hook {
public:
    // Shows the window at once, owned by parent's top-level window.
    explicit progress_dlg(platform::win::HWND parent);
    ~progress_dlg() override;
    progress_dlg(const progress_dlg&) = delete;
    progress_dlg& operator=(const progress_dlg&) = delete;

    // Pumps the window's messages; never asks to stop.
    bool yield() override;
    void set_title(const std::wstring& text) override;
    void set_phase_count(unsigned n) override;
    void begin_phase(const std::wstring& text) override;
    void end_phase() override;
    void set_stage_count(unsigned n) override;
    void begin_stage(const std::wstring& text) override;
    void end_stage() override;
    bool confirm(const std::wstring& text, const std::wstring& caption) override;

    class impl;

private:
    std::unique_ptr<impl> impl_;
};
