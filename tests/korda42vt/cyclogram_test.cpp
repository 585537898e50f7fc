// The cyclogram of both types: the flags at 976 with the pause switch, the five 37-byte stages at
// each type's address with their six-byte maps, the document keys, the action texts and the
// stage checks in these types' numbering.
#include "helpers.hpp"

#include "family42/cyclogram.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42vt_test {
namespace cyclogram_test {

namespace {

// Stage 1 timed with two jumps and two maps: an input and an output of the external board.
template <class Device>
Device with_stage()
{
    Device d;
    cyclogram& c = d.cycle();
    c.set_enabled(true);
    c.set_pause(true);
    c.set_arch(true);
    cyclogram::stage& s = c[1];
    s.set_enabled(true);
    s.set_infinite(false);
    s.set_step_count(5);
    s.set_step_len(10);
    s.set_next(3);
    cyclogram::stage::jumps_t j{};
    j[0] = {43, 2}; // Выход W01
    j[2] = {61, 4}; // Выход W18 / Лампа 08
    s.set_jumps(j);
    auto& input = s.maps()[0];
    input.set_chan(25); // Вход 25
    input[0] = {cycle_point_definition::include, 3, true};
    input[2] = {cycle_point_definition::exclude, 5, true};
    input[3] = {cycle_point_definition::include, 9, false};
    auto& output = s.maps()[4];
    output.set_chan(52); // Выход W10
    output[1] = {cycle_point_definition::include, 255, true};
    c[3].set_enabled(true);
    return d;
}

template <class Device>
void stage_record(unsigned addr)
{
    Device d = with_stage<Device>();
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.write(c);
    EXPECT_EQ(c.mem[976], 0x07) << "enabled, pause and archive after the general record";
    EXPECT_EQ(std::ranges::count(c.log, "write " + std::to_string(addr) + " 185"), 1) << addr;
    c.mem[976] = 0xF8;
    d.cycle().write(c);
    EXPECT_EQ(c.mem[976], 0xFF) << "bits 3-7 kept";
    bytes expected(37, 0);
    expected[0] = 0x01 | 0x02 | (3 << 3);
    expected[1] = 5;
    expected[2] = 10;
    expected[3] = 1 | (2 << 5);
    expected[5] = 19 | (4 << 5);
    expected[7] = 25;
    expected[8] = 0x09; // points 1 and 4 "include"
    expected[9] = 3;
    expected[11] = 5;
    expected[7 + 24] = 52;
    expected[8 + 24] = 0x02;
    expected[10 + 24] = 255;
    EXPECT_EQ(test_doubles::mem(c, addr + 37, 37), expected) << addr;
    bytes first(37, 0);
    first[0] = 0x01;
    EXPECT_EQ(test_doubles::mem(c, addr, 37), first) << "stage 0 enabled and infinite, steps 0";

    // Stage 0's flag cleared in the controller still reads enabled; an infinite stage reads
    // steps of 1.
    c.mem[addr] = 0;
    Device back;
    back.read(c);
    EXPECT_EQ(back.cycle(), d.cycle()) << addr;
    EXPECT_TRUE(back.cycle()[0].is_enabled());
    EXPECT_EQ(back.cycle()[2].step_count(), 1u);
    EXPECT_FALSE(back.cycle()[1].maps()[0][3].active) << "an inactive point keeps no step";
    EXPECT_TRUE(back.cycle().is_pause());

    c.mem[976] = 0x05;
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Циклограмма: ошибка верификации. Настройки не совпадают");
    c.mem[976] = 0x07;
    c.mem[addr + 37 + 9 + 24 + 1] = 7;
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Циклограмма: ошибка верификации. Стадия 1 не совпадает");
}

} // namespace

TEST(korda42vt_cyclogram, stage_records_at_each_types_address)
{
    stage_record<korda42vtm>(3896);
    stage_record<korda42vt>(3894);
}

// A controller's infinite stage holding a step count and a step length in bytes 1 and 2 of its
// 37-byte record (a stage made infinite after it ran finite; a length of 0 kept as 0): read
// without a word, the stages go back as the controller held them, also from the document saved
// and reopened; a controller that lost them fails verification.
TEST(korda42vt_cyclogram, an_infinite_stage_writes_back_the_steps_it_held)
{
    korda42vt d;
    d.cycle()[2].set_enabled(true);
    d.cycle()[2].set_infinite(true);
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.write(c);
    sim::memory_controller lost(c.mod, 0x1000);
    lost.mem = c.mem;
    c.mem[3894 + 2 * 37 + 1] = 4;
    c.mem[3894 + 2 * 37 + 2] = 0;
    auto const stages = [](sim::memory_controller const& m) {
        return std::vector<unsigned char>(m.mem.begin() + 3894, m.mem.begin() + 3894 + 5 * 37);
    };
    // Read through a copy: the write's own first read of the blank controller left a note on c.
    sim::memory_controller held(c.mod, 0x1000);
    held.mem = c.mem;
    korda42vt back;
    back.read(held);
    EXPECT_TRUE(held.read_notes().empty());
    EXPECT_EQ(back.cycle()[2].step_count(), 4u);
    EXPECT_EQ(back.cycle()[2].step_len(), 0u);
    korda42vt reopened;
    sim::load_document(reopened, sim::document(back));
    for (korda42vt const* from : {&back, &reopened}) {
        sim::memory_controller again(c.mod, 0x1000);
        from->write(again);
        EXPECT_EQ(stages(again), stages(c)) << (from == &back ? "read" : "reopened");
        EXPECT_NO_THROW(from->verify(c));
    }
    EXPECT_THROW(back.verify(lost), std::exception);
}

TEST(korda42vt_cyclogram, document_keys_and_back)
{
    korda42vt d = with_stage<korda42vt>();
    std::string const text = sim::document(d);
    auto const at = text.find("<cycle");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at, text.find('>', at) - at), "<cycle enabled=\"1\" pause=\"1\" arch=\"1\"");
    EXPECT_EQ(text.find("func="), std::string::npos) << "no loops' fields";
    EXPECT_NE(text.find("<map chan=\"25\">"), std::string::npos);
    korda42vt back;
    sim::load_document(back, text);
    EXPECT_EQ(back.cycle(), d.cycle());
    EXPECT_TRUE(back.cycle().is_pause());
}

TEST(korda42vt_cyclogram, action_texts_follow_the_channel)
{
    korda42vtm d;
    EXPECT_EQ(stage_action_text(1, 42, d), L"Установить в 1") << "Выход W01";
    EXPECT_EQ(stage_action_text(0, 60, d), L"Установить в 0") << "Лампа 08";
    EXPECT_EQ(stage_action_text(1, 36, d), L"Включить в логику") << "Расчетный канал Р1";
    EXPECT_EQ(stage_action_text(0, 0, d), L"Исключить из логики");
    EXPECT_EQ(stage_action_text(2, 42, d), L"");
}

TEST(korda42vt_cyclogram, stage_checks)
{
    korda42vt d = with_stage<korda42vt>();
    auto cycle_records = [](device const& dev) {
        std::vector<std::string> out;
        for (auto const& r : records(dev))
            if (r.find("Циклограмма") != std::string::npos || r.find("Переход") != std::string::npos)
                out.push_back(r);
        return out;
    };
    auto& map = d.cycle()[1].maps()[0];
    map[1] = {cycle_point_definition::include, 7, true};
    d.cycle()[1].set_next(2);
    EXPECT_EQ(cycle_records(d),
              (std::vector<std::string>{
                  "1 1 Переход на следующую стадию: Стадия 2 отключена", "1 6 Переход 1: Стадия 2 отключена",
                  "1 8 Переход 3: Стадия 4 отключена",
                  "0 10 Циклограмма: Стадия 1: Параметр 1: Точка 2: Номер шага превышает максимальное количество "
                  "шагов стадии",
                  "0 14 Циклограмма: Стадия 1: Параметр 5: Точка 2: Номер шага превышает максимальное количество "
                  "шагов стадии"}));
    d.cycle()[1].set_infinite(true);
    EXPECT_EQ(cycle_records(d).size(), 2u) << "an infinite stage has no next stage and no step limit";
    d.cycle().set_enabled(false);
    EXPECT_TRUE(cycle_records(d).empty());
}

// Without its input/output board the КОРДА-42.ВТМ has none of its inputs: a map on one is named
// by its stage, by the map's cause.
TEST(korda42vt_cyclogram, a_map_on_an_input_of_a_board_taken_away_is_named_by_its_stage)
{
    korda42vtm d = with_stage<korda42vtm>();
    d.cycle()[1].maps()[1].set_chan(2); // Вход 02
    modif m = d.mod();
    m.set_int_inps(0, 0);
    d.set_mod(m);
    const auto r = records(d);
    EXPECT_NE(std::ranges::find(r, "1 11 Вход 02 не существует"), r.end()) << testing::PrintToString(r);
}

} // namespace cyclogram_test
} // namespace k42vt_test
