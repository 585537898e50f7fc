// What a device module leaves in a controller's memory when it writes a document in-process,
// for tests that compare it with what the program loaded into the simulator over a line.
//
//   device_image MODULE_FOLDER DOCUMENT MEMORY_BYTES
//
// Loads the modules of the folder, opens the document and writes it into a controller of
// MEMORY_BYTES zero bytes that holds the document's modification record. Prints "mod HEX" (that
// record) and "memory HEX" (the whole memory afterwards).
#include "sim/device_fakes.hpp"
#include "sim/hex.hpp"

#include "common/device.hpp"
#include "common/s11n/xml.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int write_image(const char* folder, const char* path, std::size_t size)
{
    device::factory::init(folder);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot open ") + path);
    s11n::storage root;
    s11n::xml::read(in, root);
    auto dev = device::factory::make(root.get_child(L"device").value());
    if (!dev)
        throw std::runtime_error("no module for the document's device");
    dev->load(root);
    sim::memory_controller ctl(dev->raw_mod(), size);
    dev->write(ctl);
    std::printf("mod %s\nmemory %s\n", sim::hex_text(dev->raw_mod()).c_str(), sim::hex_text(ctl.mem).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: device_image MODULE_FOLDER DOCUMENT MEMORY_BYTES\n";
        return 2;
    }
    int code = 1;
    try {
        code = write_image(argv[1], argv[2], std::strtoul(argv[3], nullptr, 10));
    } catch (const std::exception& e) {
        std::cerr << "device_image: " << e.what() << '\n';
    }
    device::factory::done();
    return code;
}
