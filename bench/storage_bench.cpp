// A 5 MB configuration document: writing it, reading it, and Expat alone on the same bytes.
// read_to_expat gives the ratio of reading to Expat's own parsing, measured in pairs.
// long_attribute reads a document whose one attribute holds 50 MB.
#include "brief.hpp"
#include "common/s11n/xml.hpp"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A stream over the document's bytes without copying them, as a file stream would give them.
struct view_buf : std::streambuf {
    explicit view_buf(const std::string& text)
    {
        char* p = const_cast<char*>(text.data());
        setg(p, p, p + text.size());
    }
};

// Channels, outputs and commands much like a real document, repeated to about 5 MB.
s11n::storage make_tree()
{
    s11n::storage root(nullptr, L"ordik");
    root.put(L"device", L"korda46t");
    root.put(L"fileversion", L"1.0.0.0");
    s11n::storage& params = root.put_child(L"params");
    params.put(L"type", 1);
    params.put(L"baud", 38400);
    params.put(L"port", L"ttyUSB0");
    root.put(L"mod", s11n::storage::bytes(64, 0x5A));
    std::size_t i = 0;
    std::size_t blocks = 0;
    for (std::size_t block = 0; blocks == 0 || block < blocks; ++block) {
        s11n::storage& inputs = root.put_child(L"inputs");
        for (int k = 0; k < 30; ++k, ++i) {
            s11n::storage& in = inputs.put_child(L"input");
            in.put(L"num", k);
            in.put(L"enabled", true);
            in.put(L"position", L"Датчик давления №" + std::to_wstring(i));
            in.put(L"units", L"кгс/см²");
            in.put(L"del_on", 0.3f);
            in.put(L"del_off", 1.7f);
            s11n::storage& sc = in.put_child(L"scale");
            sc.put(L"low", 0.0);
            sc.put(L"high", 16.25);
            for (int l = 0; l < 4; ++l) {
                s11n::storage& lim = in.put_child(L"limit");
                lim.put(L"enabled", l % 2 == 0);
                lim.put(L"value", 1.5f * static_cast<float>(l));
            }
            in.put(L"formula", L"A1 + Б2 * 3,5 < 10 & x");
        }
        s11n::storage& cmds = root.put_child(L"commands");
        for (int k = 0; k < 20; ++k) {
            s11n::storage& c = cmds.put_child(L"command");
            c.put(L"event_type", 2);
            c.put(L"ev_num", k);
            c.put(L"delay", 0.1f * static_cast<float>(k));
            c.put(L"name", L"Команда " + std::to_wstring(k));
        }
        if (blocks == 0) {
            std::ostringstream probe;
            s11n::xml::write(probe, root);
            blocks = 5u * 1024 * 1024 / probe.str().size() + 1;
        }
    }
    return root;
}

const s11n::storage& tree()
{
    static const s11n::storage t = make_tree();
    return t;
}

const std::string& document()
{
    static const std::string text = [] {
        std::ostringstream out;
        s11n::xml::write(out, tree());
        return out.str();
    }();
    return text;
}

void write_document(benchmark::State& state)
{
    const s11n::storage& t = tree();
    for (auto _ : state) {
        std::ostringstream out;
        s11n::xml::write(out, t);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

// One read of the document into a tree that is dropped afterwards.
std::size_t read_once(const std::string& text)
{
    view_buf buf(text);
    std::istream in(&buf);
    s11n::storage root;
    s11n::xml::read(in, root);
    return root.size();
}

// Expat alone, fed the same 64 KiB blocks from a stream, with handlers that do nothing.
bool parse_once(const std::string& text, bool handlers)
{
    view_buf view(text);
    std::istream in(&view);
    XML_Parser p = XML_ParserCreate(nullptr);
    if (handlers) {
        XML_SetElementHandler(
            p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
    }
    bool ok = true;
    for (;;) {
        void* buf = XML_GetBuffer(p, 65536);
        in.read(static_cast<char*>(buf), 65536);
        const auto n = in.gcount();
        const bool last = n < 65536;
        if (XML_ParseBuffer(p, static_cast<int>(n), last) == XML_STATUS_ERROR)
            ok = false;
        if (last)
            break;
    }
    XML_ParserFree(p);
    return ok;
}

void read_document(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_once(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void expat_parse(benchmark::State& state)
{
    const std::string& text = document();
    const bool handlers = state.range(0) != 0;
    for (auto _ : state)
        if (!parse_once(text, handlers))
            state.SkipWithError("parse failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Reading against Expat with empty handlers, pair by pair: both halves of a pair see the same
// load of the machine, so the median of the pair ratios is steadier than two separate runs.
// The read half gives the freed tree back to the system (as a program does that reads a
// document and closes it), so that its deferred frees are not counted in Expat's half.
void read_to_expat(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    const std::string& text = document();
    std::vector<double> reads, parses, ratios;
    bool read_first = true;
    for (auto _ : state) {
        double read_ms = 0, parse_ms = 0;
        for (int half = 0; half < 2; ++half) {
            const auto t0 = clock::now();
            if ((half == 0) == read_first) {
                benchmark::DoNotOptimize(read_once(text));
                malloc_trim(0);
            } else if (!parse_once(text, true))
                state.SkipWithError("parse failed");
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            ((half == 0) == read_first ? read_ms : parse_ms) = ms;
        }
        read_first = !read_first;
        reads.push_back(read_ms);
        parses.push_back(parse_ms);
        ratios.push_back(read_ms / parse_ms);
    }
    state.counters["read_ms"] = median(reads);
    state.counters["expat_ms"] = median(parses);
    state.counters["ratio"] = median(ratios);
}

// One attribute of 50 MB in a small document, read from a stream as a file is.
void long_attribute(benchmark::State& state)
{
    static const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ordik device=\"korda46t\" note=\""
                                    + std::string(50u * 1024 * 1024, 'x') + "\"/>\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(read_once(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Where a read's time goes: building the tree, dropping it, and giving the memory back.
void read_parts(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::time_point from, clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const std::string& text = document();
    std::vector<double> builds, drops, trims;
    for (auto _ : state) {
        const auto t0 = clock::now();
        auto root = std::make_unique<s11n::storage>();
        {
            view_buf buf(text);
            std::istream in(&buf);
            s11n::xml::read(in, *root);
        }
        const auto t1 = clock::now();
        root.reset();
        const auto t2 = clock::now();
        malloc_trim(0);
        const auto t3 = clock::now();
        builds.push_back(ms(t0, t1));
        drops.push_back(ms(t1, t2));
        trims.push_back(ms(t2, t3));
    }
    state.counters["build_ms"] = median(builds);
    state.counters["drop_ms"] = median(drops);
    state.counters["trim_ms"] = median(trims);
}

} // namespace

BENCHMARK(long_attribute)->Iterations(brief::iterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK(write_document)->Unit(benchmark::kMillisecond);
BENCHMARK(read_document)->Unit(benchmark::kMillisecond);
BENCHMARK(expat_parse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(read_to_expat)->Iterations(brief::iterations(30))->Unit(benchmark::kMillisecond);
BENCHMARK(read_parts)->Iterations(brief::iterations(30))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
