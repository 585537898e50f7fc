// The property test over images, on a unit of one small record: on a sound unit it finds nothing,
// and with one fault planted it finds the fault.
#include "kit/image_property.hpp"

#include "model/enums.hpp"
#include "model/fields/list.hpp"
#include "model/fields/read_rule.hpp"

#include "common/read_check.hpp"
#include "common/tagged_enum.hpp"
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

constexpr unsigned shade_at = 0x40;

// A shade of three rows, coded 0, 1 and 2.
struct shade_definition {
    enum value_type { red = 0, green = 1, blue = 2 };
    static auto all()
    {
        static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
            {red, {L"red", L"Красный"}}, {green, {L"green", L"Зелёный"}}, {blue, {L"blue", L"Синий"}}};
        return kit::table_range(rows);
    }
};
using shade = tagged_enum<shade_definition>;

enum class code_fault {
    none,
    // The read's bound is one too loose: code 3, one past the table, reaches the table's lookup,
    // which refuses it in the program's own words.
    bound_one_past,
};

// A record of a shade in bits 4-7 of its first byte, beside a byte kept as read; the shade comes
// from its field list, and a code the table lacks reads as the first row, named by its field.
template <code_fault F>
class shaded : public unit {
public:
    std::wstring name() const override { return L"Окраска"; }
    std::vector<unsigned char> raw_mod() const { return {1, 2}; }

    shade colour = shade_definition::red;
    unsigned char other = 0x5A;

    static auto const& list()
    {
        static auto const l = kit::fields::make(
            kit::fields::field(L"colour", &shaded::colour).at(kit::fields::bits{0, 4, 4}).named(L"Цвет"));
        return l;
    }

protected:
    void do_read(protocol& p) override
    {
        std::array<unsigned char, 2> r{};
        p.read_mem(shade_at, r.data(), 2);
        other = r[1];
        if (F == code_fault::bound_one_past && (r[0] >> 4) == 3)
            shade::find_tag(shade_definition::value_type(3));
        list().unpack(*this, r.data());
        kit::fields::read_scope scope(p);
        kit::fields::name_unkept(*this, list(), *this, r.data(), 2, [&](unsigned char* again) { pack(again); });
    }
    void do_write(protocol& p) const override
    {
        std::array<unsigned char, 2> b{};
        pack(b.data());
        p.write_mem(shade_at, b.data(), 2);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override
    {
        node.put(L"colour", unsigned(colour.value()));
        node.put(L"other", unsigned(other));
    }
    void do_load(const s11n::storage& node) override
    {
        unsigned c = 0, o = 0;
        node.get(L"colour", c);
        node.get(L"other", o);
        colour = shade(c);
        other = (unsigned char)o;
    }
    void do_validate(validator&) const override {}

private:
    void pack(unsigned char* b) const
    {
        b[0] = 0;
        list().pack(*this, b);
        b[1] = other;
    }
};

} // namespace

// Every code of a field's table and the first past it are read: the code one past the table, which
// no byte set or bit turned reaches from the record's own, is found where the read refuses it in
// English.
TEST(image_property_self, each_table_code_and_the_first_past_it_are_read)
{
    image_property::check(shaded<code_fault::none>(), image_property::reopen::on, 2);
    EXPECT_NONFATAL_FAILURE(image_property::check(shaded<code_fault::bound_one_past>(), image_property::reopen::off, 2),
                            "Цвет at 0x40 bits 4-7 = 3: ");
}

// A finding a row names with its reason is left; a row no image meets is a finding of its own.
TEST(image_property_self, a_known_finding_is_left_by_its_row_and_a_row_that_finds_nothing_fails)
{
    std::vector<image_property::known> const rows{{"Цвет at 0x40 bits 4-7 = 3: ", "the lookup's own words"}};
    image_property::check(shaded<code_fault::bound_one_past>(), image_property::reopen::off, 2, {}, rows);
    EXPECT_NONFATAL_FAILURE(image_property::check(shaded<code_fault::none>(), image_property::reopen::off, 2, {}, rows),
                            "a known finding no image gives: Цвет at 0x40 bits 4-7 = 3: ");
}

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
