/*
 * Describes the recorded trends: which lengths suit which sampling period, how much memory a trend
 * takes, and how trends travel to documents and controller records. A field list covers most of a
 * trend, while the ends of its scale are packed and unpacked separately. The list holds a fixed
 * number of trends, enabled or not, and reads them as one block but writes them record by record.
 * Verification reads a fresh list and compares it trend by trend.
 */
#include "model/trends.hpp"
#include "model/channel.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include "model/control_device.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

using tld = trend_length_definition;
// The order must follow the enumerators without gaps, shortest first, because available() uses an
// enumerator as an index here. The last number is the length in days, which memory_used()
// multiplies.
tld::entry const length_rows[] = {
    {tld::d10, {L"10d", L"10 сут", 10}}, {tld::d20, {L"20d", L"20 сут", 20}}, {tld::m1, {L"1m", L"1 мес", 31}},
    {tld::m2, {L"2m", L"2 мес", 62}},    {tld::m3, {L"3m", L"3 мес", 93}},    {tld::m6, {L"6m", L"полгода", 186}},
    {tld::y1, {L"1y", L"год", 366}},
};

using tsd = trend_sample_definition;
tsd::entry const sample_rows[] = {
    {tsd::val, {L"val", L"Текущее"}},
    {tsd::min, {L"min", L"Минимум"}},
    {tsd::max, {L"max", L"Максимум"}},
    {tsd::avg, {L"avg", L"Среднее"}},
};

// The amount of samples-per-five-minutes times days that makes the whole memory.
constexpr double TREND_MEMORY = 115721;

} // namespace

tld::range trend_length_definition::all()
{
    return {length_rows, length_rows + std::size(length_rows)};
}

tld::range trend_length_definition::available(tagged_enum<trend_period_definition> period)
{
    // The shorter the period, the shorter the longest length on offer; periods not named below get
    // the whole table.
    unsigned last = y1;
    switch (period.value()) {
    case trend_period_definition::ms500: last = m1; break;
    case trend_period_definition::s1: last = m3; break;
    case trend_period_definition::s2: last = m6; break;
    default: break;
    }
    // The end lies one past the last row allowed: for ms500 the last is m1, at index 2, so three
    // rows are given.
    return {length_rows, length_rows + last + 1};
}

std::pair<tsd::entry const*, tsd::entry const*> trend_sample_definition::all()
{
    return {sample_rows, sample_rows + std::size(sample_rows)};
}

double trend::memory_used() const
{
    double const days = length_.record().days;
    double const points = trend_period_definition::points(unsigned(period_.value()));
    // The result is a percentage of the whole memory. At one point, a year takes 366 / 115721 *
    // 100, about 0.32 percent. The enabled flag is not looked at, so a disabled trend counts in
    // full.
    return days * points / TREND_MEMORY * 100;
}

bool trend::is_params_equal(trend const& o) const
{
    // The name, period, length and sample kind are left out on purpose of this comparison;
    // operator== goes by the field list instead.
    return enabled_ == o.enabled_ && sc_.low() == o.sc_.low() && sc_.high() == o.sc_.high() && chan_ == o.chan_;
}

trend trend::held() const
{
    trend t(*this);
    t.set_pos(held_text(pos_, 16, true));
    return t;
}

// A trend in documents and its 28-byte record; the scale's ends are packed by hand.
auto const& trend::field_list()
{
    using namespace fields;
    // Byte 0 holds the enabled bit and the sample kind, byte 1 the period in its low half and the
    // length in its high half, bytes 2 and 3 the channel, and 12 to 27 the name. The scale has no
    // place in this list, so bytes 4 to 11 are left to pack and unpack.
    static auto const list = make(
        field(L"enabled", &trend::enabled_).named(L"Активен").at(bits{0, 0}),
        field(L"pos", &trend::pos_).named(L"Наименование").at(text{12, 16, true}),
        field(L"chan", &trend::chan_).at(u16{2}).named(L"Канал", 1), object(L"scale", &trend::sc_).checked_reals(2),
        field(L"period", &trend::period_).at(bits{1, 0, 4}).named(L"Дискретность"),
        field(L"length", &trend::length_).at(bits{1, 4, 4}).named(L"Длительность"),
        field(L"sample", &trend::sample_).at(bits{0, 3, 3}).named(L"Алгоритм запоминания значений"));
    return list;
}

std::vector<fields::entry_view<trend>> trend::field_views()
{
    return fields::views<trend>(field_list());
}

bool operator==(trend const& a, trend const& b)
{
    return trend::field_list().equal(a, b);
}

void trend::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    field_list().pack(*this, r);
    pack_real(r + 4, sc_.low());
    pack_real(r + 8, sc_.high());
}

void trend::unpack(void const* record, unsigned size)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    // Has to be set before the call below, whose lambda packs the whole trend: with the former
    // scale, bytes 4 to 11 would differ from those read.
    sc_ = scale(unpack_float(r + 4), unpack_float(r + 8));
    // The list passes the size of a whole slot, so it is capped at the record that pack fills.
    fields::name_unkept(*this, field_list(), *this, r, std::min(size, RECORD_SIZE),
                        [&](byte_t* b) { pack(b, RECORD_SIZE); });
}

void trend::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void trend::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void trend::do_validate(validator& v) const
{
    // Written whether the trend is on or not.
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    // The reals are checked before the enabled flag is tested, so a disabled trend with a bad
    // scale end is still reported. Its channel and scale range are not checked.
    if (!fields::check_reals(field_list(), *this, *this, v, 2) || !enabled_)
        return;
    control_device const& dev = control_of(v.dev());
    using type = validator::record::type_t;
    dev.check_channel(*this, v, int(chan_), 1, L"", type::warning);
    // Channel 0 is accepted only where the profile lacks i01_output and is_aout(0) is false; other
    // numbers pass this line.
    check(v, chan_ != 0 || (!dev.profile().i01_output && !dev.is_aout(0)), i01_missing_text, 1);
    // A channel for which is_dsc holds is spared the check of its scale.
    if (!dev.is_dsc(int(chan_)))
        sc_.check(*this, v, 2, 3);
}

// The list -----------------------------------------------------------------------------------------

void trend_list::init(bool named)
{
    // The count is fixed here, and loading does not change it.
    count_ = MAX_TRENDS;
    for (unsigned i = 0; i < MAX_TRENDS; ++i) {
        items_[i].set_num(i);
        if (named)
            items_[i].set_pos(items_[i].name());
    }
}

double trend_list::total_memory_used() const
{
    double sum = 0;
    for (unsigned i = 0; i < count_; ++i)
        sum += items_[i].memory_used();
    return sum;
}

bool operator==(trend_list const& a, trend_list const& b)
{
    if (a.count_ != b.count_)
        return false;
    // Disabled trends are compared as well, unlike in do_verify.
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.items_[i] == b.items_[i]))
            return false;
    return true;
}

namespace {

unsigned trends_addr(protocol const& p)
{
    control_device const& dev = control_of(p);
    return dev.addr(dev.profile().trends);
}

} // namespace

void trend_list::do_write(protocol& p) const
{
    unsigned const addr = trends_addr(p);
    for (unsigned i = 0; i < count_; ++i) {
        std::vector<byte_t> rec(trend::RECORD_SIZE);
        items_[i].pack(rec.data(), trend::RECORD_SIZE);
        // Records lie SLOT_SIZE apart but only RECORD_SIZE bytes of each are written, so whatever
        // a slot has beyond its record stays untouched.
        p.write_mem(addr + trend::SLOT_SIZE * i, rec);
    }
}

void trend_list::do_read(protocol& p)
{
    fields::read_scope const noting(p);
    std::vector<byte_t> buf(count_ * trend::SLOT_SIZE);
    p.read_mem(trends_addr(p), buf);
    for (unsigned i = 0; i < count_; ++i)
        unpack_item(items_[i], [&] { items_[i].unpack(buf.data() + trend::SLOT_SIZE * i, trend::SLOT_SIZE); });
}

void trend_list::do_verify(protocol& p) const
{
    trend_list ctrl;
    ctrl.read(p);
    for (unsigned i = 0; i < count_; ++i) {
        trend const& theirs = ctrl.items_[i];
        // Differences between two disabled trends do not matter. If just one is enabled, the
        // comparison below runs and finds the flags unequal.
        if (!theirs.is_enabled() && !items_[i].is_enabled())
            continue;
        // The controller's name comes from a field of 16 bytes, so this side's name is cut the
        // same way first.
        if (!(theirs == items_[i].held()))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % theirs.name()).str());
    }
}

void trend_list::do_save(s11n::storage& node) const
{
    for (trend const& t : items_)
        t.save(node.put_child(L"trend"));
}

void trend_list::do_load(s11n::storage const& node)
{
    // Trends without a child in the file keep their values, and load_list tells of a differing
    // number.
    load_list(node, L"trend", items_, MAX_TRENDS, *this);
}

void trend_list::do_validate(validator& v) const
{
    double const total = total_memory_used();
    // Exactly 100 percent still passes. The total includes disabled trends, so switching one off
    // does not lower it; a shorter length does.
    check(v, total <= 100, boost::wformat(L"Память трендов превышена: %0.1f%%") % total, 0);
    for (unsigned i = 0; i < count_; ++i)
        items_[i].validate(v);
}

} // namespace kit
