/*
 * Drives the external channels page over a device held in memory, setting controls as a user would
 * and comparing what the page shows with what the device's exts() stores. The fixture owns the
 * device and the host that shows the page over it. Edits stay on the page until another channel is
 * selected or commit() is called, so the tests move to a second channel before they look at the
 * model.
 */
#include "editors/panel_fields.hpp"
#include "family53/pages/extern_chans_editor.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace extern_page_test {

namespace {

using T = extern_chan_type_definition;
using record = unit::validator::record;

struct extern_page {
    // The device is moved in, so a test finds the results in p.dev and not in the object it
    // passed.
    explicit extern_page(korda53_2ln d = rich_config()) : dev(std::move(d))
    {
        host = page_host::make<extern_chans_editor>(dev, "exts");
    }
    extern_chans_editor& page() const { return host->as<extern_chans_editor>(); }
    hl::element named(const std::string& name) const { return host->named(name); }

    // Declared before host, so the page goes first when the fixture is destroyed and never
    // outlives the device it shows.
    korda53_2ln dev;
    std::unique_ptr<page_host> host;
};

TEST(extern_page, the_list_holds_every_channel_and_the_device_numbers_of_the_firmware)
{
    // Numbers 1 to 7 and 22 to 30 make 16 entries; the newer firmware adds 8 network links,
    // numbered from 256 and listed by name.
    const struct {
        firmware_version ver;
        std::size_t devnums;
    } rows[] = {{::korda53_2ln::firmware::v2_11, 16 + 8}, {::korda53_2ln::firmware::v1_01, 16}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ver.str());
        extern_page p(rich_config(r.ver));
        const auto list = options_of(p.host->field(".nav"));
        ASSERT_EQ(list.size(), 128u);
        EXPECT_EQ(list[17], L"17=" + p.dev.exts()[17].name());
        EXPECT_TRUE(p.host->option(0).has_attribute("active"));
        EXPECT_TRUE(p.host->option(17).has_attribute("active"));
        EXPECT_FALSE(p.host->option(1).has_attribute("active"));
        const auto devnums = options_of(p.named("devnum"));
        ASSERT_EQ(devnums.size(), r.devnums);
        EXPECT_EQ(devnums[0], L"1=1");
        EXPECT_EQ(devnums[6], L"7=7");
        EXPECT_EQ(devnums[7], L"22=22");
        EXPECT_EQ(devnums[15], L"30=30");
        if (r.devnums > 16) {
            EXPECT_EQ(devnums[16], L"256=" + p.dev.net().links()[0].name());
        }
    }
}

TEST(extern_page, a_channel_out_of_use_shows_device_one_and_stays_out_of_use)
{
    extern_page p;
    p.host->select(1);
    EXPECT_FALSE(is_checked(p.named("enabled")));
    EXPECT_EQ(int_value(p.named("devnum"), 0), 1);
    EXPECT_EQ(int_value(p.named("devpos"), 0), 1);
    EXPECT_TRUE(page_host::disabled(p.host->field("[name='device']")));
    // The box is still unchecked, so this choice must be dropped when channel 2 is selected: the
    // stored number stays 0, which means out of use.
    p.host->choose("devnum", 22);
    p.host->select(2);
    EXPECT_EQ(p.dev.exts()[1].devnum(), 0u);

    // Checking the box puts it in use with the number shown; the last position is 255.
    p.host->select(1);
    p.host->click("enabled");
    EXPECT_FALSE(page_host::disabled(p.host->field("[name='device']")));
    EXPECT_TRUE(p.host->option(1).has_attribute("active"));
    p.host->choose("devnum", 22);
    // The page counts positions from 1 and the channel from 0, so 256 is stored as 255.
    p.host->type("devpos", L"256");
    p.host->type("pos", L"Расход");
    p.host->select(2);
    EXPECT_EQ(p.dev.exts()[1].devnum(), 22u);
    EXPECT_EQ(p.dev.exts()[1].devpos(), 255u);
    EXPECT_EQ(p.dev.exts()[1].pos(), unit::korstr(L"Расход"));
    EXPECT_TRUE(p.host->option(1).has_attribute("active"));
}

TEST(extern_page, the_kind_decides_unit_inversion_and_scale)
{
    extern_page p;
    p.host->select(0);
    const struct {
        T::value_type type;
        bool eu, inv, scale;
    } rows[] = {
        {T::output, false, true, false},
        {T::analog, true, false, true},
        {T::discrete, true, true, false},
    };
    // The kinds are switched on one channel without selecting it again, so each row also checks
    // that a field the previous kind disabled comes back: the unit is off for an output and on for
    // the next two.
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.type));
        p.host->choose("type", r.type);
        EXPECT_EQ(!page_host::disabled(p.named("eu")), r.eu);
        EXPECT_EQ(!page_host::disabled(p.named("inv")), r.inv);
        EXPECT_EQ(!page_host::disabled(p.named("Umin")), r.scale);
        EXPECT_EQ(!page_host::disabled(p.named("Umax")), r.scale);
    }
}

TEST(extern_page, an_edited_channel_reaches_the_model_and_reads_back_unchanged)
{
    extern_page p;
    p.host->select(0);
    EXPECT_FALSE(p.page().is_modified());
    EXPECT_EQ(int_value(p.named("devpos"), 0), 4);
    // The page takes a decimal comma; the model must hold -1.5.
    p.host->type("Umin", L"-1,5");
    p.host->type("Umax", L"16");
    p.host->click("arch");
    EXPECT_TRUE(p.page().is_modified());
    p.host->select(3);
    const extern_chan& c = p.dev.exts()[0];
    EXPECT_FLOAT_EQ(c.sc().low(), -1.5f);
    EXPECT_FLOAT_EQ(c.sc().high(), 16.f);
    EXPECT_TRUE(c.is_arch());
    EXPECT_EQ(c.devnum(), 1u);
    EXPECT_EQ(c.devpos(), 3u);
    // Filling the fields must not count as an edit, neither for the channel just changed nor for
    // the last one.
    for (int key : {0, 17, 127}) {
        p.host->select(key);
        EXPECT_FALSE(p.page().is_modified()) << key;
    }
}

TEST(extern_page, a_link_number_the_firmware_does_not_offer_is_kept)
{
    // Firmware 1.01 has no links: channel 127 then holds 22, so give it a link number by hand.
    korda53_2ln d = rich_config(::korda53_2ln::firmware::v1_01);
    d.exts()[127].set_devnum(260);
    extern_page p(std::move(d));
    p.host->select(127);
    EXPECT_FALSE(p.named("devnum").find_first("option[value='260']"));
    EXPECT_EQ(p.named("devnum").find_first("caption").text(), L"260");
    EXPECT_FALSE(p.page().is_modified());
    p.host->select(0);
    // Merely leaving the channel must not replace 260 with a number from the list.
    EXPECT_EQ(p.dev.exts()[127].devnum(), 260u);
}

TEST(extern_page, a_validation_record_focuses_its_field)
{
    extern_page p;
    const struct {
        int cause;
        const char* name;
    } rows[] = {{1, "Umin"}, {2, "Umax"}, {3, "devnum"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The record's source pointer picks the channel, so the page moves to 17 by itself, and
        // the cause picks the field.
        ASSERT_TRUE(p.page().navigate(record(record::error, L"", &p.dev.exts()[17], r.cause)));
        EXPECT_EQ(p.page().current_key(), hl::value(17));
        EXPECT_TRUE(p.named(r.name).get_state(hl::STATE_FOCUS));
    }
    // Cause 3 is known for a channel, but the source here is an input, so the page has to decline
    // the record.
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &p.dev.inps()[0][0], 3)));
}

TEST(extern_page, a_pasted_channel_changes_the_page_and_reaches_the_model_on_commit)
{
    extern_page p;
    p.host->select(17);
    const auto copied = p.page().copy();
    ASSERT_TRUE(copied);
    p.host->select(5);
    ASSERT_TRUE(p.page().can_paste(*copied));
    EXPECT_FALSE(p.page().can_paste(p.dev.inps()[0][0]));
    p.page().paste(*copied);
    EXPECT_EQ(int_value(p.named("devnum"), 0), 30);
    EXPECT_EQ(p.host->field(".caption").text(), p.dev.exts()[5].name());
    // Pasting fills only the controls: the page shows device 30 from channel 17 while the model
    // still holds 0. After the commit channel 5 has the pasted settings but keeps its own number.
    EXPECT_EQ(p.dev.exts()[5].devnum(), 0u);
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_EQ(p.dev.exts()[5].devnum(), 30u);
    EXPECT_EQ(p.dev.exts()[5].type().value(), T::discrete);
    EXPECT_EQ(p.dev.exts()[5].num(), 5u);
}

} // namespace

} // namespace extern_page_test
} // namespace k53_test
