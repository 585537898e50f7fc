/*
 * Writes regulators, the cyclogram and mnemonic schemes into a memory image, reads them into a
 * second device and compares the two. The image also serves to show that verification names a
 * changed regulator and that an oversized scheme is refused.
 */
#include "control_helpers.hpp"

#include "family53/cyclogram.hpp"
#include "family53/msch_list.hpp"
#include "family53/regulators.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace control_exchange_test {

TEST(k53_control_exchange, regulators_cyclogram_and_schemes_travel_with_the_device)
{
    korda53_2ln d;
    d.regs()[4].set_enabled(true);
    d.regs()[4].set_chan(20);
    d.regs()[5].set_Tf(9);
    d.cycle().set_enabled(true);
    d.cycle()[1].set_enabled(true);
    d.cycle()[1].jumps()[0] = {350, 0};
    d.mschs().resize(1);
    msch::element e;
    e.set_type(msch_element_definition::gauge);
    e.set_chan(5);
    d.mschs()[0].push_back(e);
    fit_elements(d, d.mschs()[0]);

    memory_controller p;
    d.write(p);
    korda53_2ln back;
    back.read(p);
    EXPECT_TRUE(back.regs()[4] == d.regs()[4]);
    EXPECT_TRUE(back.regs()[5] == d.regs()[5]);
    EXPECT_TRUE(back.cycle() == d.cycle());
    EXPECT_TRUE(back.mschs() == d.mschs());
    EXPECT_EQ(error_text([&] { d.verify(p); }), L"");

    // The image still holds channel 20, so verification must fail. Index 4 appears in the text as
    // regulator 5.
    d.regs()[4].set_chan(21);
    EXPECT_NE(error_text([&] { d.verify(p); }).find(L"Регулятор 5 не совпадает"), std::wstring::npos);
}

TEST(k53_control_exchange, a_list_beyond_the_layout_is_not_written)
{
    korda53_2ln d;
    d.mschs().resize(2);
    for (unsigned i = 0; i < 51; ++i)
        d.mschs()[1].push_back(msch::element());
    memory_controller p;
    // The list is written directly here and not through the device, so the controller is given its
    // device first.
    p.set_dev(&d);
    EXPECT_NE(error_text([&] {
                  d.mschs().write(p);
              }).find(L"Мнемосхема 2: количество элементов (51) больше допустимого (50)"),
              std::wstring::npos);
    // The refusal must come before the first write, or the controller would keep part of a list.
    EXPECT_FALSE(p.wrote());
}

} // namespace control_exchange_test
} // namespace k53_test
