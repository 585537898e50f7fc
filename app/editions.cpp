#include "app/editions.hpp"

#include "app/message_text.hpp"

#include "common/device.hpp"
#include "common/importer.hpp"

#include <set>

edition current_edition()
{
    if (devices::is_lavo_only())
        return edition::lavo;
    if (devices::is_vazo_only())
        return edition::vazo;
    if (devices::is_nolt_only())
        return edition::nolt;
    if (devices::is_skel_only())
        return edition::skel;
    return edition::general;
}

std::wstring edition_extension()
{
    switch (current_edition()) {
    case edition::lavo: return L".oxl";
    case edition::vazo: return L".oxp";
    case edition::nolt: return L".oxn";
    case edition::skel: return L".oxs";
    case edition::general: break;
    }
    return L".oxf";
}

const std::wstring& edition_file_filter()
{
    switch (current_edition()) {
    case edition::lavo: return message_text(msg::oxl_filter);
    case edition::vazo: return message_text(msg::oxp_filter);
    case edition::nolt: return message_text(msg::oxn_filter);
    case edition::skel: return message_text(msg::oxs_filter);
    case edition::general: break;
    }
    return message_text(msg::oxf_filter);
}

std::wstring open_file_filter(const std::deque<const importer*>& importers)
{
    // The edition's entries as description and pattern pairs, each ended by a NUL.
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    const std::wstring& base = edition_file_filter();
    for (std::size_t at = 0; at < base.size();) {
        const std::size_t descr_end = base.find(L'\0', at);
        const std::size_t pattern_end = base.find(L'\0', descr_end + 1);
        if (descr_end == std::wstring::npos || pattern_end == std::wstring::npos)
            break;
        entries.emplace_back(base.substr(at, descr_end - at), base.substr(descr_end + 1, pattern_end - descr_end - 1));
        at = pattern_end + 1;
    }
    std::vector<std::pair<std::wstring, std::wstring>> added;
    std::set<std::wstring> seen{edition_extension()};
    for (const importer* imp : importers)
        if (seen.insert(imp->file_ext()).second)
            added.emplace_back(imp->file_descr(), L"*" + imp->file_ext());
    if (!entries.empty() && !added.empty()) {
        auto& all = entries.back();
        for (const auto& a : added)
            all.second += L";" + a.second;
        entries.insert(entries.end() - 1, added.begin(), added.end());
    }
    std::wstring filter;
    for (const auto& [descr, pattern] : entries)
        filter += descr + L'\0' + pattern + L'\0';
    return filter;
}

std::wstring help_file()
{
    if (devices::is_lavo_only())
        return L"ordiklavo.chm";
    if (devices::is_skel_only())
        return L"ordikskel.chm";
    if (devices::is_nolt_only() || devices::is_vazo_only())
        return {};
    return L"ordik.chm";
}

unsigned document_resource_id()
{
    if (devices::is_lavo_only())
        return 130;
    if (devices::is_vazo_only())
        return 149;
    if (devices::is_skel_only())
        return 148;
    return 129;
}

unsigned params_dialog_id(bool from_document)
{
    if (devices::is_lavo_only())
        return 210;
    if (from_document && devices::is_skel_only())
        return 211;
    return 201;
}

bool is_special_edition()
{
    return devices::is_nolt_only() || devices::is_vazo_only() || devices::is_lavo_only() || devices::is_skel_only();
}

start_variant edition_start_variant()
{
    if (devices::is_nolt_only())
        return {msg::title_nolt, {}};
    if (devices::is_vazo_only())
        return {msg::title, L"korda42d"};
    if (devices::is_lavo_only())
        return {msg::title, L"korda_lavo"};
    if (devices::is_skel_only())
        return {msg::title, L"korda_skel"};
    return {};
}
