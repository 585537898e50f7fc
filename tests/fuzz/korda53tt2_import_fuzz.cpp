// Any bytes as an older КОРДА-53.ТТ document given to the module's importer.
#include "import_checks.hpp"
#include "korda53tt2.hpp"
#include "family53_binding.hpp"
#include "korda53tt2/profile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53tt2::profile);
    static korda53tt2::korda53tt_importer const importer;
    import_checks::import_document<korda53tt2::korda53tt2>(importer, data, size);
    return 0;
}
