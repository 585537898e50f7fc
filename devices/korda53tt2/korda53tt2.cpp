#include "korda53tt2.hpp"

#include "korda53tt/profile.hpp"

namespace korda53tt2 {

korda53tt2::korda53tt2() : device_body(::korda53tt2::profile)
{}

importer const* korda53tt2::imp() const
{
    static korda53tt_importer const one;
    return &one;
}

korda53tt_importer::korda53tt_importer()
    : older_importer(L"Файлы конфигурации КОРДА-53.ТТ версии ПО 1.00", L".oxf",
                     {::korda53tt::class_name, ::korda53tt::firmware::v1_00,
                      L"Файл не является конфигурацией КОРДА-53.ТТ версии ПО 1.00"})
{}

std::unique_ptr<::kit::family53::device_body> korda53tt_importer::do_make_device() const
{
    return std::make_unique<korda53tt2>();
}

} // namespace korda53tt2
