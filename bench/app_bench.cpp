// Start-up of the program: every module of the build folder loaded and registered, the main
// window created with its menu, toolbar, New menu, recent documents and layout, and shown;
// then the window closed and the modules freed. Beside the time it reports the process's resident
// memory with the window first shown, its anonymous part and the part mapped from files (the
// modules' code). And what the program does after each event of a document's page to know
// whether closing must ask, on the fullest documents of the tests.
#include "app/application.hpp"
#include "app/document_file.hpp"
#include "app/main_frame.hpp"
#include "app/mdi_frame.hpp"

#include "common/device.hpp"

#include "platform/win/ui.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

// A "Name:   N kB" line of /proc/self/status, in megabytes (0 when it is missing).
double status_mb(std::string const& name)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            std::istringstream value(line.substr(name.size() + 1));
            double kb = 0;
            value >> kb;
            return kb / 1024;
        }
    return 0;
}

} // namespace

static void startup_to_shown_main_window(benchmark::State& state)
{
    // Settings of a first start, in a folder of the benchmark's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "ordik-bench-XXXXXX").string();
    const std::filesystem::path settings = mkdtemp(pattern.data());
    setenv("ORDIK_CONFIG_DIR", settings.c_str(), 1);
    for (auto _ : state) {
        std::optional<application> app;
        app.emplace(std::filesystem::path(ORDIK_BIN_DIR));
        auto frame = std::make_unique<main_frame>();
        frame->create();
        frame->start_variant();
        if (!frame->visible())
            state.SkipWithError("the main window is not shown");
        state.PauseTiming();
        state.counters["modules"] = static_cast<double>(device::factory::modules().size());
        state.counters["types"] = static_cast<double>(device::factory::prototypes().size());
        // As the program has it after its one start-up: the first start of the process.
        static double const rss = status_mb("VmRSS"), anon = status_mb("RssAnon"), file = status_mb("RssFile");
        state.counters["rss_mb"] = rss;
        state.counters["anon_mb"] = anon;
        state.counters["file_mb"] = file;
        frame->destroy();
        platform::win::ui::get().run(); // until the closed window's quit message
        frame.reset();
        app.reset();
        state.ResumeTiming();
    }
    unsetenv("ORDIK_CONFIG_DIR");
    std::filesystem::remove_all(settings);
}
BENCHMARK(startup_to_shown_main_window)->Unit(benchmark::kMillisecond);

// An untouched document is the dearer case: its page holds no edit, so every look writes the
// whole document and compares it with the file opened. Once a change is seen, a look costs
// nothing more until the next save.
static void change_look_on_an_untouched_document(benchmark::State& state, const char* file)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ordik-bench-XXXXXX").string();
    const std::filesystem::path settings = mkdtemp(pattern.data());
    setenv("ORDIK_CONFIG_DIR", settings.c_str(), 1);
    {
        application app{std::filesystem::path(ORDIK_BIN_DIR)};
        auto frame = std::make_unique<main_frame>();
        frame->create();
        std::wstring path = wide_path(std::filesystem::path(ORDIK_TEST_DIR) / file);
        mdi_frame* doc = frame->open_document(path);
        for (auto _ : state) {
            doc->doc().update_modified();
            if (doc->modified())
                state.SkipWithError("an untouched document counts as changed");
        }
        state.counters["bytes"] = double(document_text(doc->doc().dev()).size());
        frame->destroy();
        platform::win::ui::get().run();
    }
    unsetenv("ORDIK_CONFIG_DIR");
    std::filesystem::remove_all(settings);
}
BENCHMARK_CAPTURE(change_look_on_an_untouched_document, korda53_2ln, "korda53_2ln/reports/rich.oxf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(change_look_on_an_untouched_document, korda46t, "korda46t/data/rich.oxf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(change_look_on_an_untouched_document, korda53tt, "korda53tt/data/rich.oxf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(change_look_on_an_untouched_document, korda77, "korda77/reports/faults.oxf")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
