// The Modbus reply readers (RTU and TCP) on arbitrary input, with the request in front.
#include "common/comm/modbus.hpp"
#include "comm_link.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // First byte: length of the framed request that follows (low five bits) and how many bytes a
    // serial read hands out at most (high three, 0 for all); the rest is the reply.
    const std::size_t request_len = std::min<std::size_t>(data[0] % 32, size - 1);
    comm::buffer request;
    request.append(data + 1, request_len);
    const std::uint8_t* in = data + 1 + request_len;
    const std::size_t in_size = size - 1 - request_len;

    comm::buffer reply;
    fuzz_link rtu(in, in_size, data[0] >> 5 ? data[0] >> 5 : 1024);
    if (comm::modbus::read_rtu_reply(rtu, request, reply) == protocol::ok && reply.size() > 1021)
        std::abort();
    fuzz_link tcp(in, in_size, 1 + data[0] % 5);
    for (int i = 0; i < 4; ++i) {
        const auto code = comm::modbus::read_tcp_reply(tcp, request_len ? request[0] : 5, reply);
        if (code == protocol::ok && reply.size() > 500)
            std::abort();
        if (code == protocol::no_answer)
            break;
    }
    return 0;
}
