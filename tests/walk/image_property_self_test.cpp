// The property test over images, on a unit of one small record: on a sound unit it finds nothing,
// and with one fault planted it finds the fault.
#include "kit/image_property.hpp"

#include "common/read_check.hpp"
#include "common/unit.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace image_property_self_test {

namespace {

enum class fault {
    none,
    // A record the read refuses is refused in English.
    english_refusal,
    // The write packs what an earlier write left: the comparison after the read and the write
    // that follows give other bytes.
    write_drifts,
    // The file keeps no byte 2: the document read, saved and reopened, writes it as 00.
    save_drops,
    // Byte 2 at FF is refused in English, after byte 4 at FF is refused in Russian.
    english_behind,
};

// A record of a code of four (a code past them reads as 0 and the read says so), three bytes kept
// as read, and a byte the read refuses at FF.
constexpr unsigned record_at = 0x20;
constexpr unsigned record_size = 5;

template <fault F>
class toy : public unit {
public:
    std::wstring name() const override { return L"Запись"; }
    std::vector<unsigned char> raw_mod() const { return {1, 2}; }

    std::array<unsigned char, record_size> r{};

protected:
    void do_read(protocol& p) override
    {
        p.read_mem(record_at, r.data(), record_size);
        if (r[4] == 0xFF)
            throw std::runtime_error(F == fault::english_refusal ? "bad record" : "Запись: байт 4 не может быть FF");
        if (F == fault::english_behind && r[2] == 0xFF)
            throw std::runtime_error("bad byte");
        if (r[0] >= 4) {
            p.add_read_note(L"Запись: код вне таблицы, считан как 0");
            if (read_record* rec = recording(&p))
                rec->name_bits(r.data(), 0xFF);
            r[0] = 0;
        }
    }
    void do_write(protocol& p) const override
    {
        auto b = r;
        if (F == fault::write_drifts)
            b[3] = (unsigned char)(b[3] + writes_++);
        p.write_mem(record_at, b.data(), record_size);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override
    {
        for (unsigned i = 0; i < record_size; ++i)
            if (F != fault::save_drops || i != 2)
                node.put(names[i], unsigned(r[i]));
    }
    void do_load(const s11n::storage& node) override
    {
        for (unsigned i = 0; i < record_size; ++i) {
            unsigned v = 0;
            node.get(names[i], v);
            r[i] = (unsigned char)v;
        }
    }
    void do_validate(validator&) const override {}

private:
    static constexpr wchar_t const* names[record_size] = {L"code", L"b1", L"b2", L"b3", L"b4"};
    mutable unsigned writes_ = 0;
};

template <fault F>
toy<F> written()
{
    toy<F> t;
    t.r = {2, 0x11, 0x22, 0x33, 0x44};
    return t;
}

} // namespace

TEST(image_property_self, a_sound_unit_passes)
{
    image_property::check(written<fault::none>(), image_property::reopen::on, 2);
}

TEST(image_property_self, each_planted_fault_is_found)
{
    EXPECT_NONFATAL_FAILURE(image_property::check(written<fault::english_refusal>(), image_property::reopen::off, 2),
                            "the read refuses without a Russian message");
    EXPECT_NONFATAL_FAILURE(image_property::check(written<fault::write_drifts>(), image_property::reopen::off, 2),
                            "no note of it names");
    // Byte 2 of the record, 0x22, 0x23 with bit 0 turned: written as read, and 00 after a save.
    EXPECT_NONFATAL_FAILURE(image_property::check(written<fault::save_drops>(), image_property::reopen::on, 2),
                            "Запись, bytes 0 mod 2 set bit 0: memory 0x22: written 23 as read, 00 saved and reopened");
}

// The one image that sets byte 2 at FF sets byte 4 at FF too, which the read refuses first: only
// its parts, tried again, reach byte 2's refusal.
TEST(image_property_self, a_fault_an_image_the_read_refuses_would_hide_is_found_in_its_parts)
{
    EXPECT_NONFATAL_FAILURE(image_property::check(written<fault::english_behind>(), image_property::reopen::off, 2),
                            "bytes 0 mod 2 set FF, part 2/4: the read refuses without a Russian message");
    image_property::check(written<fault::english_behind>(), image_property::reopen::off, 2, {4, 0});
}

} // namespace image_property_self_test
