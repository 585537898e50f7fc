// Any bytes: read as a document, and whatever was read writes and reads back.
#include "common/s11n/xml.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    s11n::storage root;
    try {
        s11n::xml::read(in, root);
    } catch (const s11n::xml::read_error&) {
        return 0;
    }
    std::ostringstream out;
    try {
        s11n::xml::write(out, root);
    } catch (const s11n::xml::write_error&) {
        return 0; // a name or character that only a foreign encoding carried
    }
    std::istringstream again(out.str());
    s11n::storage back;
    s11n::xml::read(again, back); // must not throw: our own output
    return 0;
}
