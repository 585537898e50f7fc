// A simulated controller as a program, for tests that drive other programs against it.
//
//   controller_sim [--host=127.0.0.1] [--port=0] [--address=5] [--modbus] [--mod=HEX]
//                  [--memory=BYTES] [--stop-after=BYTES] [--silent-after=BYTES]
//                  [--serial [--baud=38400] [--parity=no|even|odd] [--stop-bits=1|2]]
//
// Prints "port N" once it listens on TCP; with --serial it answers on a pseudo-terminal instead
// (korbus, or Modbus RTU), set up for the given line, and prints "tty PATH" of the terminal side.
// Reads commands from standard input, one a line:
//   stop                the controller goes off at once (the program ends, its line closes)
//   status              prints "requests N bytes M"
//   fault KIND [COUNT]  the next COUNT (1) replies to memory reads and writes suffer the fault:
//                       silence, cut (half a frame), garbage (noise), length (one byte too many);
//                       "fault none" drops the faults not made yet
//   read ADDR LEN       prints "memory HEX", the bytes of the memory at ADDR
//   write ADDR HEX      puts the bytes into the memory; prints "written"
// It ends on "stop", at the end of its input (so it never outlives the program that drives it),
// on SIGTERM or SIGINT, and when the requests and replies reach BYTES (then it prints
// "stopped after M bytes"). With --silent-after it answers nothing once the requests and
// replies reach BYTES, and keeps its connections; it prints "silent after M bytes" when it leaves
// the first request unanswered.
#include "sim/hex.hpp"
#include "sim/server.hpp"

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t signalled = 0;

void on_signal(int)
{
    signalled = 1;
}

std::optional<std::string_view> option(std::string_view arg, std::string_view name)
{
    if (arg.substr(0, name.size()) != name || arg.size() <= name.size() || arg[name.size()] != '=')
        return std::nullopt;
    return arg.substr(name.size() + 1);
}

unsigned long number(std::string_view text, unsigned long max)
{
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(s.c_str(), &end, 10);
    if (s.empty() || *end || errno || v > max || s[0] == '-')
        throw std::invalid_argument("bad number: " + s);
    return v;
}

struct settings {
    std::string host = "127.0.0.1";
    unsigned short port = 0;
    unsigned char address = 5;
    sim::dialect dialect = sim::dialect::korbus;
    sim::wire wire = sim::wire::tcp;
    sim::line line;
    std::optional<sim::bytes> mod;
    std::size_t memory = 0x90000;
    std::size_t stop_after = 0;
    std::size_t silent_after = 0;
};

sim::line::parity_kind parity(std::string_view text)
{
    if (text == "no")
        return sim::line::parity_kind::none;
    if (text == "even")
        return sim::line::parity_kind::even;
    if (text == "odd")
        return sim::line::parity_kind::odd;
    throw std::invalid_argument("bad parity: " + std::string(text));
}

std::optional<sim::fault> fault_named(std::string_view name)
{
    static const std::pair<std::string_view, sim::fault> faults[] = {{"silence", sim::fault::drop},
                                                                     {"cut", sim::fault::truncate},
                                                                     {"garbage", sim::fault::garbage},
                                                                     {"length", sim::fault::lengthen}};
    for (auto [n, f] : faults)
        if (n == name)
            return f;
    return std::nullopt;
}

settings parse(int argc, char** argv)
{
    settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (auto v = option(a, "--host"))
            s.host = *v;
        else if (auto v = option(a, "--port"))
            s.port = static_cast<unsigned short>(number(*v, 65535));
        else if (auto v = option(a, "--address"))
            s.address = static_cast<unsigned char>(number(*v, 255));
        else if (auto v = option(a, "--mod"))
            s.mod = sim::hex_bytes(*v);
        else if (auto v = option(a, "--memory"))
            s.memory = number(*v, 0x1000000);
        else if (auto v = option(a, "--baud"))
            s.line.baud = static_cast<unsigned>(number(*v, 4000000));
        else if (auto v = option(a, "--parity"))
            s.line.parity = parity(*v);
        else if (auto v = option(a, "--stop-bits"))
            s.line.stop_bits = static_cast<unsigned>(number(*v, 2));
        else if (auto v = option(a, "--stop-after"))
            s.stop_after = number(*v, static_cast<unsigned long>(-1));
        else if (auto v = option(a, "--silent-after"))
            s.silent_after = number(*v, static_cast<unsigned long>(-1));
        else if (a == "--modbus")
            s.dialect = sim::dialect::modbus;
        else if (a == "--serial")
            s.wire = sim::wire::pty;
        else
            throw std::invalid_argument("unknown argument: " + std::string(a));
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    settings s;
    try {
        s = parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "controller_sim: " << e.what() << '\n';
        return 2;
    }
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    sim::controller ctl(s.memory);
    if (s.mod)
        ctl.set_mod(*s.mod);
    std::optional<sim::server> srv;
    try {
        srv.emplace(ctl, s.dialect, s.wire, s.address, s.host, s.port);
    } catch (const std::exception& e) {
        std::cerr << "controller_sim: " << e.what() << '\n';
        return 1;
    }
    if (s.stop_after)
        srv->stop_after(s.stop_after);
    if (s.silent_after)
        srv->silent_after(s.silent_after);
    if (s.wire == sim::wire::pty) {
        srv->set_line(s.line);
        std::printf("tty %s\n", srv->tty().c_str());
    } else {
        std::printf("port %u\n", srv->port());
    }
    std::fflush(stdout);

    std::string line;
    bool told_silent = false;
    while (!signalled) {
        if (!told_silent && srv->unanswered() > 0) {
            told_silent = true;
            std::printf("silent after %zu bytes\n", srv->wire_bytes());
            std::fflush(stdout);
        }
        if (srv->off()) {
            std::printf("stopped after %zu bytes\n", srv->wire_bytes());
            std::fflush(stdout);
            break;
        }
        pollfd in{0, POLLIN, 0};
        if (::poll(&in, 1, 20) <= 0 || !in.revents)
            continue;
        char buf[256];
        const ssize_t n = ::read(0, buf, sizeof buf);
        if (n <= 0)
            break; // the driving program is gone
        line.append(buf, std::size_t(n));
        std::size_t eol;
        bool stop = false;
        while ((eol = line.find('\n')) != std::string::npos) {
            const std::string cmd = line.substr(0, eol);
            line.erase(0, eol + 1);
            std::istringstream words(cmd);
            std::string verb;
            words >> verb;
            if (verb == "stop") {
                stop = true;
            } else if (verb == "status") {
                std::printf("requests %u bytes %zu\n", srv->requests(), srv->wire_bytes());
            } else if (verb == "fault") {
                std::string kind;
                unsigned count = 1;
                words >> kind >> count;
                if (kind == "none")
                    srv->clear_faults();
                else if (auto f = fault_named(kind))
                    srv->inject(*f, count, true);
                else
                    std::printf("unknown fault %s\n", kind.c_str());
            } else if (verb == "read") {
                std::size_t addr = 0, len = 0;
                words >> addr >> len;
                std::printf("memory %s\n", sim::hex_text(ctl.memory(addr, len)).c_str());
            } else if (verb == "write") {
                std::size_t addr = 0;
                std::string hex;
                words >> addr >> hex;
                try {
                    ctl.set_memory(addr, sim::hex_bytes(hex));
                    std::printf("written\n");
                } catch (const std::exception& e) {
                    std::printf("not written: %s\n", e.what());
                }
            }
            std::fflush(stdout);
        }
        if (stop)
            break;
    }
    return 0;
}
