#pragma once
// Progress and questions of a long operation (an exchange with a controller, an import).

#include <string>

class process_hook {
public:
    virtual ~process_hook() = default;

    // Polled between steps; true asks the operation to stop now.
    virtual bool yield() = 0;
    virtual void set_title(const std::wstring& text) = 0;
    virtual void set_phase_count(unsigned n) = 0;
    virtual void begin_phase(const std::wstring& text) = 0;
    virtual void end_phase() = 0;
    // Stages of the current phase; a new count starts counting afresh.
    virtual void set_stage_count(unsigned n) = 0;
    virtual void begin_stage(const std::wstring& text) = 0;
    virtual void end_stage() = 0;
    // A yes/no question; true is yes.
    virtual bool confirm(const std::wstring& text, const std::wstring& caption) = 0;
};
