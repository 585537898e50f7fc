// Any bytes as a document of the older КОРДА-53.ЛТ given to the importer: it gives a configuration whose
// document, read back, loads and saves again as it was read, or refuses with the importer's error, a missing
// node, the reader's error or the load error; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "korda53lt2.hpp"
#include "common/s11n/xml.hpp"
#include "import_checks.hpp"
#include "family53_binding.hpp"
#include "korda53lt2/profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53lt2::profile);
    static korda53lt2::korda53lt_importer const importer;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    import_checks::quiet_hook hook;
    std::unique_ptr<device> d;
    try {
        d = importer.read_config(in, hook);
    } catch (const importer::error&) {
        return 0;
    } catch (const s11n::storage::no_child&) {
        return 0;
    } catch (const s11n::xml::read_error&) {
        return 0;
    } catch (const unit::load_error&) {
        return 0;
    }
    if (!d)
        std::abort();
    if (!import_checks::reopens_equal<korda53lt2::korda53lt2>(*d))
        std::abort();
    return 0;
}
