// Any bytes as a ".k53" file given to the importer: it gives no device, or a configuration whose
// document, read back, loads and saves again as it was read, or refuses with the reader's error, a missing
// section or a value that does not convert; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "korda53l.hpp"
#include "common/s11n/ini.hpp"
#include "common/s11n/xml.hpp"
#include "import_checks.hpp"
#include "family53_binding.hpp"
#include "korda53l/profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53l::profile);
    static korda53l::k53_importer const importer;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    import_checks::quiet_hook hook;
    std::unique_ptr<device> d;
    try {
        d = importer.read_config(in, hook);
    } catch (const s11n::ini::read_error&) {
        return 0;
    } catch (const s11n::storage::no_child&) {
        return 0;
    } catch (const s11n::storage::cast_error&) {
        return 0;
    }
    if (!d)
        return 0;
    if (!import_checks::reopens_equal<korda53l::korda53l>(*d))
        std::abort();
    return 0;
}
