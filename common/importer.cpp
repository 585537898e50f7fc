#include "importer.hpp"

importer::importer(const std::wstring& descr, const std::wstring& ext)
    : file_descr_(descr)
    , file_ext_(ext)
{
}

std::wstring importer::file_filter() const
{
    std::wstring filter = file_descr_;
    filter.push_back(L'\0');
    filter += L"*" + file_ext_;
    filter.push_back(L'\0');
    return filter;
}
