#pragma once
// What the inputs page of the КОРДА-46 family's modules writes, as the page shows it: an
// acknowledge button's alarm-off flag greyed as its record holds it, and a universal input's kind
// changed on the page written alike before and after the document is saved and reopened.
// A module's fixture gives its page traits (kit/page_fixture.hpp) and how its device is made.

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "kit/page_fixture.hpp"
#include "kit/walk/held_image.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "model/discrete_input.hpp"
#include "platform/sys/utf8.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace inputs46_written {

namespace hl = ::htmlayout;

template <class Device>
kit::input* input_named(Device& d, std::wstring const& name)
{
    for (unsigned k = 0; k < d.inps().size(); ++k)
        for (unsigned i = 0; i < d.inps()[k].size(); ++i)
            if (d.inps()[k][i]->name() == name)
                return d.inps()[k][i];
    return nullptr;
}

// The names of the device's inputs, for a message.
template <class Device>
std::string input_names(Device& d)
{
    std::wstring out;
    for (unsigned k = 0; k < d.inps().size(); ++k)
        for (unsigned i = 0; i < d.inps()[k].size(); ++i)
            out += d.inps()[k][i]->name() + L"; ";
    return platform::sys::wide_to_utf8(out);
}

// The first universal analog input of the device.
template <class Device>
kit::analog_input* first_universal(Device& d)
{
    for (unsigned k = 0; k < d.inps().size(); ++k)
        for (unsigned i = 0; i < d.inps()[k].size(); ++i)
            if (auto* a = dynamic_cast<kit::analog_input*>(d.inps()[k][i]); a && a->is_uni() && !a->is_aout())
                return a;
    return nullptr;
}

// One input's node of the document, as text.
inline std::string saved(kit::input const& in)
{
    s11n::storage node(nullptr, L"input");
    in.save(node);
    return sim::text(node);
}

// What a read gives back of the input: all of a contact input; of a current input carrying one,
// its own alarm-off flag and the carried input (whose bytes lie over the scale).
inline std::string as_read(kit::input const& in)
{
    if (auto const* a = dynamic_cast<kit::analog_input const*>(&in); a && a->dsc())
        return std::string(a->is_alarm() ? "alarm off; " : "alarm on; ") + saved(*a->dsc());
    return saved(in);
}

// Byte 22 of the input's record: bit 0 archive, bit 4 alarm off.
inline unsigned char flags_written(kit::input const& in)
{
    std::vector<unsigned char> record(88, 0);
    in.pack(record.data(), unsigned(record.size()));
    return record[22];
}

// The input called `name` with «Отключение от архива» and «Отключение от сигнализации» ticked and
// then the button КН2 chosen (on a current input carrying a contact when `carried`): the page
// greys the alarm-off flag ticked, as the record's bit 4 of byte 22 holds it for a button; the
// document saved, its reopening and what the controller written gives back hold the same input.
// «НЕТ» again clears the flag and leaves it open.
template <class Traits>
void expect_a_button_is_off_the_alarm_as_written(std::function<void(typename Traits::device&)> const& prepare,
                                                 std::wstring const& name, bool carried = false)
{
    using Device = typename Traits::device;
    using driver = page_fixture::page_driver<Traits>;
    SCOPED_TRACE(platform::sys::wide_to_utf8(name));
    Device d;
    prepare(d);
    kit::input* in = input_named(d, name);
    ASSERT_NE(in, nullptr) << input_names(d);
    in->set_enabled(true);
    if (carried) {
        auto& a = dynamic_cast<kit::analog_input&>(*in);
        if (a.type().value() != kit::analog_input_definition::cur)
            a.set_type(kit::analog_input_definition::cur);
        a.set_dsc(std::make_unique<kit::discrete_input>(0));
    }
    int const key = kit::channel(*in).number();
    {
        driver p(d, "inputs");
        p.select(key);
        for (char const* flag : {"arch", "alarm"})
            if (!kit::is_checked(p.named(flag)))
                p.click(flag);
        p.choose("butt", 2);
        EXPECT_TRUE(kit::is_checked(p.named("alarm")));
        EXPECT_TRUE(driver::disabled(p.named("alarm")));
        p.w.page_at("inputs").commit();
    }
    in = input_named(d, name);
    EXPECT_TRUE(in->is_alarm());
    EXPECT_EQ(flags_written(*in) & 0x11, 0x11);
    std::string const node = saved(*in);
    EXPECT_NE(node.find(" alarm=\"1\""), std::string::npos) << node;

    Device reopened;
    sim::load_document(reopened, sim::document(d));
    EXPECT_EQ(saved(*input_named(reopened, name)), node);
    auto const read = held_image::read_from<Device>(held_image::written(d));
    EXPECT_EQ(as_read(*input_named(*read, name)), as_read(*in));
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*read)), "");

    driver again(reopened, "inputs");
    again.select(key);
    EXPECT_TRUE(kit::is_checked(again.named("alarm")));
    EXPECT_TRUE(driver::disabled(again.named("alarm")));
    again.choose("butt", 0);
    EXPECT_FALSE(kit::is_checked(again.named("alarm")));
    EXPECT_FALSE(driver::disabled(again.named("alarm")));
    again.w.page_at("inputs").commit();
    EXPECT_FALSE(input_named(reopened, name)->is_alarm());
    EXPECT_EQ(flags_written(*input_named(reopened, name)) & 0x10, 0);
}

// The kinds the type list lets the user choose.
inline std::vector<int> open_kinds(hl::element const& type)
{
    std::vector<int> out;
    for (hl::element const& o : type.find_all("option"))
        if (!o.has_attribute("disabled"))
            out.push_back(o.get_attribute_int("value", -1));
    return out;
}

// The first universal input of the device made by `prepare` set to each open kind with the settings
// other kinds have (the square scale, margins of 4-20 mA, a filter, line-break detection,
// coefficients), then each other open kind chosen on the page: the image written then is the
// image written after the document is saved and reopened (byte 83 bit 0 the square scale, byte 85
// the margins, in the input's record).
template <class Traits>
void expect_kind_changes_written_alike_after_a_save(std::function<void(typename Traits::device&)> const& prepare)
{
    using Device = typename Traits::device;
    using driver = page_fixture::page_driver<Traits>;
    using A = kit::analog_input_definition;
    std::vector<int> kinds;
    int key = -1;
    {
        Device d;
        prepare(d);
        kit::analog_input* a = first_universal(d);
        ASSERT_NE(a, nullptr);
        a->set_enabled(true);
        key = kit::channel(*a).number();
        driver p(d, "inputs");
        p.select(key);
        kinds = open_kinds(p.named("type"));
    }
    ASSERT_GE(kinds.size(), 2u);
    for (int from : kinds) {
        // An analog output shows no type list.
        if (from == A::aout)
            continue;
        for (int to : kinds) {
            if (to == from)
                continue;
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            Device d;
            prepare(d);
            kit::analog_input& a = *first_universal(d);
            a.set_enabled(true);
            a.set_type(kit::analog_type(A::value_type(from)));
            a.set_square(true);
            a.set_oversize(kit::scale(0.5f, 0.5f));
            a.set_filter(5);
            a.set_break(true);
            a.set_m(3);
            a.set_n(-4);
            {
                driver p(d, "inputs");
                p.select(key);
                p.choose("type", to);
                p.w.page_at("inputs").commit();
            }
            held_image::image const now = held_image::written(d);
            Device reopened;
            sim::load_document(reopened, sim::document(d));
            EXPECT_EQ(held_image::parted(now, held_image::written(reopened)), "");
        }
    }
}

} // namespace inputs46_written

// Both cases on a module whose `boards` fits four universal inputs, the discrete board and the two
// user buttons (Вход I02, Вход Д02, Вход Ф02).
#define INPUTS46_WRITTEN_TESTS(Traits, boards)                                                            \
    TEST(inputs_page, an_acknowledge_button_is_off_the_alarm_as_written)                                  \
    {                                                                                                     \
        for (wchar_t const* input : {L"Вход Д02", L"Вход Ф02"})                                           \
            inputs46_written::expect_a_button_is_off_the_alarm_as_written<Traits>(boards, input);         \
        inputs46_written::expect_a_button_is_off_the_alarm_as_written<Traits>(boards, L"Вход I02", true); \
    }                                                                                                     \
    TEST(inputs_page, a_kind_chosen_writes_alike_after_a_save)                                            \
    {                                                                                                     \
        inputs46_written::expect_kind_changes_written_alike_after_a_save<Traits>(boards);                 \
    }
