#pragma once
// A read that says every byte the next write would change. The read runs through a protocol that
// keeps what each request took; once it is done, what was read is written, as a write to the
// controller would write it, into memory, and compared byte by byte with what was taken, over the
// bytes both cover. A byte that differs and that no note of the read names already is told.

#include "common/protocol.hpp"
#include "common/unit.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace read_check_detail {

// Bytes by address, in pages made as they are first touched.
template <class Cell>
class paged {
public:
    static constexpr unsigned page_bits = 12;
    static constexpr unsigned page_size = 1u << page_bits;

    Cell* find(unsigned addr) { return page(addr >> page_bits, false) ? &last_->at(addr & (page_size - 1)) : nullptr; }
    const Cell* find(unsigned addr) const { return const_cast<paged*>(this)->find(addr); }
    Cell& at(unsigned addr)
    {
        page(addr >> page_bits, true);
        return last_->at(addr & (page_size - 1));
    }

private:
    using block = std::array<Cell, page_size>;

    bool page(unsigned key, bool make)
    {
        if (last_ && last_key_ == key)
            return true;
        auto it = pages_.find(key);
        if (it == pages_.end()) {
            if (!make)
                return false;
            it = pages_.emplace(key, std::make_unique<block>()).first;
        }
        last_key_ = key;
        last_ = it->second.get();
        return true;
    }

    std::unordered_map<unsigned, std::unique_ptr<block>> pages_;
    unsigned last_key_ = 0;
    block* last_ = nullptr;
};

struct taken_cell {
    unsigned char value = 0;
    // The bits a note of the read names.
    unsigned char named = 0;
    bool taken = false;
};

} // namespace read_check_detail

// A protocol that passes every request on to another and keeps what each memory read took, by
// address, and the modification read.
class read_record : public protocol {
public:
    explicit read_record(protocol& real);

    using protocol::read_mem;
    using protocol::write_mem;

    void set_prog_mode(bool on, bool flag) override;
    std::vector<unsigned char> read_mod() override;
    void save_mod() override;
    void write_time(const timestamp& t) override;
    timestamp read_time() override;
    void set_korbus() override;
    void read_mem(unsigned addr, void* buf, unsigned len) override;
    std::vector<float> read_analogs(bool swap) override;
    void write_mem(unsigned addr, const void* data, unsigned len) override;
    void reinit_trends(const void* data, unsigned len) override;
    void reinit_cyclo() override;
    void clear_arch() override;
    void clear_stat(unsigned ms) override;

    // Marks the bits `mask` of a byte a note names: `byte` points into a buffer a recent read
    // filled. A byte of no such buffer is not marked.
    void name_bits(const void* byte, unsigned char mask);

    // What the read took at addr, if it took it.
    const read_check_detail::taken_cell* taken(unsigned addr) const;
    // The last modification read, empty if none was.
    const std::vector<unsigned char>& mod() const { return mod_; }

private:
    struct filled {
        const unsigned char* buf;
        unsigned len;
        unsigned addr;
    };

    protocol& real_;
    read_check_detail::paged<read_check_detail::taken_cell> image_;
    std::vector<unsigned char> mod_;
    // The buffers of the latest reads, newest last.
    std::vector<filled> recent_;
};

// The record of the read running on p, if p is one.
read_record* recording(protocol* p);

// What the next write of `u` would change of what `rec` took, as notes: "<unit>, <item>: байт N —
// в контроллере XX, при записи будет YY", at most a few a unit and then how many more. None when
// the write itself fails: the write will say why.
std::vector<std::wstring> write_changes(const unit& u, const read_record& rec);

// Says that the bytes from `at` a write is packing are `item`'s: where the write is compared with
// a read, a byte that differs there is told by the item's name (and those of the parts around it),
// at its place in the part. Does nothing otherwise.
void write_part(const unit& item, const void* at, unsigned len);

// Reads `u` through p; p's read notes then also name each byte the next write would change that
// the read's own notes do not.
void checked_read(unit& u, protocol& p);

// A checked read of the whole device whose notes then also name each error validation gives after
// the read that it did not give before: "<unit>: не пройдёт проверку — <text>".
void validated_read(device& d, protocol& p);

// A board, case or module code of a modification's reply, named as its page names the setting:
// the byte at `at` (the bits of `bits`: bit 7 of a board byte is a status), and where the code has
// one, the mask byte beside it.
struct reply_code {
    std::wstring label;
    unsigned at = 0;
    unsigned char bits = 0x7F;
    int mask = -1;
    // 99 in the byte is no module, read as 0.
    bool absent_99 = false;
};

// Where a read runs on p (a read_record), tells each code of `reply` that the modification read
// from it gives otherwise: `again` is the reply that modification stands for, in the same layout.
// "<unit>, <label>: в контроллере код NN, при записи будет MM", each once.
void name_reply_codes(const unit& u, protocol& p, const std::vector<unsigned char>& reply,
                      const std::vector<unsigned char>& again, const std::vector<reply_code>& codes);
