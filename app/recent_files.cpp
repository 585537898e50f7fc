/*
 * Keeps a list of paths, newest first, and stores it in the registry together with its size limit.
 * read replaces both the list and the limit, while add and remove change memory only, so a change
 * lasts beyond the object only after write.
 */
#include "app/recent_files.hpp"

#include "s11n/registry.hpp"

#include <algorithm>

recent_files::recent_files(unsigned max_size) : max_size_(std::clamp(max_size, 2u, max_entries)) {}

std::wstring recent_files::key()
{
    return s11n::registry::app_reg_key() + L"\\Recent Document List";
}

void recent_files::add(const std::wstring& path)
{
    // Paths are compared exactly, so two spellings that differ in case are two entries.
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > max_size_)
        entries_.resize(max_size_);
}

void recent_files::remove(std::size_t index)
{
    if (index < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void recent_files::read()
{
    entries_.clear();
    // Without the key the list is empty and the current limit stays.
    if (!s11n::registry::exists(key()))
        return;
    s11n::storage tree;
    s11n::registry::read(key(), tree);
    long long count = default_size;
    tree.get(L"DocumentCount", count);
    // Clamped while still signed and wide, so a negative number becomes 2 instead of wrapping in
    // the cast.
    max_size_ = static_cast<unsigned>(std::clamp<long long>(count, 2, max_entries));
    for (unsigned i = 1; i <= max_size_; ++i) {
        std::wstring path;
        // The first gap ends the list, even if later numbers exist.
        if (!tree.get(L"Document" + std::to_wstring(i), path) || path.empty())
            break;
        entries_.push_back(path);
    }
}

void recent_files::write() const
{
    // The key is rewritten whole, so no stale entry outlives the list.
    s11n::registry::remove(key());
    s11n::storage tree;
    // This is the limit, not the number of entries.
    tree.put(L"DocumentCount", max_size_);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        tree.put(L"Document" + std::to_wstring(i + 1), entries_[i]);
    s11n::registry::write(key(), tree);
}
