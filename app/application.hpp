#pragma once
// The program's run: device modules loaded for its whole life, the start document, teardown.

#include <filesystem>
#include <functional>
#include <string>

class main_frame;

class application {
public:
    // Loads every device module beside the program.
    application();
    // The modules of another folder (tests, benchmarks).
    explicit application(const std::filesystem::path& module_folder);
    // Destroys the prototypes and frees the modules.
    ~application();
    application(const application&) = delete;
    application& operator=(const application&) = delete;

    // Shows the main window, opens the document named on the command line or starts the
    // edition's variant, and runs the message loop until the main window closes; returns the
    // loop's code (1 after a normal close).
    int run(const std::wstring& command_line);

    // Called once the main window exists, before the start document opens (the screen attaches).
    std::function<void(main_frame&)> on_main_window;
};

// From now on an exception that a page's, a dialog's or a window's handler throws is shown in an
// error box of the window where it happened, and the program goes on with its documents.
void report_handler_failures();

// Runs the program's body while its windows can still be seen: an exception escaping it is shown
// in an error box and the crash report is offered; then -1, else the body's result.
int run_reporting(const std::function<int()>& body);

// True while a debugger traces the process.
bool debugger_attached();

// The document path of the command line: the first argument that is not an option of the
// program ("--no-browser", "--port=N"); empty when none.
std::wstring command_line_path(int argc, const char* const* argv);
