#pragma once
// An independent Modbus peer: a libmodbus server (RTU on a pseudo-terminal pair, or TCP on
// loopback) with 65536 holding registers and 16 coils.
//
// Given a modification image, the peer stands in for a controller: it answers what a standard
// server has no answer for itself (Report Slave ID with the modification, coils with a payload or
// beyond the server's sixteen, which it keeps), and passes the rest to libmodbus with the byte
// address of the register field halved, so the server keeps a byte-addressed memory.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _modbus modbus_t;
typedef struct _modbus_mapping_t modbus_mapping_t;

namespace comm_test {

class libmodbus_peer {
public:
    enum class kind { rtu, tcp };

    libmodbus_peer(kind k, int slave);
    libmodbus_peer(kind k, int slave, std::vector<unsigned char> mod);
    ~libmodbus_peer();
    libmodbus_peer(const libmodbus_peer&) = delete;
    libmodbus_peer& operator=(const libmodbus_peer&) = delete;

    // RTU: the terminal for the client; TCP: the port.
    const std::string& tty() const { return client_tty_; }
    unsigned short port() const { return port_; }

    // Holding register r, as the peer keeps it.
    unsigned short reg(unsigned r) const;
    // Coil c of the server.
    bool coil(unsigned c) const;
    // The coil requests the peer answered itself, as PDUs, in order.
    std::vector<std::vector<unsigned char>> own_coils() const;

private:
    using frame = std::vector<unsigned char>;

    void serve_rtu();
    void serve_tcp();
    void open_front();
    void serve_front();
    void bridge();
    // Moves bytes between a client and the server until either side closes or the peer stops.
    void relay(int client, int server, bool rtu);
    // One request of the client: answered here, or passed on to the server.
    void take(const frame& request, int client, int server, bool rtu);

    kind kind_;
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    std::string client_tty_;
    unsigned short port_ = 0;
    int listen_ = -1;
    int front_listen_ = -1;
    unsigned short server_port_ = 0;
    std::vector<unsigned char> mod_;
    mutable std::mutex own_mutex_;
    std::vector<frame> own_;
    int masters_[2] = {-1, -1};
    int client_slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread server_, bridge_, front_;
};

} // namespace comm_test
