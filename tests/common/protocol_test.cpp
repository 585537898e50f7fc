/*
 * Exercises protocol's helpers without a device: the mapping of status codes to exceptions, stop
 * requests, transfers by vector, the countdown while waiting, and the one-byte text encoding.
 * memory_protocol serves reads and writes from a small array, and recording_hook logs the stage
 * calls it receives. A test attaches the hook with set_hook, drives the protocol, then compares
 * the log, the memory or the exception with what it expects. The text tests call static functions
 * and need neither object.
 */
#include "common/protocol.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace protocol_test {

namespace {

struct recording_hook : process_hook {
    // Stage calls land here in call order; title and phase calls are dropped, so expected lists
    // hold stage traffic only.
    std::vector<std::wstring> events;
    bool stop = false;
    bool yield() override { return stop; }
    void set_title(const std::wstring&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(const std::wstring&) override {}
    void end_phase() override {}
    void set_stage_count(unsigned n) override { events.push_back(L"count " + std::to_wstring(n)); }
    void begin_stage(const std::wstring& text) override { events.push_back(text); }
    void end_stage() override { events.push_back(L"end"); }
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

// A protocol over a plain memory array, enough to reach the protected helpers.
struct memory_protocol : protocol {
    // Starts as zeros. The copies below do no range check, so addr + len must stay within 64.
    std::array<unsigned char, 64> memory{};
    unsigned reads = 0;

    void set_prog_mode(bool, bool) override {}
    std::vector<unsigned char> read_mod() override { return {}; }
    void save_mod() override {}
    void write_time(const timestamp&) override {}
    timestamp read_time() override { return {}; }
    using protocol::read_mem;
    using protocol::write_mem;
    // Declaring this overload hides the base's other read_mem forms; the using-declarations above
    // keep the vector forms callable on this type.
    void read_mem(unsigned addr, void* buf, unsigned len) override
    {
        ++reads;
        std::copy_n(memory.begin() + addr, len, static_cast<unsigned char*>(buf));
    }
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned addr, const void* data, unsigned len) override
    {
        std::copy_n(static_cast<const unsigned char*>(data), len, memory.begin() + addr);
    }
    void reinit_trends(const void*, unsigned) override {}
    void reinit_cyclo() override {}
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

    using protocol::check;
    using protocol::check_term;
    using protocol::wait_response;
};

} // namespace

TEST(protocol, check_maps_codes_to_errors)
{
    EXPECT_NO_THROW(memory_protocol::check(0));
    EXPECT_THROW(memory_protocol::check(1), protocol::send_error);
    EXPECT_THROW(memory_protocol::check(2), protocol::receive_error);
    EXPECT_THROW(memory_protocol::check(4), protocol::bad_cmd_crc);
    EXPECT_THROW(memory_protocol::check(5), protocol::bad_cmd_format);
    // A timeout reported by an implementation is a failed command here.
    for (int code : {3, 6, 7, -1}) {
        // EXPECT_THROW checks only the type, so the code and message are examined in a catch.
        // ADD_FAILURE is reached only when check returns normally.
        try {
            memory_protocol::check(code);
            ADD_FAILURE() << code;
        } catch (const protocol::cmd_failed& e) {
            EXPECT_EQ(e.code(), protocol::not_done);
            EXPECT_EQ(e.message(), L"Команда не выполнена");
        }
    }
    const protocol::timeout_error t;
    EXPECT_EQ(t.code(), protocol::timed_out);
    EXPECT_EQ(t.message(), L"Таймаут");
    EXPECT_EQ(protocol::receive_error().message(), L"Контроллер не отвечает");
}

TEST(protocol, stop_request_and_vector_transfers)
{
    memory_protocol p;
    // No hook is attached yet, so this covers the null case. The next call covers a hook whose
    // yield answers false; only true raises terminated.
    EXPECT_NO_THROW(p.check_term());
    recording_hook hook;
    p.set_hook(&hook);
    EXPECT_NO_THROW(p.check_term());
    hook.stop = true;
    EXPECT_THROW(p.check_term(), protocol::terminated);

    std::vector<unsigned char> data{1, 2, 3};
    p.write_mem(10, data);
    std::vector<unsigned char> back(3);
    p.read_mem(10, back);
    EXPECT_EQ(back, data);
    std::vector<unsigned char> none;
    p.read_mem(0, none);
    // Still 1 from the three-byte read: a read into an empty vector must not reach the raw
    // override.
    EXPECT_EQ(p.reads, 1u);
}

TEST(protocol, wait_response_counts_down)
{
    memory_protocol p;
    recording_hook hook;
    p.set_hook(&hook);
    // 2100 ms holds two whole seconds, so two stages are announced, for 2 s and 1 s; the odd 100
    // ms adds none.
    p.wait_response(2100);
    const std::vector<std::wstring> expected{L"count 2", L"Ожидание ответа 2 с...", L"end", L"Ожидание ответа 1 с...",
                                             L"end"};
    EXPECT_EQ(hook.events, expected);
    p.set_hook(nullptr);
    EXPECT_NO_THROW(p.wait_response(10));
}

TEST(protocol, controller_text)
{
    // The other 13 bytes are zero, and the decoded text must not contain them.
    const unsigned char abc[16] = {'A', 'B', 'C'};
    EXPECT_EQ(protocol::decode_str(abc, 16), L"ABC");

    unsigned char out[6];
    // Т, е and с share the codes of the Latin letters they resemble, while т has its own, 0xA3.
    // The two bytes left over are filled with spaces.
    protocol::encode_str(L"Тест", out, 6);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 6),
              (std::vector<unsigned char>{0x54, 0x65, 0x63, 0xA3, 0x20, 0x20}));

    unsigned char cut[3];
    // Text longer than the buffer is cut, and no terminator is stored: all three bytes are
    // letters.
    protocol::encode_str(L"abcdef", cut, 3);
    EXPECT_EQ(std::vector<unsigned char>(cut, cut + 3), (std::vector<unsigned char>{'a', 'b', 'c'}));

    const unsigned char specials[] = {0x99, 0x9D, 0x80, 0x94, 0x95, 0x98, 0x9A, 0xAE, 0xB1, 0xB2,
                                      0xB8, 0xB9, 0xBA, 0xBC, 0xBD, 0xAF, 0xFF, 0x01, 'z'};
    // 0xAF, 0xFF and 0x01 have no character here and come out as the three spaces before z.
    EXPECT_EQ(protocol::decode_str(specials, sizeof specials), L"ёйБЯбджя²³°↑↓←→   z");

    // Every letter with a code of its own goes there and back.
    const std::wstring letters = L"БГДЖЗИЙЛПУФЦЧШЩЪЫЬЭЮЯбвгдёжзийклмнптфцчшщъыьэюя²³°←↑→↓";
    std::vector<unsigned char> buf(letters.size());
    protocol::encode_str(letters, buf.data(), static_cast<unsigned>(buf.size()));
    EXPECT_EQ(protocol::decode_str(buf.data(), static_cast<unsigned>(buf.size())), letters);

    unsigned char misc[6];
    // Lossy cases: Ё and № fall back to E and N, while the tab and € become spaces. Ђ becomes
    // 0x80, which decodes as Б above, so it would not survive a round trip.
    protocol::encode_str(L"Ё№\t€Ђ~", misc, 6);
    EXPECT_EQ(std::vector<unsigned char>(misc, misc + 6),
              (std::vector<unsigned char>{'E', 'N', 0x20, 0x20, 0x80, '~'}));
}

} // namespace protocol_test
