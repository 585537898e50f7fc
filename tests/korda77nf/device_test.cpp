// The КОРДА-77.НФ device: a new document, the inputs in use by the boards, documents, the orders
// of its exchanges, the controllers it serves, passwords and the prototype the module registers.
#include "helpers.hpp"
#include "kit/saved_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace nf_test {
namespace device_test {

namespace {

TEST(nf_device, a_new_document)
{
    korda77nf const d;
    EXPECT_EQ(utf8(d.name()), "КОРДА-77.НФ-10");
    EXPECT_EQ(utf8(d.class_name()), "korda77nf");
    EXPECT_EQ(utf8(d.descr()), "КОРДА-77.НФ");
    EXPECT_EQ(d.params().avail_types(), 1u);
    EXPECT_FALSE(d.params().is_tcp_avail());
    EXPECT_TRUE(d.has_time());
    EXPECT_EQ(d.pass_count(), 0u);
    EXPECT_TRUE(d.mod().ver() == version::v1_9);
    EXPECT_EQ(d.mod().case_type(), ::korda77nf::case_type_definition::pneumo);
    EXPECT_EQ(d.inps().size(), 12u);
    EXPECT_EQ(d.gen().net_params().addr(), 16u);
    // The five numbers are the controller type, the version, the case and the two board counts: 71
    // stands for version 1.9, 0 for the pneumatic case, and 1 and 0 for the boards that make up
    // the 10 in the name.
    EXPECT_EQ(d.raw_mod(), (bytes{134, 71, 0, 1, 0}));
    for (unsigned i = 0; i < d.outs().size(); ++i)
        EXPECT_EQ(d.outs()[i].num(), i);
    EXPECT_EQ(d.outs().size(), 6u);
    EXPECT_EQ(test_doubles::records(d), std::vector<std::string>{});
    EXPECT_EQ(saved_keys(d),
              (std::vector<std::string>{"device", "params", "fileversion", "modif", "inputs", "outputs", "general"}));
}

TEST(nf_device, inputs_in_use_follow_the_boards)
{
    struct row {
        unsigned ex, us, inputs;
        bool electric;
        char const* name;
    };
    // Each board brings 12 inputs up to a ceiling of 36: two and one boards give 36, and three and
    // three give 36 rather than 72. The two digits of the name are the board counts, and ЭП is
    // added for the electric case.
    for (row r : {row{1, 0, 12, false, "КОРДА-77.НФ-10"}, row{2, 1, 36, true, "КОРДА-77.НФ-21-ЭП"},
                  row{3, 3, 36, false, "КОРДА-77.НФ-33"}, row{0, 2, 24, true, "КОРДА-77.НФ-02-ЭП"},
                  row{0, 0, 0, false, "КОРДА-77.НФ-00"}}) {
        korda77nf d;
        d.set_mod(modif_of(version::v1_6, r.ex, r.us, r.electric));
        EXPECT_EQ(d.inps().size(), r.inputs) << r.name;
        EXPECT_EQ(utf8(d.name()), r.name);
        korda77nf const copy(d);
        EXPECT_EQ(copy.inps().size(), r.inputs);
        // size() counts the inputs in use, not those stored: input 35 can be reached and keeps its
        // number even in the last row, where no board is fitted and size() is 0.
        EXPECT_EQ(copy.inps()[35].num(), 35u);
    }
}

TEST(nf_device, controllers_it_serves)
{
    korda77nf const d;
    struct row {
        bytes raw;
        bool same;
    };
    // The type and version decide, not the boards: 134, 65, 1, 3, 3 is served by a device with one
    // board. A version number of 72, another type, or a reply shorter than five numbers is
    // refused.
    for (row const& r : {row{{134, 71, 0, 1, 0}, true}, row{{134, 65, 1, 3, 3}, true}, row{{134, 72, 0, 1, 0}, false},
                         row{{135, 1, 0, 1, 0}, false}, row{{134, 71, 0, 1}, false}, row{{}, false}})
        EXPECT_EQ(d.is_same(r.raw), r.same) << int(r.raw.size());
}

TEST(nf_device, documents_save_and_load_byte_identical)
{
    // The third device has a single board, so the round trip also covers a document with only 12
    // inputs in use.
    for (korda77nf const& d : {korda77nf(), rich_config(), rich_config(modif_of(version::v1_5, 0, 1))}) {
        std::string const text = document(d);
        korda77nf back;
        load_document(back, text);
        EXPECT_EQ(document(back), text);
        EXPECT_TRUE(back.mod() == d.mod());
        EXPECT_TRUE(back.gen() == d.gen());
        EXPECT_EQ(back.inps().size(), d.inps().size());
        for (unsigned i = 0; i < d.outs().size(); ++i)
            EXPECT_TRUE(back.outs()[i] == d.outs()[i]) << i;
    }
}

TEST(nf_device, a_document_without_modification_fills_the_default_inputs)
{
    korda77nf const rich = rich_config();
    s11n::storage root(nullptr, L"ordik");
    rich.save(root);
    s11n::storage trimmed(nullptr, L"ordik");
    // Copies the saved document child by child, leaving out only the modification, so the load has
    // to fall back to the default one.
    for (auto const& c : root)
        if (c.name() != L"modif")
            trimmed.put_child(c.name()) = c;
    korda77nf d;
    d.load(trimmed);
    EXPECT_TRUE(d.mod() == modif());
    EXPECT_EQ(d.inps().size(), 12u);
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_TRUE(d.inps()[i] == rich.inps()[i]) << i;
    // The default has one board and so 12 inputs. The saved document holds more, but those past
    // index 11 are not taken over.
    EXPECT_FALSE(d.inps()[12] == rich.inps()[12]) << "the 13th input is not in use";
}

TEST(nf_device, a_document_that_does_not_load_changes_nothing)
{
    korda77nf d = rich_config();
    std::string const before = document(d);
    std::string text = document(korda77nf());
    // Renaming both tags keeps the XML well formed, so the load fails on the missing key and not
    // in the parser. The text comes from a default device while d is the rich one, so even a
    // partly applied load would show in the comparison.
    auto const at = text.find("<modes>");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "<nodes>");
    auto const end = text.find("</modes>");
    ASSERT_NE(end, std::string::npos);
    text.replace(end, 8, "</nodes>");
    EXPECT_NE(error_of([&] { load_document(d, text); }), "no error");
    EXPECT_EQ(document(d), before);
}

TEST(nf_device, exchanges_in_their_orders)
{
    korda77nf const d = rich_config();
    memory_controller c(d.raw_mod());
    recording_hook h;
    c.set_hook(&h);
    d.write(c);
    // The three blocks adjoin: 1 + 72 = 73 and 73 + 60 = 133. Verification and reading below use
    // the same controller, so they depend on this write having filled it.
    EXPECT_EQ(c.log, (std::vector<std::string>{"read_mod", "prog on", "write 1 72", "write 73 60", "write 133 18",
                                               "prog off"}));
    EXPECT_EQ(h.log.at(1), L"phases 6");
    c.log.clear();
    h.log.clear();
    d.verify(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"read_mod", "read 1 72", "read 73 60", "read 133 18"}));
    EXPECT_EQ(h.log.at(1), L"phases 9");
    c.log.clear();
    h.log.clear();
    korda77nf back;
    back.read(c);
    // Reading takes the block at 73 before the one at 1, unlike writing and verifying, which go in
    // address order.
    EXPECT_EQ(c.log, (std::vector<std::string>{"read_mod", "read 73 60", "read 1 72", "read 133 18"}));
    EXPECT_EQ(h.log.at(1), L"phases 5");
    EXPECT_EQ(document(back), document(d));
}

TEST(nf_device, a_read_that_fails_changes_nothing)
{
    // The replies fail on the type, on the version and on a board count of 5, in that order.
    for (bytes const& mod : {bytes{135, 71, 0, 1, 0}, bytes{134, 72, 2, 3, 0}, bytes{134, 70, 1, 2, 5}}) {
        korda77nf d = rich_config();
        std::string const before = document(d);
        memory_controller c(mod);
        EXPECT_NE(error_of([&] { d.read(c); }), "no error");
        EXPECT_EQ(document(d), before);
    }
}

TEST(nf_device, a_write_into_another_modification_writes_nothing)
{
    korda77nf const d = rich_config();
    // Each differs from the rich device, version 1.9 with two and one boards in the electric case,
    // in one respect: case, version or boards. The last has three boards in all too, so an equal
    // number of inputs is not enough.
    for (modif const& other : {modif_of(version::v1_9, 2, 1, false), modif_of(version::v1_6, 2, 1, true),
                               modif_of(version::v1_9, 1, 2, true)}) {
        memory_controller c(other.raw());
        EXPECT_EQ(error_of([&] { d.write(c); }),
                  "КОРДА-77.НФ-21-ЭП: ошибка загрузки конфигурации. Модификация: "
                  "ошибка верификации. Несоответствие модификации");
        // The comparison comes before programming is switched on, so the log holds no prog on.
        EXPECT_EQ(c.log, std::vector<std::string>{"read_mod"});
    }
}

TEST(nf_device, passwords_are_not_supported)
{
    korda77nf const d;
    memory_controller c;
    device::passwords pw;
    EXPECT_EQ(error_of([&] { d.read_passwords(c, pw); }),
              "КОРДА-77.НФ-10: ошибка извлечения конфигурации. Операция не поддерживается");
    EXPECT_EQ(error_of([&] { d.write_passwords(c, pw); }),
              "КОРДА-77.НФ-10: ошибка загрузки конфигурации. Операция не поддерживается");
    // Both calls fail before any exchange, so not even the modification is read.
    EXPECT_TRUE(c.log.empty());
}

TEST(nf_device, the_prototype_of_the_module)
{
    device::factory::init(ORDIK_BIN_DIR);
    {
        // The device lives in an inner block so that it is destroyed before factory::done() runs.
        auto d = device::factory::make(L"korda77nf");
        ASSERT_TRUE(d);
        EXPECT_EQ(utf8(d->name()), "КОРДА-77.НФ-10");
        EXPECT_EQ(utf8(d->descr()), "КОРДА-77.НФ");
        EXPECT_EQ(d->params().avail_types(), 1u);
    }
    device::factory::done();
}

} // namespace

} // namespace device_test
} // namespace nf_test

namespace nf_test {
namespace device_test {

namespace {

// An output as older documents stored it: the valve position as a flag, the control inputs under
// their former names; a current key wins over its older name.
TEST(nf_device, older_output_keys_load)
{
    struct row {
        char const* xml;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        bool (*holds)(output const&);
    };
    row const rows[] = {
        {"<valve_pos>1</valve_pos>",
         [](output const& o) { return o.valve_pos() == ::korda77nf::out_valve_pos_definition::closed; }},
        {"<valve_pos>0</valve_pos>",
         [](output const& o) { return o.valve_pos() == ::korda77nf::out_valve_pos_definition::opened; }},
        {"<valve_pos>CLOSED</valve_pos>",
         [](output const& o) { return o.valve_pos() == ::korda77nf::out_valve_pos_definition::closed; }},
        {"<place_open>4</place_open>", [](output const& o) { return o.local_open() == 4; }},
        {"<place_close>5</place_close>", [](output const& o) { return o.local_close() == 5; }},
        {"<stop>6</stop>", [](output const& o) { return o.local_stop() == 6; }},
        {"<is_manage_chan>1</is_manage_chan><channel>7</channel><is_channel_inv>1</is_channel_inv>",
         [](output const& o) { return o.is_auto_single_chan() && o.auto_chan() == 7 && o.is_auto_chan_inv(); }},
        {"<is_inv_auto_close>1</is_inv_auto_close><is_inv_auto_open>1</is_inv_auto_open>",
         [](output const& o) { return o.is_auto_close_inv() && o.is_auto_open_inv(); }},
        {"<local_open>2</local_open><place_open>4</place_open>", [](output const& o) { return o.local_open() == 2; }},
    };
    // Each row loads into a new output, so no value left from an earlier row can make a check
    // pass. The last row puts the older key after the current one, which shows that the current
    // key wins even when the older one comes later.
    for (row const& r : rows) {
        output o;
        load_unit(o, std::string("<unit>") + r.xml + "</unit>");
        EXPECT_TRUE(r.holds(o)) << r.xml;
    }
    output o;
    // The valve position takes a flag or a known name, and half is neither, so the load reports an
    // error instead of keeping a default.
    EXPECT_NE(error_of([&] { load_unit(o, "<unit><valve_pos>half</valve_pos></unit>"); }), "no error");
    EXPECT_NE(error_of([&] { load_unit(o, "<unit><single_term>three</single_term></unit>"); }), "no error");
}

} // namespace

} // namespace device_test
} // namespace nf_test
