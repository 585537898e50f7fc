// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "kit/field_edits42.hpp"
#include "kit/read_rule_probe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace k42t_test {
namespace read_rule_test {

TEST(korda42t_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    // Whether a load writes a trend's display limits, and the limits it does not write, only the
    // configuration holds.
    read_rule_probe::expect_rule(
        rich_config(2), [](auto& p, korda42t const& d) { field_edits::walk_family42(p, d); }, {}, {}, {},
        {L"Тренд 1: флаг «Использовать при загрузке» контроллер не хранит, он считан снятым: пределы "
         L"индикации, считанные из контроллера, при записи переданы не будут",
         L"Тренды 3, 5: пределы индикации, которые не передаются при загрузке, контроллер не хранит: они взяты "
         L"из конфигурации"});
}

// A slot of a fixed kind other than a current input whose record holds the contact code reads as
// its board's kind, and the read names it; the contact code on a universal slot stays a contact.
TEST(korda42t_read_rule, the_contact_code_on_a_slot_of_a_fixed_kind_reads_as_the_board_kind_and_is_named)
{
    using kit::family42::analog_input;
    using kit::family42::analog_input_definition;
    korda42t const d = rich_config(2);
    unsigned fixed = 0;
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i) {
            auto const* a = dynamic_cast<analog_input const*>(d.inps()[m].at(i));
            if (!a || a->record_size() != analog_input::ANALOG_SIZE || a->emulates_dsc())
                continue;
            std::vector<unsigned char> rec(analog_input::ANALOG_SIZE, 0);
            a->pack(rec.data());
            EXPECT_THAT(a->unheld(rec.data()), testing::IsEmpty()) << a->name();
            rec[38] = (unsigned char)((rec[38] & 0x1F) | a->dsc_code() << 5);
            analog_input back(*a);
            back.unpack(rec.data());
            auto const notes = back.unheld(rec.data());
            bool const takes_contact = a->is_uni() || a->type() == analog_input_definition::cur
                                       || a->type() == analog_input_definition::aout_inp;
            if (takes_contact || a->type() == analog_input_definition::pn)
                continue;
            ++fixed;
            EXPECT_EQ(back.type(), a->type()) << a->name();
            EXPECT_EQ(back.dsc(), nullptr) << a->name();
            EXPECT_THAT(notes, testing::Contains(testing::HasSubstr(L"вид входа в контроллере не тот, что у платы")))
                << a->name();
        }
    EXPECT_GT(fixed, 0u) << "the configuration has no input of a fixed kind";
}

// A calibration code no table of the input's kind has, on every input that measures by itself (a
// kind without calibrations writes none), is named by the read with the code held and the kind.
TEST(korda42t_read_rule, a_calibration_code_the_kind_lacks_is_named_with_the_code_and_the_kind)
{
    using kit::family42::analog_input;
    korda42t const d = rich_config(2);
    unsigned named = 0;
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i) {
            auto const* a = dynamic_cast<analog_input const*>(d.inps()[m].at(i));
            if (!a || a->record_size() != analog_input::ANALOG_SIZE || a->emulates_dsc() || a->is_out_channel())
                continue;
            std::vector<unsigned char> rec(analog_input::ANALOG_SIZE, 0);
            a->pack(rec.data());
            rec[38] = (unsigned char)(rec[38] | 0x0F);
            analog_input back(*a);
            back.unpack(rec.data());
            std::wstring const said = L": в контроллере задана градуировка с кодом 15, которой у входа вида «"
                                      + back.type().title() + L"» нет; при записи будет ";
            EXPECT_THAT(back.unheld(rec.data()),
                        testing::Contains(testing::AllOf(testing::StartsWith(back.name()), testing::HasSubstr(said))))
                << a->name();
            ++named;
        }
    EXPECT_GT(named, 0u) << "the configuration has no measuring input";
}

} // namespace read_rule_test
} // namespace k42t_test
