#include "common/importer.hpp"

#include "common/device.hpp"

importer::importer(const std::wstring& descr, const std::wstring& ext) : file_descr_(descr), file_ext_(ext)
{}

std::wstring importer::file_filter() const
{
    std::wstring filter = file_descr_;
    filter.push_back(L'\0');
    filter += L"*" + file_ext_;
    filter.push_back(L'\0');
    return filter;
}

std::deque<const importer*> importer::find_importers(const std::wstring& ext)
{
    std::deque<const importer*> found;
    for (const auto& prototype : device::factory::prototypes()) {
        const importer* imp = prototype->imp();
        if (imp != nullptr && (ext.empty() || imp->file_ext() == ext))
            found.push_back(imp);
    }
    return found;
}
