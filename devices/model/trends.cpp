#include "model/trends.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include "model/control_device.hpp"
#include "model/enums.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <vector>

namespace ORDIK_MODULE_NS {

namespace {

using tld = trend_length_definition;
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

tld::range trend_length_definition::all() { return {length_rows, length_rows + std::size(length_rows)}; }

tld::range trend_length_definition::available(tagged_enum<trend_period_definition> period)
{
    unsigned last = y1;
    switch (period.value()) {
    case trend_period_definition::ms500: last = m1; break;
    case trend_period_definition::s1: last = m3; break;
    case trend_period_definition::s2: last = m6; break;
    default: break;
    }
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
    return days * points / TREND_MEMORY * 100;
}

bool trend::is_params_equal(trend const& o) const
{
    return enabled_ == o.enabled_ && sc_.low() == o.sc_.low() && sc_.high() == o.sc_.high() && chan_ == o.chan_;
}

trend trend::held() const
{
    trend t(*this);
    t.set_pos(held_text(pos_, 16, true));
    return t;
}

bool operator==(trend const& a, trend const& b)
{
    return a.enabled_ == b.enabled_ && a.pos_ == b.pos_ && a.chan_ == b.chan_ && a.period_ == b.period_
        && a.length_ == b.length_ && a.sample_ == b.sample_ && a.sc_ == b.sc_;
}

void trend::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    put_bit(r[0], 0, enabled_);
    put_bits(r[0], 3, 3, checked(sample_));
    put_bits(r[1], 0, 4, checked(period_));
    put_bits(r[1], 4, 4, checked(length_));
    pack_real(r + 4, sc_.low());
    pack_real(r + 8, sc_.high());
    pack_text(r + 12, 16, pos_);
    pack_u16(r + 2, chan_);
}

void trend::unpack(void const* record, unsigned)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    enabled_ = get_bit(r[0], 0);
    sample_ = enum_of<tsd>(get_bits(r[0], 3, 3));
    period_ = enum_of<trend_period_definition>(get_bits(r[1], 0, 4));
    length_ = enum_of<tld>(get_bits(r[1], 4, 4));
    sc_ = scale(unpack_float(r + 4), unpack_float(r + 8));
    set_pos(unpack_text(r + 12, 16, true));
    chan_ = unpack_u16(r + 2);
}

void trend::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"pos", pos_, true);
    node.put(L"chan", chan_);
    sc_.save(node.put_child(L"scale"));
    node.put(L"period", period_);
    node.put(L"length", length_);
    node.put(L"sample", sample_);
}

void trend::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"pos", pos_);
    node.get(L"chan", chan_);
    auto it = node.find(L"scale");
    if (it != node.end())
        sc_.load(*it);
    node.get(L"period", period_);
    node.get(L"length", length_);
    node.get(L"sample", sample_);
}

void trend::do_validate(validator& v) const
{
    if (!sc_.check_finite(*this, v, 2) || !enabled_)
        return;
    control_device const& dev = control_of(v.dev());
    using type = validator::record::type_t;
    dev.check_channel(*this, v, int(chan_), 1, L"", type::warning);
    check(v, chan_ != 0 || !dev.is_aout(0), L"Канал Вход I01 не существует", 1);
    if (!dev.is_dsc(int(chan_)))
        sc_.check(*this, v, 2, 3);
}

// The list -----------------------------------------------------------------------------------------

void trend_list::init(bool named)
{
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
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.items_[i] == b.items_[i]))
            return false;
    return true;
}

namespace {

unsigned trends_addr(protocol const& p) { return control_of(p).is_newer_than_v1_3() ? trend_list::NEW_ADDR : trend_list::OLD_ADDR; }

} // namespace

void trend_list::do_write(protocol& p) const
{
    unsigned const addr = trends_addr(p);
    for (unsigned i = 0; i < count_; ++i) {
        std::vector<byte_t> rec(trend::RECORD_SIZE);
        items_[i].pack(rec.data(), trend::RECORD_SIZE);
        p.write_mem(addr + trend::SLOT_SIZE * i, rec);
    }
}

void trend_list::do_read(protocol& p)
{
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
        if (!theirs.is_enabled() && !items_[i].is_enabled())
            continue;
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
    load_children(node, L"trend", items_, MAX_TRENDS);
}

void trend_list::do_validate(validator& v) const
{
    double const total = total_memory_used();
    check(v, total <= 100, boost::wformat(L"Память трендов превышена: %0.1f%%") % total, 0);
    for (unsigned i = 0; i < count_; ++i)
        items_[i].validate(v);
}

} // namespace ORDIK_MODULE_NS
