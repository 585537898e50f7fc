#include "common/read_check.hpp"

#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace read_check_test {

namespace {

using bytes = std::vector<unsigned char>;

constexpr unsigned element_size = 12;
constexpr unsigned elements_at = 0x100;
constexpr unsigned element_count = 6;
// A header only the write touches.
constexpr unsigned header_at = 0x40;

// An element of a scheme: bytes 0-3 kept as read, byte 5 keeps its low bits, and the read says
// what it drops of the high ones (as a field's note would); the rest is spare, written as zeros.
class element : public unit {
public:
    std::wstring name() const override { return L"элемент " + std::to_wstring(num() + 1); }
    std::array<unsigned char, 4> kept{};
    unsigned char low = 0;

protected:
    void do_read(protocol& p) override
    {
        unsigned char r[element_size];
        p.read_mem(at(), r, element_size);
        std::copy(r, r + 4, kept.begin());
        low = r[5] & 0x0F;
        if (r[5] & 0xF0) {
            p.add_read_note(name() + L": старшие биты байта 5");
            if (read_record* rec = recording(&p))
                rec->name_bits(r + 5, 0xF0);
        }
    }
    void do_write(protocol& p) const override
    {
        unsigned char r[element_size] = {};
        std::copy(kept.begin(), kept.end(), r);
        r[5] = low;
        p.write_mem(at(), r, element_size);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}

private:
    unsigned at() const { return elements_at + num() * element_size; }
};

class scheme : public unit {
public:
    scheme()
    {
        for (unsigned i = 0; i < element_count; ++i)
            items[i].set_num(i);
    }
    std::wstring name() const override { return L"Мнемосхема 2"; }
    std::array<element, element_count> items;

protected:
    void do_read(protocol& p) override
    {
        for (auto& e : items)
            e.read(p);
    }
    void do_write(protocol& p) const override
    {
        for (auto const& e : items)
            e.write(p);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
};

class box : public unit {
public:
    std::wstring name() const override { return L"Контроллер"; }
    scheme s;
    bool fails = false;

protected:
    void do_read(protocol& p) override { s.read(p); }
    void do_write(protocol& p) const override
    {
        unsigned char const head[2] = {1, 2};
        p.write_mem(header_at, head, 2);
        s.write(p);
        if (fails)
            throw std::runtime_error("отказ");
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
};

// A list that packs its items' records into one block; byte 3 of a record is spare.
class packed_list : public unit {
public:
    packed_list()
    {
        for (unsigned i = 0; i < 3; ++i)
            items[i].set_num(i);
    }
    std::wstring name() const override { return L"Группы"; }
    std::array<element, 3> items;

protected:
    void do_read(protocol& p) override
    {
        unsigned char r[12];
        p.read_mem(0, r, sizeof r);
        for (unsigned i = 0; i < 3; ++i)
            std::copy(r + 4 * i, r + 4 * i + 3, items[i].kept.begin());
    }
    void do_write(protocol& p) const override
    {
        unsigned char r[12] = {};
        for (unsigned i = 0; i < 3; ++i) {
            write_part(items[i], r + 4 * i, 4);
            std::copy(items[i].kept.begin(), items[i].kept.begin() + 3, r + 4 * i);
        }
        p.write_mem(0, r, sizeof r);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
};

// A unit whose read fills its buffer with the next record before its note names a byte of the
// first: the note's bits are not the controller's there.
class reused_buffer : public unit {
public:
    std::wstring name() const override { return L"Таблица"; }
    unsigned char first = 0;

protected:
    void do_read(protocol& p) override
    {
        unsigned char r[2];
        p.read_mem(0, r, 2);
        first = r[0];
        r[1] = 0x5A; // the buffer now holds what the program made of the record
        p.add_read_note(L"Таблица: байт 1");
        if (read_record* rec = recording(&p))
            rec->name_bits(r + 1, 0xFF);
    }
    void do_write(protocol& p) const override
    {
        unsigned char const r[2] = {first, 0};
        p.write_mem(0, r, 2);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
};

unsigned byte_of(unsigned element, unsigned offset)
{
    return elements_at + element * element_size + offset;
}

// What a read of the controller says, after `plant` changed its memory.
template <class Plant>
std::vector<std::wstring> notes_after(Plant plant, bool write_fails = false)
{
    box written;
    for (unsigned i = 0; i < element_count; ++i)
        written.s.items[i].kept = {std::uint8_t(i), 2, 3, 4};
    sim::memory_controller ctl(bytes{}, 0x1000);
    written.write(ctl);
    plant(ctl.mem);
    box read;
    read.fails = write_fails;
    checked_read(read, ctl);
    return ctl.read_notes();
}

} // namespace

TEST(read_check, a_controller_the_write_gave_reads_with_no_note)
{
    EXPECT_TRUE(notes_after([](bytes&) {}).empty());
    // Bytes only the write covers are not compared.
    EXPECT_TRUE(notes_after([](bytes& m) { m[header_at] = 0x77; }).empty());
}

TEST(read_check, a_byte_the_write_changes_is_named_by_unit_item_and_byte)
{
    auto const notes = notes_after([](bytes& m) { m[byte_of(4, 4)] = 0x18; });
    EXPECT_EQ(notes,
              std::vector<std::wstring>{L"Мнемосхема 2, элемент 5: байт 4 — в контроллере 18, при записи будет 00"});
}

// The element's note names the high bits of byte 5; its low bits are kept.
TEST(read_check, a_byte_a_note_names_is_not_told_again)
{
    EXPECT_EQ(notes_after([](bytes& m) { m[byte_of(1, 5)] = 0xF3; }),
              std::vector<std::wstring>{L"элемент 2: старшие биты байта 5"});
    // A byte beside it that no note names is told.
    EXPECT_EQ(notes_after([](bytes& m) {
                  m[byte_of(1, 5)] = 0xA1;
                  m[byte_of(1, 6)] = 0x01;
              }),
              (std::vector<std::wstring>{L"элемент 2: старшие биты байта 5",
                                         L"Мнемосхема 2, элемент 2: байт 6 — в контроллере 01, при записи будет 00"}));
}

TEST(read_check, many_bytes_of_one_unit_are_counted_past_the_first_few)
{
    auto const notes = notes_after([](bytes& m) {
        for (unsigned k = 4; k < element_size; ++k)
            if (k != 5)
                m[byte_of(0, k)] = 0xFF;
        m[byte_of(2, 11)] = 0x80;
    });
    EXPECT_EQ(notes, (std::vector<std::wstring>{
                         L"Мнемосхема 2, элемент 1: байт 4 — в контроллере FF, при записи будет 00",
                         L"Мнемосхема 2, элемент 1: байт 6 — в контроллере FF, при записи будет 00",
                         L"Мнемосхема 2, элемент 1: байт 7 — в контроллере FF, при записи будет 00",
                         L"Мнемосхема 2, элемент 1: байт 8 — в контроллере FF, при записи будет 00",
                         L"Мнемосхема 2, элемент 1: байт 9 — в контроллере FF, при записи будет 00",
                         L"Мнемосхема 2, элемент 1: … и ещё 2 байт",
                         L"Мнемосхема 2, элемент 3: байт 11 — в контроллере 80, при записи будет 00",
                     }));
}

// Items a list packs into one block are told as themselves, at their place in their record.
TEST(read_check, an_item_packed_into_its_lists_block_is_named_as_itself)
{
    sim::memory_controller ctl(bytes{}, 0x100);
    ctl.mem[4 + 3] = 0x07;
    ctl.mem[4 + 1] = 0x05;
    packed_list read;
    checked_read(read, ctl);
    EXPECT_EQ(ctl.read_notes(),
              std::vector<std::wstring>{L"элемент 2: байт 3 — в контроллере 07, при записи будет 00"});
    EXPECT_EQ(read.items[1].kept[1], 0x05);
}

// A byte named through a buffer that no longer holds what the read took there is still told.
TEST(read_check, a_note_through_a_buffer_changed_since_the_read_names_no_byte)
{
    sim::memory_controller ctl(bytes{}, 0x100);
    ctl.mem[1] = 0x33;
    reused_buffer read;
    checked_read(read, ctl);
    EXPECT_EQ(ctl.read_notes(), (std::vector<std::wstring>{
                                    L"Таблица: байт 1", L"Таблица: байт 1 — в контроллере 33, при записи будет 00"}));
}

// A document the write refuses gives the write's own error; the read says nothing of bytes.
TEST(read_check, a_write_that_fails_names_no_byte)
{
    EXPECT_TRUE(notes_after([](bytes& m) { m[byte_of(0, 4)] = 0x18; }, true).empty());
}

// The read's own requests reach the controller; the comparison's write does not.
TEST(read_check, the_comparison_writes_nothing_to_the_controller)
{
    box written;
    sim::memory_controller ctl(bytes{}, 0x1000);
    ctl.mem[byte_of(3, 7)] = 0x42;
    box read;
    checked_read(read, ctl);
    EXPECT_FALSE(ctl.wrote());
    EXPECT_EQ(ctl.mem[byte_of(3, 7)], 0x42);
    EXPECT_EQ(ctl.read_notes().size(), 1u);
}

} // namespace read_check_test
