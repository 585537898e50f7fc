/*
 * Keeps the bytes in an array inside the object, so filling it never allocates; size_ says how
 * many of them count. The appending methods all keep size_ within the capacity.
 */
#pragma once
// A request or reply of a controller protocol: at most 1024 bytes with its length.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace comm {

class buffer {
public:
    static constexpr unsigned capacity = 1024;

    unsigned size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == capacity; }
    const unsigned char* data() const { return bytes_.data(); }
    unsigned char* data() { return bytes_.data(); }
    unsigned char operator[](unsigned i) const { return bytes_[i]; }
    // The caller keeps i below the capacity. Writing through the index does not change size().
    unsigned char& operator[](unsigned i) { return bytes_[i]; }
    std::span<const unsigned char> bytes() const { return {bytes_.data(), size_}; }

    // The old bytes stay in the array; just the length is reset.
    void clear() { size_ = 0; }
    // Appending stops silently at the capacity.
    void push_back(unsigned char b)
    {
        if (size_ < capacity)
            bytes_[size_++] = b;
    }
    void append(const void* data, std::size_t n)
    {
        // With 1000 bytes held and 100 given, 24 are copied and the other 76 dropped.
        const auto k = static_cast<unsigned>(std::min<std::size_t>(n, capacity - size_));
        std::copy_n(static_cast<const unsigned char*>(data), k, bytes_.data() + size_);
        size_ += k;
    }
    void append(std::span<const unsigned char> b) { append(b.data(), b.size()); }
    void assign(std::span<const unsigned char> b)
    {
        // Input longer than the capacity leaves its first 1024 bytes.
        clear();
        append(b);
    }

private:
    std::array<unsigned char, capacity> bytes_{};
    unsigned size_ = 0;
};

} // namespace comm
