#include "korda53l.hpp"
#include "korda53l/kit_names.hpp"

namespace korda53l {

korda53l::korda53l() : device_body(::korda53l::profile)
{}

importer const* korda53l::imp() const
{
    static k53_importer const one;
    return &one;
}

k53_importer::k53_importer() : ox_importer(L"Файлы конфигурации КОРДА-53.Л в формате программы ox", L".k53")
{}

std::unique_ptr<::kit::family53::device_body> k53_importer::do_make_device() const
{
    return std::make_unique<korda53l>();
}

} // namespace korda53l
