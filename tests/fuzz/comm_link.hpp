#pragma once
// A link that hands out the fuzzer's bytes, at most `chunk` of them per read.

#include "common/comm/link.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

class fuzz_link : public comm::link {
public:
    fuzz_link(const unsigned char* data, std::size_t size, unsigned chunk) : data_(data), size_(size), chunk_(chunk) {}

protected:
    void do_reset() override {}
    unsigned do_write(const void*, unsigned n) override { return n; }
    unsigned do_read(void* buf, unsigned n) override
    {
        const auto k = static_cast<unsigned>(std::min<std::size_t>({n, chunk_, size_ - pos_}));
        std::memcpy(buf, data_ + pos_, k);
        pos_ += k;
        return k;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t chunk_;
};
