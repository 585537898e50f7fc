// Validation of calculated-channel formulas against a device: status, constants, channels and
// table arguments, in the order the records come.

#include <gtest/gtest.h>

#include <memory>

#include "common/device.hpp"
#include "model/calc_formula.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/input.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "kit/test_profile.hpp"
#include "model/output.hpp"
#include "model/regulators.hpp"

namespace calc_validate_test {

using namespace kit;

namespace {

// A device with the channel model's units and two regulators; nothing else.
class formula_device : public device, public model_device {
public:
    // The members are already built when the body runs, so init can read the default mod_. The
    // inputs follow from that board, and the channels test depends on its first input working as
    // an analog output.
    formula_device()
    {
        inps_.init(mod_);
        outs_.init();
    }

    std::wstring name() const override { return L"КОРДА-46.Т"; }
    std::wstring class_name() const override { return L"korda46t"; }
    // The copy constructor duplicates the channels and regulators, so a clone shares none of these
    // members with its source.
    std::unique_ptr<device> clone() const override { return std::make_unique<formula_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return {}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

    // Both overloads of each accessor return the same member, so what a test changes through the
    // non-const one is what validation sees through a const device.
    input_modules& inps() override { return inps_; }
    const input_modules& inps() const override { return inps_; }
    calc_inputs& calcs() override { return calcs_; }
    const calc_inputs& calcs() const override { return calcs_; }
    extern_chans& exts() override { return exts_; }
    const extern_chans& exts() const override { return exts_; }
    outputs& outs() override { return outs_; }
    const outputs& outs() const override { return outs_; }
    const modif& mod() const override { return mod_; }
    const channel_profile& profile() const override { return test_profile; }
    // Two regulators exist, and a higher index gives null instead of reaching past the array. The
    // pointer refers to a member, so it is valid only as long as the device is.
    const unit* reg(unsigned i) const override { return i < 2 ? &regs[i] : nullptr; }
    bool is_reg_enabled(unsigned) const override { return true; }
    unsigned reg_out_type(unsigned) const override { return 0; }
    unsigned reg_aout(unsigned) const override { return 0; }
    const unit* stage(unsigned) const override { return nullptr; }
    bool is_stage_enabled(unsigned) const override { return false; }
    unsigned sound_chan() const override { return 0; }
    unsigned master_type() const override { return 1; }
    const extern_devices& ext_devs() const override { return devs_; }
    bool out_in_cmd(unsigned) const override { return false; }

    // Public so that a test can set a regulator up directly; reg() hands out these same objects.
    regulator regs[2];

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    // Left empty, so the device adds no records of its own to those of the formula.
    void do_validate(validator&) const override {}
    void do_save(s11n::storage& node) const override { device::do_save(node); }
    void do_load(const s11n::storage& node) override { device::do_load(node); }
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}

    modif mod_;
    input_modules inps_;
    calc_inputs calcs_;
    extern_chans exts_;
    outputs outs_;
    extern_devices devs_;
};

struct fixture : testing::Test {
    // Everything is switched on first, so a record about an inactive calculated channel or output
    // appears only where a test has switched one off. External channels are not touched here.
    // GoogleTest builds a new fixture for each test, so such changes do not carry over.
    fixture()
    {
        for (unsigned i = 0; i < calc_inputs::MAX_CALC; ++i)
            dev.calcs()[i].set_enabled(true);
        for (unsigned i = 0; i < outputs::MAX_OUTPUTS; ++i)
            dev.outs()[i].set_enabled(true);
    }

    // The records of validating the formula of calculated channel 1 (P1), as "type cause text".
    std::vector<std::wstring> records(const std::wstring& text)
    {
        // The formula belongs to P1, which is why the formulas below refer to P2 and P3 and not to
        // their own channel.
        calc_input& owner = dev.calcs()[0];
        // A new validator for each call keeps the records of earlier calls out of the result.
        unit::validator v(dev);
        calc_formula(text).validate(owner, v);
        std::vector<std::wstring> out;
        // The order of the validator is kept and the tests compare whole vectors, so an extra,
        // missing or moved record fails. Any type other than error is shown as W.
        for (const auto& r : v)
            out.push_back(std::wstring(r.type() == unit::validator::record::error ? L"E" : L"W") + L" "
                          + std::to_wstring(r.cause()) + L" " + r.descr());
        return out;
    }

    formula_device dev;
};

} // namespace

TEST_F(fixture, status_records)
{
    EXPECT_EQ(records(L""), (std::vector<std::wstring>{L"E 11 Нет формулы"}));
    EXPECT_EQ(records(L"1+"), (std::vector<std::wstring>{L"E 11 Ошибка в формуле"}));
    // The result is 2 + 60 * 3 = 182 characters of correct syntax, so the length is the only thing
    // to complain about.
    std::wstring long_sum = L"p2";
    for (int i = 0; i < 60; ++i)
        long_sum += L"+p2";
    EXPECT_EQ(records(long_sum), (std::vector<std::wstring>{L"E 11 Длина формулы превышена"}));
    EXPECT_EQ(records(L"p2+1"), std::vector<std::wstring>{});
}

TEST_F(fixture, an_empty_formula_of_the_indirect_scheme_channel_is_allowed)
{
    // An empty formula is accepted only through both settings together: the indirect scheme on the
    // first regulator and the channel number on the second.
    dev.regs[0].set_schema(schema_type_definition::indirect);
    dev.regs[1].set_ratio_dir_chan(30);
    EXPECT_EQ(records(L""), std::vector<std::wstring>{});
    // Only the number changes and the error returns, so the scheme alone does not excuse an empty
    // formula.
    dev.regs[1].set_ratio_dir_chan(31);
    EXPECT_EQ(records(L""), (std::vector<std::wstring>{L"E 11 Нет формулы"}));
}

TEST_F(fixture, constants)
{
    // Five digits are still allowed; the sixth brings a warning, not an error.
    EXPECT_EQ(records(L"p2+12345"), std::vector<std::wstring>{});
    EXPECT_EQ(records(L"p2+123456"),
              (std::vector<std::wstring>{L"W 11 Значение константы число 123456 не должно превышать 5 цифр"}));
}

TEST_F(fixture, channels)
{
    // P3 has to be off before validation for the two warnings about it to appear.
    dev.calcs()[2].set_enabled(false);
    // Letter by letter (W, I, Ф, Ш, Д, P, K, B); "sw0" names no output; the first analog input
    // of this board works as an analog output; the table step checks P3 once more.
    ASSERT_TRUE(channel(0).inp(dev) && channel(0).inp(dev)->is_aout());
    // A channel that does not exist gives an error, one that is merely inactive a warning. P3 is
    // reported twice with different causes: 11 from the channel step and 0 from the table step. No
    // record comes from ш5 or k1.
    EXPECT_EQ(records(L"sw0(W1; p3; 2) + i1 + ш5*д2 + b1 + k1"), (std::vector<std::wstring>{
                                                                     L"E 11 Канал Вход I01 не существует",
                                                                     L"E 11 Формула: 00 не существует",
                                                                     L"E 11 Формула: Вход Д02 не существует",
                                                                     L"W 11 Формула: Расчетный канал Р3 неактивен",
                                                                     L"W 11 Формула: Внешний канал В01 неактивен",
                                                                     L"W 0 Расчетный канал Р3 неактивен",
                                                                 }));
}

TEST_F(fixture, table_arguments)
{
    // Making P3 a table channel fits the first formula, where it is the first argument of tbl and
    // P2 stands outside.
    dev.calcs()[2].set_type(calc_type_definition::tbl);
    EXPECT_EQ(records(L"tbl(P3; 10) + P2"), std::vector<std::wstring>{});
    // Swapping the two breaks both rules at once: P2 is not a table but is used as one, and P3 is
    // a table used as a plain operand.
    EXPECT_EQ(records(L"tbl(P2; 10) + P3"),
              (std::vector<std::wstring>{L"E 0 Расчетный канал Р2 должен быть табличным",
                                         L"E 0 Расчетный канал Р3 должен быть не табличным"}));
}

} // namespace calc_validate_test
