#pragma once
// Abstract access to a controller: programming mode, memory, clock and service requests.

#include "common/exception.hpp"
#include "common/process_hook.hpp"
#include "common/timestamp.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class device;

namespace comm {
class buffer;
class link;
struct framing;
struct retry_rules;
} // namespace comm

class protocol {
public:
    // Exchange parameters; defined with the protocol factory.
    class params;

    // Results of one request inside an implementation.
    enum error_code : int {
        ok = 0,
        not_sent = 1,  // the request was not sent completely
        no_answer = 2, // no answer, or not a complete one
        timed_out = 3,
        bad_crc = 4,    // checksum mismatch
        bad_format = 5, // malformed answer
        not_done = 6,   // the controller did not execute the command
    };

    class error : public exception {
    public:
        error(error_code code, const std::wstring& text);
        error_code code() const { return code_; }

    private:
        error_code code_;
    };
    class send_error : public error {
    public:
        send_error();
    };
    class receive_error : public error {
    public:
        receive_error();
    };
    class timeout_error : public error {
    public:
        timeout_error();
    };
    class bad_cmd_crc : public error {
    public:
        bad_cmd_crc();
    };
    class bad_cmd_format : public error {
    public:
        bad_cmd_format();
    };
    class cmd_failed : public error {
    public:
        cmd_failed();
    };
    // The user stopped the exchange; deliberately not a std::exception.
    struct terminated {};

    // The protocol and link that the device's exchange parameters call for, with the device
    // and hook set after construction; empty for an unknown type.
    static std::unique_ptr<protocol> make(device& dev, process_hook& hook);

    virtual ~protocol() = default;
    protocol(const protocol&) = delete;
    protocol& operator=(const protocol&) = delete;

    device* dev() const { return dev_; }
    void set_dev(device* dev) { dev_ = dev; }
    process_hook* hook() const { return hook_; }
    void set_hook(process_hook* hook) { hook_ = hook; }
    // What a read took from the controller otherwise than the controller holds it, one line each;
    // shown to the user once the read is done.
    void add_read_note(std::wstring text) { read_notes_.push_back(std::move(text)); }
    const std::vector<std::wstring>& read_notes() const { return read_notes_; }

    virtual void set_prog_mode(bool on, bool flag) = 0;
    virtual std::vector<unsigned char> read_mod() = 0;
    virtual void save_mod() = 0;
    virtual void write_time(const timestamp& t) = 0;
    virtual timestamp read_time() = 0;
    virtual void set_korbus() {}
    virtual void read_mem(unsigned addr, void* buf, unsigned len) = 0;
    virtual std::vector<float> read_analogs(bool swap) = 0;
    virtual void write_mem(unsigned addr, const void* data, unsigned len) = 0;
    virtual void reinit_trends(const void* data, unsigned len) = 0;
    virtual void reinit_cyclo() = 0;
    virtual void clear_arch() = 0;
    virtual void clear_stat(unsigned ms) = 0;

    // The whole vector; an empty one does nothing.
    void read_mem(unsigned addr, std::vector<unsigned char>& buf);
    void write_mem(unsigned addr, const std::vector<unsigned char>& buf);

    // Text to the controllers' 8-bit set: exactly len bytes, padded with blanks or cut.
    static void encode_str(const std::wstring& text, void* out, unsigned len);
    // Exactly len bytes of the controllers' set to text, trailing blanks removed.
    static std::wstring decode_str(const void* in, unsigned len);

protected:
    protocol() = default;

    // Counts down the seconds of a slow answer on the hook, then waits ms in all.
    void wait_response(unsigned ms);
    // Throws the error class of a failed request; returns on ok.
    static void check(error_code code);
    static void check(int code) { check(static_cast<error_code>(code)); }
    // Throws terminated when the hook asks to stop.
    void check_term();

    using reply_check = std::function<error_code(const comm::buffer& reply)>;
    // One request: frames `request` for bus address `addr`, sends the frame up to `attempts`
    // times, resetting the link after each failed attempt, reads the reply into `reply` and,
    // when given, checks it; throws the error of the last attempt.
    void execute(comm::link& l, const comm::framing& f, unsigned char addr, const comm::buffer& request,
                 comm::buffer& reply, const comm::retry_rules& rules, unsigned attempts, unsigned wait_ms,
                 const reply_check& check = {});

private:
    device* dev_ = nullptr;
    process_hook* hook_ = nullptr;
    std::vector<std::wstring> read_notes_;
};
