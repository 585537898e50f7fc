// The korbus frame readers on arbitrary input: serial (with an echo signature) and TCP.
#include "common/comm/korbus.hpp"
#include "comm_link.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // First byte: echo signature length; then the signature; the rest is the line.
    const std::size_t echo_len = std::min<std::size_t>(data[0] % 16, size - 1);
    comm::buffer echo;
    echo.append(data + 1, echo_len);
    const std::uint8_t* line = data + 1 + echo_len;
    const std::size_t line_size = size - 1 - echo_len;

    fuzz_link serial(line, line_size, 1);
    comm::buffer reply;
    for (int i = 0; i < 4; ++i) {
        const auto code = comm::korbus::read_serial_frame(serial, echo, reply);
        if (reply.size() > comm::buffer::capacity)
            std::abort();
        if (code == protocol::no_answer)
            break;
    }
    fuzz_link tcp(line, line_size, 1 + data[0] % 7);
    for (int i = 0; i < 4; ++i) {
        const auto code = comm::korbus::read_tcp_frame(tcp, echo_len ? echo[0] : 5, reply);
        if (code == protocol::ok && reply.size() > 999)
            std::abort();
        if (code == protocol::no_answer)
            break;
    }
    return 0;
}
