/*
 * Builds the protocol object that talks to a controller, or to its image file, from the device's
 * exchange parameters. protocol::make picks the object by protocol type. For korbus and modbus it
 * first gets a transport from make_link: TCP when the parameters both offer and choose it,
 * otherwise a serial port configured by serial_settings_of. An image file needs no link. The
 * device and hook are attached last, once the object is built.
 */
#include "common/protocol_factory.hpp"

#include <memory>

#include "common/comm/datfile.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "common/device.hpp"
#include "platform/sys/utf8.hpp"

namespace comm {

serial_settings serial_settings_of(const protocol::params& p)
{
    const unsigned timeout = p.timeout();
    if (p.type().value() == protocol_type_definition::korbus)
        return {38400, platform::sys::NOPARITY, platform::sys::ONESTOPBIT, {100, 10, timeout, 5, timeout}};

    const unsigned rate = p.baud().record().rate;
    unsigned interval = 40;
    // Slower lines get a longer interval: 9600 bit/s gives 100, 115200 gives 40. A rate added to
    // the enum without a case here would keep the initial 40, the shortest.
    switch (p.baud().value()) {
    case protocol_baud_definition::b2400: interval = 140; break;
    case protocol_baud_definition::b4800: interval = 120; break;
    case protocol_baud_definition::b9600: interval = 100; break;
    case protocol_baud_definition::b19200: interval = 80; break;
    case protocol_baud_definition::b38400: interval = 60; break;
    case protocol_baud_definition::b57600: interval = 50; break;
    case protocol_baud_definition::b115200: interval = 40; break;
    }
    return {rate,
            static_cast<unsigned char>(p.parity().record().code),
            static_cast<unsigned char>(p.stopbits().record().code),
            {interval, 10, timeout, 5, timeout}};
}

unsigned short tcp_port_of(const protocol::params& p)
{
    return p.type().value() == protocol_type_definition::modbus ? 502 : 23847;
}

namespace {

std::unique_ptr<link> make_link(const protocol::params& p, process_hook& hook)
{
    // Both flags count: use_tcp is stored with the parameters, is_tcp_avail is not, so a stored
    // TCP choice still leads to the serial port while the controller type does not offer TCP.
    if (p.is_tcp_avail() && p.use_tcp())
        return std::make_unique<tcp_link>(p.tcp_host().to_string(), tcp_port_of(p), &hook);
    const serial_settings s = serial_settings_of(p);
    return std::make_unique<serial_link>(p.portname(), s.baud, s.parity, s.stopbits, s.timeouts);
}

} // namespace
} // namespace comm

std::unique_ptr<protocol> protocol::make(device& dev, process_hook& hook)
{
    const params& p = dev.params();
    std::unique_ptr<protocol> result;
    switch (p.type().value()) {
    case protocol_type_definition::korbus:
        // The protocol owns its link from the start of its constructor.
        result = std::make_unique<comm::korbus>(comm::make_link(p, hook).release(), p.addr());
        break;
    case protocol_type_definition::modbus:
        result = std::make_unique<comm::modbus>(comm::make_link(p, hook).release(), p.addr());
        break;
    case protocol_type_definition::datfile:
        if (p.image_file().empty()) {
            result = std::make_unique<comm::datfile>(boost::filesystem::path(platform::sys::wide_to_utf8(p.path())),
                                                     p.serial());
        } else {
            // Kept as a datfile pointer so that its serial number can be checked before it becomes
            // the result; on a mismatch the throw destroys it.
            auto image =
                std::make_unique<comm::datfile>(boost::filesystem::path(platform::sys::wide_to_utf8(p.image_file())));
            // The file may have been replaced by another controller's image since.
            if (image->serial() != p.serial())
                throw comm::datfile::invalid_format();
            result = std::move(image);
        }
        break;
    // A type outside the three cases yields null, which the caller has to test for.
    default: return nullptr;
    }
    result->set_dev(&dev);
    result->set_hook(&hook);
    return result;
}
