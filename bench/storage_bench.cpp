// A 5 MB configuration document: writing it, reading it, and Expat alone on the same bytes.
#include "s11n/xml.hpp"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <sstream>
#include <string>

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

void read_document(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state) {
        view_buf buf(text);
        std::istream in(&buf);
        s11n::storage root;
        s11n::xml::read(in, root);
        benchmark::DoNotOptimize(root.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Expat alone, fed the same 64 KiB blocks from a stream, with handlers that do nothing.
void expat_parse(benchmark::State& state)
{
    const std::string& text = document();
    const bool handlers = state.range(0) != 0;
    for (auto _ : state) {
        view_buf view(text);
        std::istream in(&view);
        XML_Parser p = XML_ParserCreate(nullptr);
        if (handlers) {
            XML_SetElementHandler(p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
            XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
        }
        for (;;) {
            void* buf = XML_GetBuffer(p, 65536);
            in.read(static_cast<char*>(buf), 65536);
            const auto n = in.gcount();
            const bool last = n < 65536;
            if (XML_ParseBuffer(p, static_cast<int>(n), last) == XML_STATUS_ERROR)
                state.SkipWithError("parse failed");
            if (last)
                break;
        }
        XML_ParserFree(p);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(write_document)->Unit(benchmark::kMillisecond);
BENCHMARK(read_document)->Unit(benchmark::kMillisecond);
BENCHMARK(expat_parse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
