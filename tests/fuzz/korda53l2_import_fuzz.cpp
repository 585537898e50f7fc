// Any bytes as a document of the older КОРДА-53.Л given to the newer module's importer.
#include "import_checks.hpp"
#include "korda53l2.hpp"
#include "family53_binding.hpp"
#include "korda53l2/profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53l2::profile);
    static korda53l2::korda53l_importer const importer;
    import_checks::import_document<korda53l2::korda53l2>(importer, data, size);
    return 0;
}
