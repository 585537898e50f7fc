#pragma once
// The program's run: device modules loaded for its whole life, the start document, teardown.

#include <filesystem>
#include <string>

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

    // Opens the document named on the command line, or starts the edition's variant;
    // returns the exit code of a normal close (1).
    int run(const std::wstring& command_line);
};

// True while a debugger traces the process.
bool debugger_attached();

// The document path of the command line: the first argument that is not an option of the
// program ("--no-browser"); empty when none.
std::wstring command_line_path(int argc, const char* const* argv);
