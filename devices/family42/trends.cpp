/*
 * Holds the trend settings of a device and moves them between the model, the controller's records
 * and the saved configuration. A trend converts one record: its field list handles the plain
 * fields, while the channel, scale, caption and display limits are packed by hand. The trend list
 * does the transfers, sizing them by the number of trends in use, though its array always has the
 * full MAX_TRENDS entries. Whether the count can be chosen or is fixed by the profile decides the
 * path in reading, writing, saving and loading. Verification reads a second list from the
 * controller and compares it with this one.
 */
#include "family42/trends.hpp"

#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kit::family42 {

using record = unit::validator::record;

// The position of a row is the two-bit code kept in the controller: 0 stands for 4 trends, 3 for
// 16. Reordering the rows or adding one breaks do_read() and count_index().
auto trend_count_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {{4, {L"4", L"4"}}, {8, {L"8", L"8"}}, {12, {L"12", L"12"}}, {16, {L"16", L"16"}}};
    return table_range(rows);
}

auto trend_period_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {
        {0, {L"500ms", L"0,5 с", 0.5, 120}}, {1, {L"1s", L"1 с", 1, 60}},   {2, {L"2s", L"2 с", 2, 30}},
        {3, {L"5s", L"5 с", 5, 12}},         {4, {L"10s", L"10 с", 10, 6}}, {5, {L"30s", L"30 с", 30, 2}},
        {6, {L"1m", L"60 с", 60, 1}},
    };
    return table_range(rows);
}

// Rows run from the shortest length to the longest, and available() relies on it by returning the
// first part of the table. The last number is the day count used for memory, 31 for the 30-day
// row.
auto trend_length_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {
        {0, {L"1d", L"1 сут", 1, 1}},       {1, {L"2d", L"2 сут", 2, 2}},    {2, {L"3d", L"3 сут", 3, 3}},
        {3, {L"4d", L"4 сут", 4, 4}},       {4, {L"5d", L"5 сут", 5, 5}},    {5, {L"10d", L"10 сут", 10, 10}},
        {6, {L"1m", L"30 сут", 30, 31}},    {7, {L"2m", L"60 сут", 60, 62}}, {8, {L"3m", L"90 сут", 90, 93}},
        {9, {L"6m", L"180 сут", 180, 186}},
    };
    return table_range(rows);
}

auto trend_length_definition::available(unsigned period, unsigned count) -> std::pair<entry const*, entry const*>
{
    // A row serves one trend count, a column one period value, and the number is the index of the
    // longest length offered. For 16 trends at period 0 it is 3, so the lengths from 1 to 4 days
    // are returned.
    static constexpr unsigned longest[4][7] = {
        {5, 6, 7, 8, 9, 9, 9}, {4, 5, 6, 7, 8, 9, 9}, {4, 5, 5, 7, 8, 9, 9}, {3, 4, 5, 6, 7, 9, 9}};
    // The clamp keeps odd counts inside the table: a count below 4 uses the first row, a count
    // above 16 the last.
    unsigned const row = std::clamp(count / 4, 1u, 4u) - 1;
    unsigned const last = longest[row][std::min(period, 6u)];
    auto const rows = all();
    return {rows.first, rows.first + last + 1};
}

std::wstring trend::name(unsigned i)
{
    return (boost::wformat(L"Тренд %d") % (i + 1)).str();
}

double trend::memory_used() const
{
    // A share in percent. A period of 1 s with a length of 30 days gives 60 * 31 / 7583 * 100,
    // about 24.5, so four such trends take about 98 percent.
    return double(period_.record().memory_factor) * length_.record().memory_days / 7583.0 * 100.0;
}

namespace {

byte_t disp_byte(real x)
{
    // The clamp has to precede the cast, because converting a float outside the byte's range is
    // undefined. So 300 becomes 255 and -5 becomes 0; a remaining fraction is cut off.
    return byte_t(std::clamp(float(x.rounded()), 0.f, 255.f));
}

// The record holds display limits: a controller given none holds zeros.
bool holds_limits(byte_t const* r)
{
    // One nonzero byte is enough, so limits of 0 and 100 count as held, while 0 and 0 cannot be
    // told from none.
    return r[21] != 0 || r[22] != 0;
}

// "Тренд 2" or "Тренды 2, 5".
std::wstring trends_named(std::vector<unsigned> const& which)
{
    // Takes indexes from zero and prints them from one: 1 and 4 give "Тренды 2, 5". The list must
    // not be empty; do_read() tests that before calling.
    if (which.size() == 1)
        return trend::name(which.front());
    std::wstring out = L"Тренды ";
    for (std::size_t k = 0; k < which.size(); ++k)
        out += (k ? L", " : L"") + std::to_wstring(which[k] + 1);
    return out;
}

} // namespace

bool trend::is_disp_equal(trend const& o) const
{
    // Compared as the bytes that the record would hold, so limits differing just in what
    // disp_byte() drops are equal.
    return disp_byte(disp_sc_.low()) == disp_byte(o.disp_sc_.low())
           && disp_byte(disp_sc_.high()) == disp_byte(o.disp_sc_.high());
}

// The return type is deduced, so this definition must stay above the methods that use it.
auto const& trend::field_list()
{
    using namespace fields;
    using T = trend;
    // The channel, the scale, the display limits and the text travel by hand in pack(); the
    // channel's byte numbers a regulator by the module's code. The read tells its numbers only.
    auto const chan_at = [](T const&) { return std::optional(untaken(u8{2})); };
    // Built once, on the first call, and shared by all trends. Period and length share byte 1 of
    // the record, four bits each.
    static auto const list =
        make(field(L"enabled", &T::enabled_).named(L"Активен").at(bits{0, 0}),
             field(L"pos", &T::pos_).named(L"Наименование").eq(text_eq(9)),
             field(L"eu", &T::eu_).at(u8{20}).named(L"Единица измерения", eu_cause),
             field(L"chan", &T::chan_).at(packed_by_unit(chan_at, 0, 0xFF)).named(L"Канал", 1),
             object(L"scale", &T::sc_).checked_reals(2), object(L"disp_scale", &T::disp_sc_).uncompared(),
             field(L"use_on_write", &T::use_on_write_).named(L"Использовать при загрузке"),
             field(L"period", &T::period_).at(bits{1, 0, 4}).named(L"Дискретность"),
             field(L"length", &T::length_).at(bits{1, 4, 4}).named(L"Длительность"));
    return list;
}

std::vector<fields::entry_view<trend>> trend::field_views()
{
    return fields::views<trend>(field_list());
}

// The buffer must reach at least byte 22, the last one written here, even when the caller later
// sends a shorter record.
void trend::pack(byte_t* r, unsigned reg_code, numbering const& num) const
{
    field_list().pack(*this, r);
    channel const c{int(chan_), num};
    // A regulator travels as its index plus reg_code. If regulators start at channel 64 and
    // reg_code is 200, channel 66 is written as 202, and unpack() turns 202 back into 66.
    r[2] = byte_t(c.is_reg() ? c.index() + reg_code : chan_);
    pack_real(r + 3, sc_.low());
    pack_real(r + 7, sc_.high());
    protocol::encode_str(pos_, r + 11, 9);
    r[21] = disp_byte(disp_sc_.low());
    r[22] = disp_byte(disp_sc_.high());
}

void trend::unpack(byte_t const* r, unsigned reg_code, numbering const& num)
{
    field_list().unpack(*this, r);
    // Regulators fill the numbers from num.regs up to num.timers. Where there are none the range
    // is empty, and every byte is taken as a plain channel number.
    unsigned const regs = unsigned(num.timers() - num.regs);
    chan_ = r[2] >= reg_code && r[2] < reg_code + regs ? unsigned(num.regs) + r[2] - reg_code : r[2];
    sc_ = scale(unpack_float(r + 3), unpack_float(r + 7));
    pos_ = read_text(pos_, protocol::decode_str(r + 11, 9), 9);
    // Whether a load writes the display limits is no part of the record: the trend keeps its own
    // flag. The limits the controller holds are taken where it holds some, or where the trend
    // writes them; a controller that holds none leaves the trend its own.
    if (use_on_write_ || holds_limits(r))
        disp_sc_ = scale(float(r[21]), float(r[22]));
    // Must come last: the trend just read is packed again for comparison with r, so each field has
    // to be set by now.
    fields::name_unkept(*this, field_list(), *this, r, RECORD_SIZE, [&](byte_t* b) { pack(b, reg_code, num); });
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
    // A loop's channel travels in the byte as its code among the loops: the trend as its record
    // takes it.
    trend written = *this;
    // Just the copy gets channel 0; the trend itself keeps its number for the channel checks
    // further down.
    if (channel(int(chan_), model_of(v).profile().channels).is_reg())
        written.chan_ = 0;
    // The result is kept rather than acted on at once, so that check_reals() below still runs and
    // reports its own findings.
    bool const held = fields::check_held(field_list(), written, *this, v, 0);
    // The record keeps the scale of a trend out of use too.
    if (!fields::check_reals(field_list(), *this, *this, v, 2) || !held || !enabled_)
        return;
    channel const c{int(chan_)};
    if (c.check(*this, v, 1, L"", record::warning, 0)) {
        device_model const& dev = model_of(v);
        numbering const& num = dev.profile().channels;
        // Asked only once the channel has passed its own check. A scaled channel or an existing
        // regulator is accepted, and the message mentions regulators only where the numbering has
        // some.
        check(v, c.scaled(dev) != nullptr || (channel(c.number(), num).is_reg() && c.is_exists(dev)),
              num.timers() > num.regs ? L"Канал тренда должен быть аналоговым входом, расчетным или регулятором"
                                      : L"Канал тренда должен быть аналоговым входом или расчетным",
              1);
    }
    // The trailing numbers tell which setting a message concerns: 1 the channel, 2 and 3 the ends
    // of the scale, 4 and 5 those of the display limits.
    sc_.check(*this, v, 2, 3);
    check(v, eu_ < general::MAX_EU, boost::wformat(L"Недопустимая единица измерения %d") % eu_, eu_cause);
    // The record keeps the display limits in whole percent.
    auto whole = [](real x) { return float(x.rounded()) == std::floor(float(x.rounded())); };
    // disp_byte() would cut a fraction off, and the limit read back would differ from the one
    // entered.
    check(v, whole(disp_sc_.low()), L"Пределы индикации должны быть целыми", 4);
    check(v, whole(disp_sc_.high()), L"Пределы индикации должны быть целыми", 5);
    if (!model_of(v).profile().checks_display_range)
        return;
    disp_sc_.check(*this, v, 4, 5);
    auto within = [](real x) { return !(x.rounded() < 0.f) && !(x.rounded() > 100.f); };
    check(v, within(disp_sc_.low()), L"Пределы индикации должны быть в диапазоне [0 .. 100]", 4);
    check(v, within(disp_sc_.high()), L"Пределы индикации должны быть в диапазоне [0 .. 100]", 5);
}

// The list keeps a pointer to the profile, which must therefore outlive the list and its copies.
trend_list::trend_list(profile const& prof) : prof_(&prof)
{
    if (!prof.trend_count_set) {
        count_ = trend_count(prof.trend_offer_count);
        size_ = std::min(prof.trends.count, MAX_TRENDS);
    }
    renumber();
    for (auto& t : trends_)
        t.set_pos(t.name());
}

trend_list::trend_list(trend_list const& o) : unit(o), prof_(o.prof_), count_(o.count_), size_(o.size_)
{
    std::copy(o.trends_, o.trends_ + MAX_TRENDS, trends_);
    renumber();
}

// The profile pointer is not assigned: the list goes on following the profile it was built with.
trend_list& trend_list::operator=(trend_list const& o)
{
    count_ = o.count_;
    size_ = o.size_;
    std::copy(o.trends_, o.trends_ + MAX_TRENDS, trends_);
    renumber();
    return *this;
}

void trend_list::renumber()
{
    // Numbers the whole array, not just the trends in use, so raising the count later needs no
    // renumbering.
    for (unsigned i = 0; i < MAX_TRENDS; ++i)
        trends_[i].set_num(i);
}

void trend_list::set_count(trend_count c)
{
    // Where the profile fixes the count, the request is ignored.
    if (!prof_->trend_count_set)
        return;
    count_ = c;
    // Trends past the new size keep their settings in the array and return when the count is
    // raised again.
    size_ = std::min(unsigned(c.value()), MAX_TRENDS);
}

double trend_list::total_memory_used() const
{
    double sum = 0;
    // Disabled trends count too, since memory_used() looks at period and length alone.
    for (unsigned i = 0; i < size_; ++i)
        sum += trends_[i].memory_used();
    return sum;
}

bool operator==(trend_list const& a, trend_list const& b)
{
    // Covers the whole array, so lists that differ just in a trend beyond the count are unequal.
    return a.count_ == b.count_ && std::equal(a.trends_, a.trends_ + trend_list::MAX_TRENDS, b.trends_);
}

namespace {

unsigned count_index(trend_count c)
{
    unsigned i = 0;
    for (auto p = trend_count::table().first; p != trend_count::table().second; ++p, ++i)
        if (p->value == c.value())
            return i;
    return 0;
}

} // namespace

void trend_list::do_write(protocol& p) const
{
    if (prof_->trend_count_set) {
        unsigned const at = general::trend_count_addr(*prof_);
        std::vector<unsigned char> b(1);
        // The byte is read first because only bits 2 and 3 belong to the count; the others go back
        // unchanged. A count of 12 is written as code 2.
        p.read_mem(at, b);
        put_bits(b[0], 2, 2, count_index(count_));
        p.write_mem(at, b);
    }
    for (unsigned i = 0; i < size_; ++i) {
        std::vector<unsigned char> r(trend::WRITTEN, 0);
        trends_[i].pack(r.data(), prof_->trend_reg_code, prof_->channels);
        // Shortened only after pack(), which fills the full length. The short record leaves out
        // the display limits, so the controller keeps those it has.
        r.resize(trends_[i].use_on_write() ? trend::WRITTEN : trend::WRITTEN_SHORT);
        p.write_mem(prof_->trends.at(i), r);
    }
}

void trend_list::do_read(protocol& p)
{
    fields::read_scope const noting(p);
    // The count has to be read before the records: set_count() sets size_, which gives the length
    // of the block below.
    if (prof_->trend_count_set) {
        std::vector<unsigned char> b(1);
        p.read_mem(general::trend_count_addr(*prof_), b);
        set_count(trend_count((trend_count::table().first + get_bits(b[0], 2, 2))->value));
    }
    // Read in one go, which relies on the records lying RECORD_SIZE bytes apart from the first
    // address.
    std::vector<unsigned char> block(size_ * trend::RECORD_SIZE);
    p.read_mem(prof_->trends.addr, block);
    // Of a trend in use the controller keeps the display limits, and only those a load wrote or
    // its own: neither whether a load writes them nor the limits a load does not write.
    std::vector<unsigned> unwritten, unheld;
    for (unsigned i = 0; i < size_; ++i) {
        byte_t const* r = block.data() + i * trend::RECORD_SIZE;
        trends_[i].unpack(r, prof_->trend_reg_code, prof_->channels);
        // A channel a document has no number for reads as a new trend's: the read's comparison
        // names the byte.
        if (!prof_->keeps_channel(int(trends_[i].chan())))
            trends_[i].set_chan(trend().chan());
        // For an enabled trend with the flag off, record limits of 0 and 100 lead to the first
        // note, and two zeros to the second.
        if (trends_[i].is_enabled() && !trends_[i].use_on_write())
            (holds_limits(r) ? unwritten : unheld).push_back(i);
    }
    std::vector<std::wstring> notes;
    if (!unwritten.empty())
        notes.push_back(trends_named(unwritten)
                        + L": флаг «Использовать при загрузке» контроллер не хранит, он считан снятым: пределы "
                          L"индикации, считанные из контроллера, при записи переданы не будут");
    if (!unheld.empty())
        notes.push_back(trends_named(unheld)
                        + L": пределы индикации, которые не передаются при загрузке, контроллер не хранит: они "
                          L"взяты из конфигурации");
    fields::add_read_notes(std::move(notes));
}

void trend_list::do_verify(protocol& p) const
{
    // The controller's trends with the limits it holds, whatever they are.
    trend_list fresh(*prof_);
    // unpack() leaves this flag alone, so it takes even zero limits from the record, and do_read()
    // makes neither of its notes about display limits.
    for (auto& t : fresh.trends_)
        t.set_use_on_write(true);
    fresh.read(p);
    if (prof_->trend_count_set && fresh.count_ != count_)
        throw verify_error(*this, L"Количество трендов не совпадает");
    // A trend disabled on both sides is not compared; enabled on either side, it must match. The
    // first difference ends the check.
    for (unsigned i = 0; i < fresh.size_; ++i)
        if ((fresh.trends_[i].is_enabled() || trends_[i].is_enabled()) && !trends_[i].is_held_equal(fresh.trends_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % trends_[i].name()).str());
}

void trend_list::do_save(s11n::storage& node) const
{
    if (!prof_->trend_count_set) {
        for (unsigned i = 0; i < size_; ++i) {
            // The channel is translated on a copy, so saving leaves the model's own numbering as
            // it was; do_load() translates it back.
            trend t = trends_[i];
            t.set_chan(unsigned(prof_->stored_channel(int(t.chan()))));
            t.save(node.put_child(L"trend"));
        }
        return;
    }
    node.put(L"count", count_);
    for (auto const& t : trends_)
        t.save(node.put_child(L"trend"));
}

void trend_list::do_load(s11n::storage const& node)
{
    if (!prof_->trend_count_set) {
        unsigned const n = load_list(node, L"trend", trends_, size_, *this);
        // Only the entries loaded are translated. The rest already hold model numbers, and a
        // second translation could change them.
        for (unsigned i = 0; i < n; ++i)
            trends_[i].set_chan(unsigned(prof_->model_channel(int(trends_[i].chan()))));
        return;
    }
    unsigned const n = load_list(node, L"trend", trends_, MAX_TRENDS, *this);
    // Without a stored count, the number of trends loaded decides: 4, 8 or 12 stand as they are,
    // and anything else, such as 10, gives 16.
    trend_count c(16u);
    if (!node.get(L"count", c))
        c = trend_count(n == 4 || n == 8 || n == 12 ? n : 16u);
    set_count(c);
}

void trend_list::do_validate(validator& v) const
{
    double const used = total_memory_used();
    // Exactly 100 percent still passes.
    check(v, !(used > 100), boost::wformat(L"Память трендов превышена: %0.1f%%") % used, 0);
    for (unsigned i = 0; i < size_; ++i)
        trends_[i].validate(v);
}

std::uint32_t trends_reinit_mask(trend_list const& old, trend_list const& now)
{
    std::uint32_t mask = 0;
    // A changed number of trends marks them all. It also keeps old[i] from being read, since the
    // old list may be the shorter one.
    bool carry = old.size() != now.size();
    for (unsigned i = 0; i < now.size(); ++i) {
        // A change of size marks this trend and those after it; other changes mark one trend. With
        // four trends, a new size for trend 1 gives binary 1110, while new parameters alone give
        // 0010.
        if (carry || !now[i].is_size_equal(old[i])) {
            mask |= 1u << i;
            carry = true;
        } else if (!now[i].is_params_equal(old[i])) {
            mask |= 1u << i;
        }
    }
    return mask;
}

} // namespace kit::family42
