/*
 * Trend settings are converted to and from controller slots, checked against the trend memory and
 * compared to find what must be re-initialised. A field list handles most of a trend's record,
 * while the scale is packed by hand. The count of trends sits in a byte shared with the general
 * settings, and it decides how many slots are read, written, compared and checked. Channel numbers
 * are translated on the way in and out, so objects hold one numbering and the controller another.
 */
#include "family53/trends.hpp"

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/verify_items.hpp"
#include "family53/channel.hpp"
#include "family53/general.hpp"
#include "family53/family_device.hpp"
#include "family53/record_text.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace kit::family53 {

namespace {

using tcd = trend_count_definition;
// The order of the rows is part of the record format: the controller byte stores a row's position,
// not 24, 48 or 72. The rows of max_length follow the same order.
tcd::entry const count_rows[] = {
    {tcd::c24, {L"24", L"24"}},
    {tcd::c48, {L"48", L"48"}},
    {tcd::c72, {L"72", L"72"}},
};

using tld = trend_length_definition;
// Kept from shortest to longest and in the order of the codes, because available() hands out the
// front part of this table.
tld::entry const length_rows[] = {
    {tld::d1, {L"1d", L"1 сут", 1}},     {tld::d2, {L"2d", L"2 сут", 2}},     {tld::d3, {L"3d", L"3 сут", 3}},
    {tld::d4, {L"4d", L"4 сут", 4}},     {tld::d5, {L"5d", L"5 сут", 5}},     {tld::d10, {L"10d", L"10 сут", 10}},
    {tld::m1, {L"1m", L"30 сут", 30}},   {tld::m2, {L"2m", L"60 сут", 60}},   {tld::m3, {L"3m", L"90 сут", 90}},
    {tld::m6, {L"6m", L"180 сут", 180}}, {tld::y1, {L"1y", L"360 сут", 360}},
};

using tsd = trend_store_definition;
tsd::entry const store_rows[] = {
    {tsd::always, {L"always", L"Всегда"}},
    {tsd::pred, {L"pred", L"Предупредительный"}},
    {tsd::avar, {L"avar", L"Аварийный"}},
};

using tmd = trend_sample_definition;
tmd::entry const sample_rows[] = {
    {tmd::val, {L"val", L"Выборка"}},
    {tmd::min, {L"min", L"Минимум"}},
    {tmd::max, {L"max", L"Максимум"}},
    {tmd::avg, {L"avg", L"Среднее"}},
};

// Samples a period takes per unit of memory and the days a length counts (31 a month, 366 a
// year); their product over the whole memory.
unsigned const period_samples[] = {600, 300, 150, 60, 30, 10, 5, 1};
// Indexed by the length code, so it needs one entry for each length, in the same order as
// length_rows.
unsigned const length_days[] = {1, 2, 3, 4, 5, 10, 31, 62, 93, 186, 366};
constexpr double TREND_MEMORY = 110034;

// The longest length code by count (24, 48, 72) and period code.
unsigned const max_length[3][8] = {
    {5, 6, 7, 8, 9, 10, 10, 10},
    {4, 5, 6, 7, 8, 10, 10, 10},
    {4, 5, 5, 6, 8, 9, 10, 10},
};

// The count's place in its table: bits 2-4 of the byte shared with the general settings.
unsigned count_position(tagged_enum<trend_count_definition> c)
{
    // A value outside the table gives 7, the largest number three bits hold; count_at turns that
    // back into a default count.
    auto const rows = tagged_enum<trend_count_definition>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        if (p->value == c.value())
            return unsigned(p - rows.first);
    return 7;
}

tagged_enum<trend_count_definition> count_at(unsigned position)
{
    auto const rows = tagged_enum<trend_count_definition>::table();
    return position < unsigned(rows.second - rows.first)
               ? tagged_enum<trend_count_definition>(rows.first[position].value)
               : tagged_enum<trend_count_definition>();
}

} // namespace

tcd::range trend_count_definition::all()
{
    return {count_rows, count_rows + std::size(count_rows)};
}

tld::range trend_length_definition::all()
{
    return {length_rows, length_rows + std::size(length_rows)};
}

// The result is the table's front part up to and including the maximum, hence the + 1 for the end
// pointer. For 48 trends and period code 3 the maximum is code 7, so eight lengths are offered,
// from 1 to 60 days. Clamping keeps an unknown count or a large period code inside max_length. The
// limit concerns one trend; the sum over the list is checked in trend_list::do_validate.
tld::range trend_length_definition::available(tagged_enum<trend_period_definition> period,
                                              tagged_enum<trend_count_definition> count)
{
    unsigned const row = std::min(count_position(count), 2u);
    unsigned const col = std::min(unsigned(period.value()), 7u);
    return {length_rows, length_rows + max_length[row][col] + 1};
}

std::pair<tsd::entry const*, tsd::entry const*> trend_store_definition::all()
{
    return {store_rows, store_rows + std::size(store_rows)};
}

std::pair<tmd::entry const*, tmd::entry const*> trend_sample_definition::all()
{
    return {sample_rows, sample_rows + std::size(sample_rows)};
}

// One trend ---------------------------------------------------------------------------------------

// Byte 0: bit 0 enabled, bits 1-2 store, 3-5 sample; byte 1: bits 0-3 period, 4-7 length; bytes
// 2-3 the channel; 4-11 the scale (by hand); 12-20 the label; 21 the unit of measure.
auto const& trend::field_list()
{
    using namespace fields;
    // The numbers given with the unit, channel and scale are the causes do_validate reports under,
    // so the two places must agree. The scale has no record position here; pack and unpack place
    // it.
    static auto const list = make(
        field(L"enabled", &trend::enabled_).named(L"Активен").at(bits{0, 0}),
        field(L"pos", &trend::pos_).named(L"Наименование").at(ctext{12, POS_WIDTH, true}),
        field(L"eu", &trend::eu_).at(u8{21}).named(L"Единица измерения", EU_CAUSE),
        field(L"chan", &trend::chan_).at(u16{2}).named(L"Канал", 1), object(L"scale", &trend::sc_).checked_reals(2),
        field(L"period", &trend::period_).at(bits{1, 0, 4}).named(L"Дискретность"),
        field(L"length", &trend::length_).at(bits{1, 4, 4}).named(L"Длительность"),
        field(L"store", &trend::store_).at(bits{0, 1, 2}).named(L"Хранение"),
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

// Period code 1 with a length of 10 days takes 300 * 10 = 3000 units, about 2.7 per cent of the
// memory. Both codes index the tables directly and must lie within them.
double trend::memory_used() const
{
    return double(period_samples[period_.value()]) * length_days[length_.value()] / TREND_MEMORY * 100;
}

bool trend::is_params_equal(trend const& o) const
{
    // Label, unit, store and sample are left out, so changing only these does not mark the trend
    // in reinit_mask.
    return enabled_ == o.enabled_ && sc_.low() == o.sc_.low() && sc_.high() == o.sc_.high() && chan_ == o.chan_;
}

// Only the label is changed. One of eleven characters could not come back whole from a nine-byte
// field, and would otherwise fail verification after a correct write.
trend trend::held() const
{
    trend t(*this);
    t.pos_ = held_ctext(pos_, POS_WIDTH);
    return t;
}

void trend::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    std::fill(r, r + RECORD_SIZE, byte_t(0));
    field_list().pack(*this, r);
    pack_real(r + 4, sc_.low());
    pack_real(r + 8, sc_.high());
}

void trend::unpack(void const* record, unsigned size)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    sc_ = scale(unpack_float(r + 4), unpack_float(r + 8));
    // Runs last because the callback packs this trend again, which needs every field and the scale
    // already set. The list passes a 30-byte slot, so the size is cut to the 22 bytes that belong
    // to the record.
    fields::name_unkept(*this, field_list(), *this, r, std::min(size, unsigned(RECORD_SIZE)),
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
    // The record keeps the scale of a trend out of use too, and no real that is not a number.
    bool const held = fields::check_held(field_list(), *this, *this, v, 0);
    // check_held has already run by this point, so a trend with both kinds of error gets both
    // reported. Either one ends the checks before the channel and scale are examined.
    if (!fields::check_reals(field_list(), *this, *this, v, 2) || !held)
        return;
    if (!enabled_)
        return;
    check(v, eu_ < general::EU_COUNT, boost::wformat(L"Единица измерения №%d не существует") % eu_, EU_CAUSE);
    channel const c{int(chan_)};
    c.check(*this, v, 1, L"", validator::record::warning, 0);
    // The scale's limits are not checked for a channel that is_dsc accepts on this device.
    if (!c.is_dsc(family_of(v.dev())))
        sc_.check(*this, v, 2, 3, false);
}

// The list ----------------------------------------------------------------------------------------

void trend_list::init(bool named)
{
    for (unsigned i = 0; i < MAX_TRENDS; ++i) {
        items_[i].set_num(i);
        if (named)
            items_[i].set_pos(items_[i].name());
    }
}

// The one place that sets the count after construction, other than copying, so that size_ follows
// it and stays within the array.
void trend_list::set_count(tagged_enum<trend_count_definition> c)
{
    count_ = c;
    size_ = std::min(unsigned(c.value()), MAX_TRENDS);
}

double trend_list::total_memory_used() const
{
    double sum = 0;
    for (unsigned i = 0; i < size_; ++i)
        sum += items_[i].memory_used();
    return sum;
}

// Once a trend's period or length differs, that trend and all after it in use are marked, since a
// trend's size affects where the later ones lie. If trend 3 becomes longer, trends 3 and up are
// marked, while 0 to 2 are marked only if their own parameters changed. A different number of
// trends marks every one in use.
std::array<byte_t, trend_list::MASK_SIZE> trend_list::reinit_mask(trend_list const& previous) const
{
    std::array<byte_t, MASK_SIZE> mask{};
    bool changed = size_ != previous.size_;
    for (unsigned i = 0; i < size_; ++i) {
        bool mark = changed;
        if (!changed && !items_[i].is_size_equal(previous.items_[i]))
            mark = changed = true;
        else if (!changed)
            mark = !items_[i].is_params_equal(previous.items_[i]);
        put_bit(mask[i / 8], int(i % 8), mark);
    }
    return mask;
}

bool operator==(trend_list const& a, trend_list const& b)
{
    if (a.count_ != b.count_ || a.size_ != b.size_)
        return false;
    // Slots beyond the count take no part, whatever they hold.
    for (unsigned i = 0; i < a.size_; ++i)
        if (!(a.items_[i] == b.items_[i]))
            return false;
    return true;
}

void trend_list::do_read(protocol& p)
{
    fields::read_scope const noting(p);
    family_device const& d = family_of(p);
    firmware_version const& ver = d.ver();
    byte_t shared = 0;
    p.read_mem(general::trend_count_addr(ver), &shared, 1);
    // The count must come before the block, as it sets the number of bytes to read: position 1
    // means 48 trends and 48 * 30 = 1440 bytes. Slots past the count keep what they had.
    set_count(count_at(get_bits(shared, 2, 3)));
    std::vector<byte_t> block(size_ * trend::SLOT_SIZE, 0);
    p.read_mem(d.addr(d.profile().memory.trends), block);
    for (unsigned i = 0; i < size_; ++i) {
        items_[i].unpack(&block[trend::SLOT_SIZE * i], trend::SLOT_SIZE);
        items_[i].set_chan(from_old_chan(items_[i].chan(), d));
    }
}

void trend_list::do_write(protocol& p) const
{
    family_device const& d = family_of(p);
    firmware_version const& ver = d.ver();
    unsigned const base = d.addr(d.profile().memory.trends);
    unsigned const at = general::trend_count_addr(ver);
    byte_t shared = 0;
    // The byte is read first so that its other bits, which belong to the general settings, are
    // written back unchanged. For 72 trends, position 2 puts 0x08 into it.
    p.read_mem(at, &shared, 1);
    put_bits(shared, 2, 3, count_position(count_));
    p.write_mem(at, &shared, 1);
    // Bytes 22-29 of each slot are the controller's: only the record part is written.
    for (unsigned i = 0; i < size_; ++i) {
        std::vector<byte_t> rec(trend::RECORD_SIZE, 0);
        // In the controller's numbering.
        trend t = items_[i];
        // Done on a copy, so the list itself keeps its own channel numbering after the write.
        t.set_chan(to_old_chan(t.chan(), d));
        t.pack(rec.data(), trend::RECORD_SIZE);
        p.write_mem(base + trend::SLOT_SIZE * i, rec);
    }
}

void trend_list::do_verify(protocol& p) const
{
    trend_list ctrl;
    ctrl.read(p);
    // Compared first, so that the slots then compared are the same ones on both sides.
    if (ctrl.count_ != count_)
        throw verify_error(*this, L"Количество трендов не совпадает");
    verify_items(
        *this, ctrl.size_,
        [&](unsigned i) {
            trend const& mine = items_[i];
            trend const& theirs = ctrl.items_[i];
            return (!mine.is_enabled() && !theirs.is_enabled()) || theirs.held() == mine.held();
        },
        [&](unsigned i) { return items_[i].name(); });
}

void trend_list::do_save(s11n::storage& node) const
{
    node.put(L"count", count_);
    // All 72 trends are saved, including those beyond the count, so their settings survive a save
    // and load.
    for (trend const& t : items_)
        t.save(node.put_child(L"trend"));
}

void trend_list::do_load(s11n::storage const& node)
{
    unsigned const loaded = load_children(node, L"trend", items_, MAX_TRENDS, *this);
    // The number of trends loaded gives the starting value, which the stored count then replaces.
    // As do_save puts out all 72, the number in use can be told only from the stored count.
    tagged_enum<trend_count_definition> c = loaded == 24   ? trend_count_definition::c24
                                            : loaded == 48 ? trend_count_definition::c48
                                                           : trend_count_definition::c72;
    node.get(L"count", c);
    set_count(c);
}

void trend_list::do_validate(validator& v) const
{
    double const total = total_memory_used();
    // Disabled trends in use count towards the total too. With 300 samples and 10 days each, 24
    // trends take about 65.4 per cent and pass, while 48 take about 130.9 and are reported.
    check(v, total <= 100, boost::wformat(L"Память трендов превышена: %0.1f%%") % total, 0);
    for (unsigned i = 0; i < size_; ++i)
        items_[i].validate(v);
}

} // namespace kit::family53
