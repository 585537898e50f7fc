#include "app/application.hpp"

#include "app/document_file.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"

#include "device.hpp"
#include "resource.hpp"

#include "platform/sys/utf8.hpp"

#include <cstring>
#include <fstream>
#include <iostream>

using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

application::application()
{
    device::factory::init();
}

application::application(const std::filesystem::path& module_folder)
{
    device::factory::init(module_folder);
}

application::~application()
{
    device::factory::done();
}

namespace {

// Progress of the start document's reading: nothing to show before the window system runs.
class silent_hook : public process_hook {
public:
    bool yield() override { return false; }
    void set_title(const std::wstring&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(const std::wstring&) override {}
    void end_phase() override {}
    void set_stage_count(unsigned) override {}
    void begin_stage(const std::wstring&) override {}
    void end_stage() override {}
    bool confirm(const std::wstring&, const std::wstring&) override { return false; }
};

} // namespace

int application::run(const std::wstring& command_line)
{
    std::wstring caption = res_string(128);
    if (!command_line.empty()) {
        std::wstring path = command_line;
        strip_quotes(path);
        // The command-line open reports its own errors and the program goes on.
        try {
            silent_hook hook;
            auto opened = read_document(path, hook);
            std::cout << wide_to_utf8(caption + L": " + document_title(opened.dev->name(), opened.path)) << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "ordik: " << e.what() << std::endl;
        }
        return 1;
    }
    const start_variant v = edition_start_variant();
    if (v.caption_message)
        caption = message_text(v.caption_message);
    if (!v.new_type.empty()) {
        auto dev = device::factory::make(v.new_type);
        if (!dev)
            throw device::unknown_device(v.new_type);
        std::cout << wide_to_utf8(caption + L": " + dev->name()) << std::endl;
    } else {
        std::cout << wide_to_utf8(caption) << std::endl;
    }
    return 1;
}

bool debugger_attached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    return false;
}

std::wstring command_line_path(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-browser") == 0)
            continue;
        return utf8_to_wide(argv[i]);
    }
    return {};
}
