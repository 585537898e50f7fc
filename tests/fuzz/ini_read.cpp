// Any bytes: read as an INI file; only read_error may come out.
#include "common/s11n/ini.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    s11n::storage root;
    try {
        s11n::ini::read(in, root);
    } catch (const s11n::ini::read_error&) {}
    return 0;
}
