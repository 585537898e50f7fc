#pragma once
// Test doubles for the exchanges: a link that plays back scripted bytes and a hook that records.

#include "common/comm/link.hpp"
#include "common/process_hook.hpp"

#include <deque>
#include <string>
#include <vector>

namespace comm_test {

using bytes = std::vector<unsigned char>;

// Plays back scripted input chunk by chunk (one read never crosses into the next chunk) and
// keeps everything written.
class memory_link : public comm::link {
public:
    explicit memory_link(std::deque<bytes> input = {}) : input_(std::move(input)) {}

    std::deque<bytes> input_;
    std::vector<bytes> written;
    unsigned resets = 0;
    bool refuse_writes = false;
    unsigned short_writes = 0; // bytes left unsent at the end of every write
    unsigned short_reads = 0;  // reads that got fewer bytes than asked: on a line each waits for it to go quiet
    unsigned timeouts = 0; // of those, reads that got nothing and were no following read: each waits the whole timeout

protected:
    void do_reset() override { ++resets; }
    unsigned do_write(const void* data, unsigned n) override
    {
        if (refuse_writes)
            return 0;
        const auto* p = static_cast<const unsigned char*>(data);
        written.emplace_back(p, p + n);
        return n - std::min(n, short_writes);
    }
    unsigned do_read(void* buf, unsigned n) override
    {
        const unsigned k = do_read_following(buf, n);
        timeouts += n > 0 && k == 0;
        return k;
    }
    unsigned do_read_following(void* buf, unsigned n) override
    {
        if (input_.empty()) {
            short_reads += n > 0;
            return 0;
        }
        bytes& front = input_.front();
        const unsigned k = std::min<unsigned>(n, static_cast<unsigned>(front.size()));
        std::copy_n(front.begin(), k, static_cast<unsigned char*>(buf));
        front.erase(front.begin(), front.begin() + k);
        if (front.empty())
            input_.pop_front();
        short_reads += k < n;
        return k;
    }
};

// Records every call as a line of text; asks to stop once `stop_after` yields have been answered.
class recording_hook : public process_hook {
public:
    std::vector<std::wstring> log;
    int stop_after = -1;
    int yields = 0;

    bool yield() override
    {
        ++yields;
        return stop_after >= 0 && yields > stop_after;
    }
    void set_title(const std::wstring& t) override { log.push_back(L"title " + t); }
    void set_phase_count(unsigned n) override { log.push_back(L"phases " + std::to_wstring(n)); }
    void begin_phase(const std::wstring& t) override { log.push_back(L"phase " + t); }
    void end_phase() override { log.push_back(L"end phase"); }
    void set_stage_count(unsigned n) override { log.push_back(L"stages " + std::to_wstring(n)); }
    void begin_stage(const std::wstring& t) override { log.push_back(L"stage " + t); }
    void end_stage() override { log.push_back(L"end stage"); }
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

inline std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

} // namespace comm_test
