#pragma once
// The recent-file list kept under the program's registry key, subkey "Recent Document List".

#include <string>
#include <vector>

class recent_files {
public:
    static constexpr unsigned default_size = 4;
    static constexpr unsigned max_entries = 16;

    explicit recent_files(unsigned max_size = default_size);

    const std::vector<std::wstring>& entries() const { return entries_; }
    unsigned max_size() const { return max_size_; }

    // Puts the path at the top (moving it there when listed), dropping the oldest past the size.
    void add(const std::wstring& path);
    void remove(std::size_t index);

    // "DocumentCount" 1 or less reads as 2, above 16 as 16; values "Document1".. in order.
    void read();
    // Writes the size and the entries; stale "Document%i" values up to 16 are removed.
    void write() const;

    static std::wstring key();

private:
    unsigned max_size_;
    std::vector<std::wstring> entries_;
};
