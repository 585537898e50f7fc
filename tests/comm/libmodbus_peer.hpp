#pragma once
// An independent Modbus peer: a libmodbus server (RTU on a pseudo-terminal pair, or TCP on
// loopback) with 65536 holding registers and 16 coils.

#include <atomic>
#include <string>
#include <thread>

typedef struct _modbus modbus_t;
typedef struct _modbus_mapping_t modbus_mapping_t;

namespace comm_test {

class libmodbus_peer {
public:
    enum class kind { rtu, tcp };

    libmodbus_peer(kind k, int slave);
    ~libmodbus_peer();
    libmodbus_peer(const libmodbus_peer&) = delete;
    libmodbus_peer& operator=(const libmodbus_peer&) = delete;

    // RTU: the terminal for the client; TCP: the port.
    const std::string& tty() const { return client_tty_; }
    unsigned short port() const { return port_; }

    // Holding register r, as the peer keeps it.
    unsigned short reg(unsigned r) const;

private:
    void serve_rtu();
    void serve_tcp();
    void bridge();

    kind kind_;
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    std::string client_tty_;
    unsigned short port_ = 0;
    int listen_ = -1;
    int masters_[2] = {-1, -1};
    int client_slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread server_, bridge_;
};

} // namespace comm_test
