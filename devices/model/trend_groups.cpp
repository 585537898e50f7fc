/*
 * Keeps the display's trend groups in step between the model, the saved document and the
 * controller's memory. One field list drives saving, packing, comparing and part of the validation
 * of a group, while the list class moves the count and the block of four records. Reading and
 * verifying share the same path: a verify reads a second list from the controller and compares it
 * with this one. Validation also looks up the device's trends, since a group holds only their
 * numbers.
 */
#include "model/trend_groups.hpp"
#include "common/read_check.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include "model/control_device.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/text.hpp"
#include "model/trends.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

// A group in documents and its 26-byte record; the offset, the scale and the places of the
// trends are converted by hand.
auto const& trend_group::field_list()
{
    using namespace fields;
    // The record is 16 bytes of name, one of offset, one shared by scale and period, then four
    // trend numbers and four colours: 26 in all. An offset of 35 is kept as 7 and read as 35, but
    // 37 also becomes 7 and comes back as 35. A scale of 70 is kept as 3, and 100 as 0. The return
    // type is deduced, so this definition must stay above the functions that use it.
    static auto const list = make(
        field(L"name", &trend_group::pos_).named(L"Наименование").at(text{0, 16, true}),
        field(L"offset", &trend_group::offset_)
            .at(as(
                bits{16, 0, 5}, [](unsigned o) { return o / 5; }, [](unsigned raw) { return 5 * raw; }))
            .named(L"Смещение"),
        field(L"scale", &trend_group::scale_)
            .at(as(
                bits{17, 0, 4}, [](unsigned s) { return (100 - s) / 10; }, [](unsigned raw) { return 100 - 10 * raw; }))
            .named(L"Масштаб"),
        field(L"period", &trend_group::period_).at(bits{17, 4, 4}).named(L"Дискретность"),
        // The record reads a trend past the eighth as none, a colour past its table as the first.
        repeated(L"trend", &trend_group::trends_).bytes(18, 8).named(L"Тренд").listed(L"тренды"),
        repeated(L"colors", &trend_group::colors_)
            .at(hand{0, 11})
            .bytes(22, 11)
            .named(L"Цвет", COLOR_CAUSE + 1)
            .listed(L"цвета"));
    return list;
}

std::vector<fields::entry_view<trend_group>> trend_group::field_views()
{
    return fields::views<trend_group>(field_list());
}

bool operator==(trend_group const& a, trend_group const& b)
{
    return trend_group::field_list().equal(a, b);
}

void trend_group::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    field_list().pack(*this, r);
}

trend_group trend_group::held() const
{
    trend_group g(*this);
    // Only the name goes through its field of 16 bytes; the other members are copied unchanged.
    g.pos_ = held_text(pos_, 16, true);
    return g;
}

void trend_group::unpack(void const* record, unsigned size)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    // Must follow the unpacking, because the lambda packs the group just read so that the result
    // can be set against the bytes of r. The size is capped at the 26 bytes that pack fills.
    fields::name_unkept(*this, field_list(), *this, r, std::min(size, 26u), [&](byte_t* b) { pack(b, 26); });
}

void trend_group::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void trend_group::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void trend_group::do_validate(validator& v) const
{
    control_device const& dev = control_of(v.dev());
    trend_list const& trends = dev.trends();
    using type = validator::record::type_t;
    // The result is not used, so the checks below run even after a value the record cannot hold.
    fields::check_held(field_list(), *this, *this, v, 0);
    bool wide = false;
    for (unsigned i = 0; i < MAX_TRENDS; ++i) {
        unsigned const t = trends_[i];
        int const cause = int(i) + 1;
        // The record keeps the trend's number in a byte.
        if (t == 0 || !check_range(t, 0, 255, *this, v, L"Тренд", cause))
            continue;
        // Trend numbers start at 1, so this test also guards the index t - 1 below. A number of 9
        // or more is an error; a smaller one that the list lacks is only a warning.
        if (t > trends.size()) {
            // The record reads a number above 8 back as none.
            check(v, false, boost::wformat(L"Тренд №%02d не существует") % t, cause,
                  t > 8 ? type::error : type::warning);
            continue;
        }
        trend const& tr = trends[t - 1];
        check(v, tr.is_enabled(), boost::wformat(L"%s неактивен") % tr.name(), cause, type::warning);
        // An inactive trend still counts here. An end of 9999 passes and -10000 does not; the flag
        // gathers the places so that the group gets one record, not one for each trend.
        wide = wide || std::fabs(tr.sc().low().rounded()) >= 10000 || std::fabs(tr.sc().high().rounded()) >= 10000;
    }
    check(v, !wide, L"Пределы запоминания трендов должны быть от -9999 до 9999", 1);
    // The record keeps the shift in fives and the scale in tens below 100.
    check(v, offset_ <= 90 && offset_ % 5 == 0, L"Сдвиг по вертикали должен быть в диапазоне [0 .. 90] с шагом 5", 0);
    check(v, scale_ >= 10 && scale_ <= 100 && scale_ % 10 == 0,
          L"Масштаб по вертикали должен быть в диапазоне [10 .. 100] с шагом 10", 0);
}

void trend_groups::init(bool named)
{
    for (unsigned i = 0; i < MAX_GROUPS; ++i) {
        // The number comes first because name() is built from it: item 0 becomes "Группа трендов
        // 1". A copied list is only numbered, so it keeps the names it was given.
        items_[i].set_num(i);
        if (named)
            items_[i].set_pos(items_[i].name());
    }
}

bool operator==(trend_groups const& a, trend_groups const& b)
{
    if (a.count_ != b.count_)
        return false;
    // Groups past the count play no part, so two lists may be equal while their unused groups
    // differ.
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.items_[i] == b.items_[i]))
            return false;
    return true;
}

namespace {

unsigned groups_addr(protocol const& p)
{
    control_device const& dev = control_of(p);
    return dev.addr(dev.profile().trend_groups);
}

} // namespace

void trend_groups::do_write(protocol& p) const
{
    std::vector<byte_t> count{byte_t(count_)};
    p.write_mem(COUNT_ADDR, count);
    // The block has room for all four groups, 4 * 26 = 104 bytes, whatever the count is.
    std::vector<byte_t> buf(MAX_GROUPS * trend_group::RECORD_SIZE);
    // A group past the count is written as a new one, as the saved document keeps none there.
    trend_groups const fresh;
    for (unsigned i = 0; i < MAX_GROUPS; ++i) {
        byte_t* const r = buf.data() + i * trend_group::RECORD_SIZE;
        write_part(items_[i], r, trend_group::RECORD_SIZE);
        (i < count_ ? items_[i] : fresh.items_[i]).pack(r, trend_group::RECORD_SIZE);
    }
    p.write_mem(groups_addr(p), buf);
}

void trend_groups::do_read(protocol& p)
{
    // Lives until the function returns, so it spans the unpacking of every group below.
    fields::read_scope const noting(p);
    std::vector<byte_t> count(1);
    p.read_mem(COUNT_ADDR, count);
    // A count byte of 5 to 255 becomes 4, so count_ stays within the array.
    count_ = count[0] >= 5 ? MAX_GROUPS : count[0];
    std::vector<byte_t> buf(MAX_GROUPS * trend_group::RECORD_SIZE);
    p.read_mem(groups_addr(p), buf);
    // Groups past the count are unpacked too, and so take what the controller holds there.
    for (unsigned i = 0; i < MAX_GROUPS; ++i)
        unpack_item(items_[i],
                    [&] { items_[i].unpack(buf.data() + i * trend_group::RECORD_SIZE, trend_group::RECORD_SIZE); });
}

void trend_groups::do_verify(protocol& p) const
{
    trend_groups ctrl;
    ctrl.read(p);
    // Compared before the groups, as the loop below goes by this list's count alone.
    if (ctrl.count_ != count_)
        throw verify_error(*this, L"Количество групп трендов не совпадает");
    // held() cuts the name as the record does; without it a name longer than 16 characters would
    // never match.
    for (unsigned i = 0; i < count_; ++i)
        if (!(items_[i].held() == ctrl.items_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % items_[i].name()).str());
}

void trend_groups::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < count_; ++i)
        items_[i].save(node.put_child(L"group"));
}

void trend_groups::do_load(s11n::storage const& node)
{
    // The number of "group" children is the saved count. Groups past the number loaded keep their
    // former values but are no longer in use.
    unsigned n = load_children(node, L"group", items_, MAX_GROUPS, *this);
    count_ = n;
}

void trend_groups::do_validate(validator& v) const
{
    for (unsigned i = 0; i < count_; ++i)
        items_[i].validate(v);
}

} // namespace kit
