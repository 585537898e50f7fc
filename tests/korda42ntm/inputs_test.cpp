// КОРДА-42 inputs: the boards' inputs, their controller records, the modules' images, storage,
// equality and validation.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "common/s11n/storage.hpp"
#include "kit/unwritten_reals.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace k42_test {
namespace inputs_test {

namespace {

using ::kit::limit;
using ::kit::scale;

// Fillers get " F" after their description, so that one comparison of names also checks which
// places have no real input.
std::vector<std::wstring> names(input_module const& m)
{
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < m.size(); ++i)
        out.push_back(m[i].descr() + (m[i].is_fake() ? L" F" : L""));
    return out;
}

// The buffer has the size of an analog record, which the shorter contact record also fits, and is
// then cut to the input's own length: 18 bytes for a contact, 40 for an analog input.
bytes packed(input const& in)
{
    bytes r(input::ANALOG_SIZE, 0);
    in.pack(r.data());
    r.resize(in.record_size());
    return r;
}

// There is no range check: from + count must not go past the end of b.
bytes slice(bytes const& b, unsigned from, unsigned count)
{
    return bytes(b.begin() + from, b.begin() + from + count);
}

} // namespace

TEST(inputs42, boards_of_a_new_configuration)
{
    korda42ntm const d;
    EXPECT_EQ(names(d.inps()[0]), (std::vector<std::wstring>{L"Аналоговый выход 01", L"Вход 02 Т/В", L"Вход 03 П",
                                                             L"Вход 04 П", L"Вход 05 П"}));
    // Names count on through the modules, so module 1 starts at 13. Its first eight places, 13 to
    // 20, are fillers and the contact inputs are 21 to 24.
    std::vector<std::wstring> ext(8, L"");
    for (unsigned i = 0; i < 8; ++i)
        ext[i] = (boost::wformat(L"Вход %02d Д F") % (13 + i)).str();
    for (unsigned i = 21; i <= 24; ++i)
        ext.push_back((boost::wformat(L"Вход %02d Д") % i).str());
    EXPECT_EQ(names(d.inps()[1]), ext);
    // The analog output counts as enabled without being switched on, while the input/output
    // channel next to it does not.
    EXPECT_TRUE(d.inps()[0][0].is_enabled());
    EXPECT_FALSE(d.inps()[0][1].is_enabled());
    EXPECT_TRUE(static_cast<analog_input const&>(d.inps()[0][2]).is_uni());
    EXPECT_FALSE(static_cast<analog_input const&>(d.inps()[0][1]).is_uni());
}

TEST(inputs42, external_board_changes_keep_the_four_contact_inputs)
{
    input_modules inps(ntm);
    // The reference is used through all the changes below: set_ext_type and init change the
    // contents of this module in place.
    input_module& ext = inps[1];
    static_cast<discrete_input&>(ext[9]).set_posit(L"KEEP");
    // Type 3 fills places 0 to 6 and leaves place 7 a filler. The contact input at place 9 has to
    // keep its name, number and module through this.
    ext.set_ext_type(ext_module(3u));
    EXPECT_EQ(names(ext)[0], L"Вход 13 С");
    EXPECT_EQ(names(ext)[6], L"Вход 19 С");
    EXPECT_EQ(names(ext)[7], L"Вход 20 Д F");
    EXPECT_EQ(ext[9].posit(), L"KEEP");
    EXPECT_EQ(ext[9].num(), 9u);
    EXPECT_EQ(ext[9].mod_num(), 1u);

    // The same type again changes nothing, even an edited input.
    ext[0].set_posit(L"EDITED");
    // A rebuild of the places would lose the edited name, so this shows that setting the type
    // already in use does nothing.
    ext.set_ext_type(ext_module(3u));
    EXPECT_EQ(ext[0].posit(), L"EDITED");

    ext.set_ext_type(ext_module(0u));
    EXPECT_EQ(names(ext)[0], L"Вход 13 Д F");
    EXPECT_EQ(ext[9].posit(), L"KEEP");

    // Slot 2 with the twelve-contact board and no expansion module: twelve contact inputs.
    modif m(ntm);
    // This is the second slot, counted from zero. With no expansion module set, it decides what
    // the twelve places of ext hold.
    m.set_int_inps(1, 1);
    inps.init(m);
    EXPECT_EQ(ext.size(), 12u);
    for (unsigned i = 0; i < 12; ++i) {
        EXPECT_TRUE(ext[i].is_dsc(true)) << i;
        EXPECT_FALSE(ext[i].is_fake()) << i;
    }
    // The expansion module wins over slot 2.
    m.set_ext_inp(42);
    // The modification still names the twelve-contact board in slot 2, yet only the one input of
    // module 42 and fillers appear in the first places.
    inps.init(m);
    EXPECT_EQ(names(ext)[0], L"Вход 13 ПН");
    EXPECT_EQ(names(ext)[1], L"Вход 14 Д F");
}

TEST(inputs42, contact_input_records)
{
    // A record has 18 bytes: the name in 0 to 8 and the limit text in 12 to 16, both padded with
    // spaces, and the unit in byte 9. In the full case byte 11 holds both delays, 3 + (2 << 2) =
    // 0x0B, and byte 17 the type with two flags, 0x80 + 0x40 + 3 = 0xC3.
    struct {
        char const* what;
        std::function<void(discrete_input&)> set;
        bytes image;
    } const cases[] = {
        {"default",
         [](discrete_input&) {},
         {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0, 0x31, 0, 0x20, 0x20, 0x20, 0x20, 0x20, 0}},
        {"everything",
         [](discrete_input& d) {
             d.set_posit(L"PUMP1");
             d.set_eu(7);
             d.set_arch(true);
             d.set_alarm(true);
             d.set_self(true);
             d.set_del_on(3);
             d.set_del_off(2);
             d.set_limit_val(L"ON");
             d.set_butt(3);
             d.set_nz(true);
             d.set_moto(true);
         },
         {'P', 'U', 'M', 'P', '1', 0x20, 0x20, 0x20, 0x20, 7, 0x24, 0x0B, 'O', 'N', 0x20, 0x20, 0x20, 0xC3}},
        // A button is off alarm signalling in the controller, and verifies equal so.
        {"button keeps alarm clear",
         [](discrete_input& d) {
             d.set_butt(4);
             d.set_enabled(false);
         },
         {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0, 0x01, 0, 0x20, 0x20, 0x20, 0x20, 0x20, 4}},
    };
    for (auto const& c : cases) {
        discrete_input d;
        c.set(d);
        EXPECT_EQ(packed(d), c.image) << c.what;
        discrete_input back;
        // A new contact input is enabled. Starting from a disabled one makes the enabled flag come
        // from the record, as the equality would otherwise hold even if unpack ignored it.
        back.set_enabled(false);
        back.unpack(c.image.data());
        EXPECT_EQ(back, d) << c.what;
    }
}

TEST(inputs42, analog_input_records)
{
    analog_input tp(analog_type(analog_input_definition::tp));
    tp.set_enabled(true);
    tp.set_sc(scale(-50.f, 650.f));
    tp.set_lim(limit_definition::H, limit(true, 500.f));
    tp.set_lim(limit_definition::LL, limit(true, -40.f));
    tp.set_lim_change(true);
    tp.set_tp_calibr(tp_calibration(2u));
    tp.set_m(-5);
    tp.set_n(7);
    tp.set_adc(2);
    tp.set_break(true);
    bytes const r = packed(tp);
    EXPECT_EQ(r[10], 0x80 | 0x20 | 0x10 | 0x01);
    EXPECT_EQ(r[11], 0x20 | 0x40);
    // Reals are stored low byte first: -50 is 0xC2480000 and 650 is 0x44228000.
    EXPECT_EQ(slice(r, 12, 8), (bytes{0x00, 0x00, 0x48, 0xC2, 0x00, 0x80, 0x22, 0x44}));
    // The four set points follow the scale, four bytes each: H is the second and LL the third. The
    // two that were not set stay zero.
    EXPECT_EQ(slice(r, 20, 16), (bytes{0, 0, 0, 0, 0x00, 0x00, 0xFA, 0x43, 0x00, 0x00, 0x20, 0xC2, 0, 0, 0, 0}));
    // The coefficients are signed bytes, so -5 becomes 0xFB. Byte 38 is 0x02 because a
    // thermocouple is kind 0 and its calibration is 2.
    EXPECT_EQ(slice(r, 36, 4), (bytes{0xFB, 0x07, 0x02, 0x44}));

    // Byte 38 is the kind in the top three bits and the calibration in the lower five: tr4 with 14
    // is (2 << 5) + 14 = 0x4E, cur with 3 is (3 << 5) + 3 = 0x63. Byte 39 is 1 in the two rows
    // that take the square root.
    struct {
        char const* what;
        analog_input in;
        unsigned byte38, byte39;
    } cases[] = {
        {"aout", analog_input(analog_type(analog_input_definition::aout)), 0x00, 0},
        {"aout_inp as input", analog_input(analog_type(analog_input_definition::aout_inp)), 0x60, 0},
        {"aout_inp as output", analog_input(analog_type(analog_input_definition::aout_inp)), 0xC0, 0},
        {"pn", analog_input(analog_type(analog_input_definition::pn)), 0x80, 1},
        {"tr4", analog_input(analog_type(analog_input_definition::tr4)), 0x4E, 0},
        {"cur", analog_input(analog_type(analog_input_definition::cur)), 0x63, 1},
    };
    // These settings find their rows by index, so a row put in or moved above has to be followed
    // here.
    cases[1].in.set_curr_calibr(curr_calibration(curr_calibration::value_type(0)));
    cases[2].in.set_analog_out(true);
    cases[3].in.set_square(true);
    cases[4].in.set_tr4_calibr(tr_calibration(14u));
    cases[5].in.set_curr_calibr(curr_calibration(curr_calibration::value_type(3)));
    cases[5].in.set_square(true);
    for (auto& c : cases) {
        bytes const image = packed(c.in);
        EXPECT_EQ(image[38], c.byte38) << c.what;
        EXPECT_EQ(image[39], c.byte39) << c.what;
        // The input that reads is made with the same fixed type, because a board's input keeps its
        // own type whatever kind the record names.
        analog_input back(c.in.type());
        back.unpack(image.data());
        EXPECT_EQ(back, c.in) << c.what;
    }

    // Any two analog outputs are equal, whatever else they hold.
    analog_input a(analog_type(analog_input_definition::aout)), b(analog_type(analog_input_definition::aout));
    b.set_sc(scale(1.f, 2.f));
    b.set_m(3);
    EXPECT_EQ(a, b);

    // A current input's range and root are compared, also on the input/output slot used as input.
    for (auto type : {analog_input_definition::cur, analog_input_definition::aout_inp})
        for (bool output : {false, true}) {
            // An input of the fixed current type has no output side, so this pair is left out.
            if (output && type == analog_input_definition::cur)
                continue;
            analog_input in(analog_type{type});
            in.set_analog_out(output);
            analog_input range = in, root = in;
            range.set_curr_calibr(curr_calibration(curr_calibration::value_type(3)));
            root.set_square(!in.is_square());
            // As an output the two are equal in spite of the difference; as an input the range, or
            // the root, must make them unequal. The expected result is therefore the value of
            // output itself.
            EXPECT_EQ(range == in, output) << type << " range";
            EXPECT_EQ(root == in, output) << type << " root";
            bytes const image = packed(range);
            analog_input back(range.type());
            back.unpack(image.data());
            EXPECT_EQ(back, range) << type;
            // The document keeps both, as a fresh input of the board reopens it.
            for (analog_input const* edit : {&range, &root}) {
                s11n::storage node(nullptr, L"input");
                edit->save(node);
                analog_input reopened(edit->type());
                // The direction is set before the load, so this comparison is about what the
                // document keeps of the range and root and not about the direction.
                reopened.set_analog_out(output);
                reopened.load(node);
                EXPECT_EQ(reopened, *edit) << type << (edit == &range ? " range" : " root") << " reopened";
            }
        }
}

TEST(inputs42, records_read_into_universal_and_board_inputs)
{
    // Splitting byte 38 gives the expected values: 0xE5 is kind 7 with code 5, 0x2C is kind 1 with
    // code 12. 0x0F is kind 0 with code 15, which the thermocouple list does not have, so it is
    // read as code 0.
    struct {
        char const* what;
        bool uni;
        unsigned type;
        unsigned byte38;
        unsigned read_type;
        unsigned calibr;
    } const cases[] = {
        {"universal reads kind 4", true, analog_input_definition::tp, 0x80, analog_input_definition::pn, 0},
        {"board keeps its type", false, analog_input_definition::cur, 0x80, analog_input_definition::cur, 0},
        {"kind 7 is a thermocouple", true, analog_input_definition::cur, 0xE5, analog_input_definition::tp, 5},
        {"universal tr3", true, analog_input_definition::tp, 0x2C, analog_input_definition::tr3, 12},
        {"unknown code is the first", true, analog_input_definition::tp, 0x0F, analog_input_definition::tp, 0},
    };
    for (auto const& c : cases) {
        bytes image(40, 0);
        image[38] = byte_t(c.byte38);
        analog_input in =
            c.uni ? analog_input() : analog_input(analog_type(analog_input_definition::value_type(c.type)));
        // Where the row allows it, the input starts with another type than the record names, so a
        // type that matches afterwards has come from the record.
        if (c.uni)
            in.set_type(analog_type(analog_input_definition::value_type(c.type)));
        in.unpack(image.data());
        EXPECT_EQ(unsigned(in.type().value()), c.read_type) << c.what;
        // Asking an input for the calibration of a kind it does not have throws, so the getter is
        // picked by the type that was read.
        switch (in.type().value()) {
        case analog_input_definition::tp: EXPECT_EQ(in.tp_calibr().value(), c.calibr) << c.what; break;
        case analog_input_definition::tr3: EXPECT_EQ(in.tr3_calibr().value(), c.calibr) << c.what; break;
        case analog_input_definition::cur: EXPECT_EQ(unsigned(in.curr_calibr().value()), c.calibr) << c.what; break;
        default: break;
        }
    }
}

TEST(inputs42, emulated_contact_input)
{
    analog_input cur(analog_type(analog_input_definition::cur));
    // The number is set before the contact is attached; the contact then answers with the same
    // number 3.
    cur.set_num(0, 3);
    cur.set_enabled(true);
    cur.set_posit(L"LEVEL");
    auto d = std::make_unique<discrete_input>();
    d->set_limit_val(L"HI");
    d->set_nz(true);
    // The analog input takes ownership of the contact, so from here on it is reached through
    // dsc().
    cur.set_dsc(std::move(d));
    EXPECT_EQ(cur.dsc()->num(), 3u);
    EXPECT_TRUE(cur.is_dsc(false));
    // The argument separates the two cases: with true a real contact input is meant, with false an
    // emulated one counts too.
    EXPECT_FALSE(cur.is_dsc(true));
    EXPECT_EQ(cur.descr(), L"Вход 04 ТД");

    // One record is made of both objects: the name comes from the analog input, the limit text at
    // 12 and the flags in byte 17 from the contact. Byte 38 names the emulation itself, 5 << 5 =
    // 0xA0.
    bytes const image = packed(cur);
    EXPECT_EQ(slice(image, 0, 5), (bytes{'L', 'E', 'V', 'E', 'L'}));
    EXPECT_EQ(image[10] & 0x20, 0x20);
    EXPECT_EQ(slice(image, 12, 2), (bytes{'H', 'I'}));
    EXPECT_EQ(image[17], 0x40);
    EXPECT_EQ(image[38], 0xA0);

    analog_input back;
    back.unpack(image.data());
    ASSERT_NE(back.dsc(), nullptr);
    // Kind 5 has no analog type of its own: a universal input that reads it becomes a current
    // input holding a contact.
    EXPECT_EQ(back.type(), analog_input_definition::cur);
    EXPECT_TRUE(back.dsc()->is_nz());
    EXPECT_EQ(back.dsc()->limit_val(), L"HI");
    EXPECT_EQ(back, cur);
}

TEST(inputs42, an_emulated_contact_input_reads_back_what_its_scale_leaves)
{
    // Bytes 12-19 hold the scale, of which the contact's limit text (12-16) and flags (17) leave
    // the upper half of its high end.
    analog_input cur(analog_type(analog_input_definition::cur));
    cur.set_num(0, 3);
    // 250 is 0x437A0000, stored as 00 00 7A 43 in bytes 16 to 19. The contact overwrites 16 and
    // 17, which leaves 7A 43 in 18 and 19.
    cur.set_sc(::kit::scale(0.f, 250.f));
    cur.set_dsc(std::make_unique<discrete_input>());
    bytes const image = packed(cur);
    EXPECT_EQ(slice(image, 18, 2), (bytes{0x7A, 0x43}));
    analog_input back;
    back.unpack(image.data());
    // The scale cannot be recovered whole from the two bytes left, so the images are compared here
    // and not the inputs.
    EXPECT_EQ(packed(back), image);
}

// A contact input emulated on an input/output channel reads back on that channel, as an input, and
// the document keeps it.
TEST(inputs42, an_emulated_contact_input_on_an_input_output_channel)
{
    korda42ntm d;
    auto& io = static_cast<analog_input&>(d.inps()[0][1]);
    ASSERT_EQ(io.type(), analog_input_definition::aout_inp);
    io.set_enabled(true);
    auto contact = std::make_unique<discrete_input>();
    contact->set_nz(true);
    io.set_dsc(std::move(contact));
    ASSERT_TRUE(io.emulates_dsc());
    memory_controller ctl;
    ctl.mod = d.raw_mod();
    d.write(ctl);
    EXPECT_EQ(ctl.mem[1 + 40 + 38], 0xA0) << "the emulation's kind 5";
    EXPECT_NO_THROW(d.verify(ctl));

    korda42ntm back;
    back.read(ctl);
    auto const& r = static_cast<analog_input const&>(back.inps()[0][1]);
    // The channel keeps its board type, unlike a universal input, which takes on the current type
    // when it reads the same kind.
    EXPECT_EQ(r.type(), analog_input_definition::aout_inp);
    EXPECT_FALSE(r.is_analog_out());
    ASSERT_NE(r.dsc(), nullptr);
    EXPECT_TRUE(r.dsc()->is_nz());
    EXPECT_EQ(back.inps(), d.inps());

    korda42ntm reopened;
    // The document is made from the device that was read, so the contact has to survive the record
    // first and the file after it.
    load_document(reopened, document(back));
    auto const& o = static_cast<analog_input const&>(reopened.inps()[0][1]);
    ASSERT_NE(o.dsc(), nullptr);
    EXPECT_TRUE(o.dsc()->is_nz());
    EXPECT_EQ(reopened.inps(), d.inps());

    // Switched to output, the contact it held is not written.
    io.set_analog_out(true);
    // The same controller is written again, so the output kind, 6 << 5 = 0xC0, has to replace the
    // 0xA0 left there by the first write.
    d.write(ctl);
    EXPECT_EQ(ctl.mem[1 + 40 + 38], 0xC0);
    EXPECT_NO_THROW(d.verify(ctl));
}

TEST(inputs42, paste_keeps_place_and_kind)
{
    analog_input src(analog_type(analog_input_definition::aout));
    src.set_posit(L"SRC");
    src.set_lim_change(true);
    analog_input dst;
    dst.set_num(1, 2);
    dst.set_type(analog_type(analog_input_definition::tr3));
    // Assignment acts as a paste: the name is taken over, while number, module, type and
    // universality stay those of the target. The change in operation, set in the source, is not
    // carried over either.
    dst = src;
    EXPECT_EQ(dst.posit(), L"SRC");
    EXPECT_EQ(dst.num(), 2u);
    EXPECT_EQ(dst.mod_num(), 1u);
    EXPECT_TRUE(dst.is_uni());
    EXPECT_FALSE(dst.is_lim_change());
    EXPECT_EQ(dst.type(), analog_input_definition::tr3);

    analog_input board(analog_type(analog_input_definition::cur));
    // An input made with a type belongs to its board, so set_type to another kind throws, and the
    // message names both types.
    EXPECT_THAT(error_of([&] { board.set_type(analog_type(analog_input_definition::tp)); }),
                testing::HasSubstr("не универсальный. Невозможно сменить тип \"Токовый\" на тип \"Термопарный\""));
    EXPECT_THAT(error_of([&] { board.tp_calibr(); }),
                testing::HasSubstr("имеет тип \"Токовый\" Операция для типа \"Термопарный\" не поддерживается."));
}

TEST(inputs42, module_images)
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 1);
    d.set_mod(m);
    input_module const& board = d.inps()[0];
    ASSERT_EQ(board.size(), 12u);
    // The last four inputs start 18 bytes, the length of a contact record, into the first four
    // 40-byte places: 18, 58, 98 and 138. This keeps them clear of the end of the image, where the
    // second module is written.
    unsigned const expected[] = {0, 40, 80, 120, 160, 200, 240, 280, 18, 58, 98, 138};
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(board.offset(board[i]), expected[i]) << i;
    // Contacts of the second module come after eight 40-byte places, 8 * 40 = 320, one every 18
    // bytes. The last starts at 374 and ends at 392, the size of the image.
    for (unsigned i = 8; i < 12; ++i)
        EXPECT_EQ(d.inps()[1].offset(d.inps()[1][i]), 320 + 18 * (i - 8)) << i;

    memory_controller ctl;
    ctl.mod = d.raw_mod();
    d.write(ctl);
    std::vector<std::string> writes;
    // Other entries of the log are passed over and the list stops at nine writes, so later ones do
    // not affect the comparison.
    for (auto const& l : ctl.log)
        if (l.rfind("write", 0) == 0 && writes.size() < 9)
            writes.push_back(l);
    // The order matters: the first module's 392 bytes from address 1 reach past 321, where the
    // second module begins. The second has to be written after it, or its first records would be
    // overwritten.
    EXPECT_EQ(writes,
              (std::vector<std::string>{"write 2767 3", "write 713 9", "write 2733 30", "write 722 9", "write 1 392",
                                        "write 321 392", "write 743 738", "write 1481 820", "write 3096 486"}));

    korda42ntm back;
    back.read(ctl);
    EXPECT_EQ(back.inps(), d.inps());
    EXPECT_NO_THROW(d.verify(ctl));
}

TEST(inputs42, verification)
{
    korda42ntm d;
    // The input has to be in use, because verification passes over disabled ones and the long name
    // below would then prove nothing.
    d.inps()[0][2].set_enabled(true);
    // The controller keeps nine characters of a name: a longer one verifies as they.
    d.inps()[0][2].set_posit(L"Температура");
    memory_controller ctl;
    d.write(ctl);
    EXPECT_NO_THROW(d.verify(ctl));

    // A disabled input and the fillers are not compared.
    korda42ntm other = d;
    // Input 3 was never enabled and place 0 of module 1 is a filler, so their new names differ
    // from the controller without an error.
    other.inps()[0][3].set_posit(L"OTHER");
    other.inps()[1][0].set_posit(L"FILLER");
    EXPECT_NO_THROW(other.verify(ctl));

    // The same edit on the enabled input is an error, and its message counts from one: place 2 is
    // input 03.
    other.inps()[0][2].set_posit(L"OTHER");
    EXPECT_EQ(error_of([&] { other.verify(ctl); }), "Входной модуль: ошибка верификации. Вход 03 не совпадает");
}

TEST(inputs42, documents)
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 17);
    m.set_ext_inp(2);
    d.set_mod(m);
    auto& a = static_cast<analog_input&>(d.inps()[0][2]);
    a.set_posit(L"Поток");
    // The second range is set here and then dropped when the contact is attached below, which the
    // check on curr_calibr() further down confirms.
    a.set_curr_calibr(curr_calibration(curr_calibration::value_type(2)));
    a.set_sc(scale(0.f, 16.5f));
    a.set_lim(limit_definition::HH, limit(true, 16.f));
    auto dsc = std::make_unique<discrete_input>();
    dsc->set_moto(true);
    a.set_dsc(std::move(dsc));
    auto& t = static_cast<analog_input&>(d.inps()[1][0]);
    t.set_enabled(true);
    t.set_tp_calibr(tp_calibration(7u));
    t.set_alarm(true);
    t.set_self(true);
    static_cast<analog_input&>(d.inps()[0][1]).set_analog_out(true);
    auto& k = static_cast<discrete_input&>(d.inps()[1][11]);
    k.set_butt(6);
    k.set_limit_val(L"ВКЛ");

    std::string const text = document(d);
    korda42ntm back;
    load_document(back, text);
    EXPECT_EQ(back.inps(), d.inps());
    // Equality could miss a value that the comparison ignores; the same text after a second save
    // shows that the file lost nothing it held.
    EXPECT_EQ(document(back), text);
    auto const& ba = static_cast<analog_input const&>(back.inps()[0][2]);
    ASSERT_NE(ba.dsc(), nullptr);
    EXPECT_TRUE(ba.dsc()->is_moto());
    // The emulation holds no current range: one a file gives it is the first, as a read gives it.
    EXPECT_EQ(a.curr_calibr(), curr_calibration());
    std::string ranged = text;
    // The search runs backwards from the first <dsc element, so it finds the range of the input
    // that holds the contact and not that of another current input.
    auto const range = ranged.rfind("calibr=\"m4_20\"", ranged.find("<dsc"));
    ASSERT_NE(range, std::string::npos);
    ranged.replace(range, std::string("calibr=\"m4_20\"").size(), "calibr=\"m0_20\"");
    korda42ntm opened;
    load_document(opened, ranged);
    EXPECT_EQ(static_cast<analog_input const&>(opened.inps()[0][2]).curr_calibr(), curr_calibration());
    // The foreign range was dropped on loading, so the document saved from this device is the
    // original text again.
    EXPECT_EQ(document(opened), text);

    // Every input needs its "alarm" child.
    std::string broken = text;
    auto const at = broken.find("<alarm");
    // Removes the whole element, from its opening bracket through the two characters of its
    // closing mark.
    broken.erase(at, broken.find("/>", at) + 2 - at);
    korda42ntm fails;
    EXPECT_THAT(error_of([&] { load_document(fails, broken); }), testing::HasSubstr("alarm"));

    std::string unknown = text;
    // The nine characters replaced are the whole attribute with its quotes. Any error will do
    // here, as error_of answers "no error" when nothing is thrown.
    unknown.replace(unknown.find("type=\"17\""), 9, "type=\"19\"");
    EXPECT_NE(error_of([&] { load_document(fails, unknown); }), "no error");
}

TEST(inputs42, validation)
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 17);
    m.set_int_inps(1, 1);
    d.set_mod(m);
    auto& cur = static_cast<analog_input&>(d.inps()[0][2]);
    cur.set_enabled(true);
    // One input breaks three rules at once: L at 20 is above H at 10, HH at 120 is outside the
    // scale of 0 to 100, and m is one past its limit of 99.
    cur.set_lim(limit_definition::L, limit(true, 20.f));
    cur.set_lim(limit_definition::H, limit(true, 10.f));
    cur.set_lim(limit_definition::HH, limit(true, 120.f));
    cur.set_m(100);
    auto& tp = static_cast<analog_input&>(d.inps()[0][4]);
    tp.set_enabled(true);
    tp.set_sc(scale(0.f, 800.f));
    auto& cold = static_cast<analog_input&>(d.inps()[0][5]);
    cold.set_enabled(true);
    // The low end of -300 gives two records, since it is below absolute zero and also below the
    // -150 where the calibration starts.
    cold.set_sc(scale(-300.f, 100.f));
    // A disabled input with a bad scale says nothing.
    static_cast<analog_input&>(d.inps()[0][6]).set_sc(scale(5.f, 5.f));
    static_cast<discrete_input&>(d.inps()[1][1]).set_moto(true);
    // The later of the two counters is reported, and its text names the earlier: place 1 of the
    // second module is input 14.
    static_cast<discrete_input&>(d.inps()[1][4]).set_moto(true);

    // The list is compared whole and in order: the inputs of the first module by their place, then
    // the contacts. An extra record fails the test as much as a missing one.
    EXPECT_EQ(records(d),
              (std::vector<std::string>{
                  "1 4 Уставка H должна быть больше уставки L",
                  "1 6 Уставка HH 120 должна быть в пределах шкалы [0 .. 100]",
                  "1 8 Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]",
                  "0 2 Верхний предел шкалы должен быть в пределах градуировки [-150 .. 700]",
                  "1 1 Значение нижнего предела шкалы должно быть больше -273,15 (абсолютный нуль температуры)",
                  "0 1 Нижний предел шкалы должен быть в пределах градуировки [-150 .. 700]",
                  "1 1 Счетчик моточасов уже задан для канала Вход 14",
              }));
}

// An input out of use whose record was never written holds FF FF FF FF in its set point: the
// read keeps it, validation warns, and the write gives the same bytes back.
TEST(inputs42, an_unwritten_set_point_of_an_input_out_of_use_is_kept)
{
    korda42ntm d = rich_config();
    auto* a = dynamic_cast<analog_input*>(&d.inps()[0][3]);
    ASSERT_TRUE(a);
    a->set_enabled(false);
    // The set point is switched off but holds a number. The same 1234.5 is passed to the check
    // below, so the two have to be changed together.
    a->set_lim(limit_definition::LL, limit(false, 1234.5f));
    // The check gets a function that makes controllers. Each is built from this device's own
    // modification, as the memory_controller of the helpers always has that of a new
    // configuration.
    test_doubles::check_unwritten_real(d, 1234.5f, "0 5 Значение поля \"Уставка LL\" не является числом",
                                       [&] { return sim::memory_controller(d.raw_mod(), 0x2000); });
}

} // namespace inputs_test
} // namespace k42_test
