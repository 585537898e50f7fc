#include "family53/iface_groups.hpp"
#include "common/read_check.hpp"
#include "model/fields/record_places.hpp"

#include <type_traits>

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/record_step.hpp"
#include "model/storage.hpp"
#include "model/verify_items.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/layout_fields.hpp"
#include "family53/record_text.hpp"
#include "family53/regulators.hpp"
#include "family53/trends.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace kit::family53 {

unsigned signal_cells_at(family_profile const& p)
{
    return p.signal_large ? 20 : 19;
}

unsigned signal_cells(family_profile const& p)
{
    return std::min(analog_group::MAX_ANALOG, (p.signal_group_record - signal_cells_at(p)) / 2);
}

namespace {

using bod = bar_orientation_definition;
bod::entry const orientation_rows[] = {
    {bod::vert6, {L"vert6", L"Вертикальная 6", 6}},
    {bod::vert8, {L"vert8", L"Вертикальная 8", 8}},
    {bod::horz12, {L"horz12", L"Горизонтальная 12", 12}},
};

using warning_t = unit::validator::record::type_t;
constexpr warning_t warning = unit::validator::record::warning;

// The controller keeps the channel values of bar graphs from the layout's bound on lower by its
// shift (on the large layout 502 travels as 341); the values below the bound travel as they are.
// A value that lies between the two ends reads back shifted: it cannot be kept.
unsigned bar_out(unsigned v)
{
    family_profile const& p = module_profile();
    return v >= p.bar_shift_from ? v - p.bar_shift : v;
}
unsigned bar_in(unsigned c)
{
    family_profile const& p = module_profile();
    return c >= p.bar_shift_from - p.bar_shift ? c + p.bar_shift : c;
}
bool bar_kept(unsigned v)
{
    return bar_in(bar_out(v)) == v;
}

// The cyclogram in signalling cells travels lower by the layout's shift (on the large layout 510 as
// 486); a cell holding that lower value reads back as the cyclogram.
unsigned cycle_value()
{
    return unsigned(module_profile().codes.cyclogram.first + 1);
}
unsigned cycle_stored()
{
    return cycle_value() - module_profile().cycle_group_shift;
}
// Whether a cell value cannot be kept: the cyclogram's lower value, where the layout shifts it.
bool cycle_taken(unsigned cell)
{
    return module_profile().cycle_group_shift != 0 && cell == cycle_stored();
}

unsigned signal_cells_at()
{
    return signal_cells_at(module_profile());
}

// Where bar-graph cells start in their record.
unsigned bar_cells_at()
{
    return module_profile().bar_cells_at;
}

unsigned signal_cells()
{
    return signal_cells(module_profile());
}

bool bar_oriented()
{
    return module_profile().bar_orientation;
}

bool is_reg_code(int code)
{
    return module_profile().codes.regulators.has(code);
}

constexpr wchar_t const* TREND = L"Тренд";

// The trends' numbers, a byte each from 22, as far as the group has slots.
struct trend_bytes {
    static constexpr bool placed = true;
    static constexpr bool converted = true;
    static constexpr unsigned AT = 22;
    template <class A>
    void pack(byte_t* r, A const& trends) const
    {
        for (unsigned i = 0; i < trend_group::slots(); ++i)
            r[AT + i] = byte_t(trends[i]);
    }
    template <class A>
    void unpack(byte_t const* r, A& trends) const
    {
        for (unsigned i = 0; i < trend_group::slots(); ++i)
            trends[i] = r[AT + i];
    }
    template <class Fn>
    void each_part(Fn&& fn) const
    {
        for (unsigned i = 0; i < trend_group::slots(); ++i)
            fn(fields::read_place{AT + i}, L"");
    }
};

template <class G>
G held(G const& g)
{
    G h(g);
    h.set_pos(held_ctext(g.pos(), iface_group::TITLE_WIDTH));
    return h;
}

} // namespace

std::pair<bod::entry const*, bod::entry const*> bar_orientation_definition::all()
{
    return {orientation_rows, orientation_rows + std::size(orientation_rows)};
}

void iface_group::check_title(validator& v, wchar_t const* what) const
{
    check(v, !pos_.empty(), boost::wformat(L"Не задано наименование для %s %02d") % what % (num() + 1), 0, warning);
}

// Trend groups ------------------------------------------------------------------------------------

// Bytes 0-18 the title; 19 bits 0-4 offset / 5; 20 bits 0-3 (100 - scale) / 10, bits 4-7 the
// period; 21 bit 0 full or horizontal; 22 on the trend numbers (by hand).
auto const& trend_group::field_list()
{
    using namespace fields;
    constexpr layout_feature full = &family_profile::trend_group_full;
    constexpr layout_feature horz = &family_profile::group_horz;
    auto const [full_save, full_load] = stored_where(full);
    constexpr layout_feature trend_horz = &family_profile::trend_horz;
    static auto const list =
        make(field(L"name", &trend_group::pos_).named(L"Наименование").at(ctext{0, TITLE_WIDTH}),
             field(L"is12", &trend_group::full_)
                 .at(where<bits>{{21, 0}, full})
                 .stored(full_save, full_load)
                 .named(L"Режим отображения"),
             field(L"horz", &trend_group::horz_)
                 .named(L"Ориентация")
                 .at(where<bits>{{21, 0}, horz})
                 .kept_if(on_layout{horz})
                 .when(on_layout{horz}),
             field(L"is_horz", &trend_group::horz_)
                 .named(L"Ориентация")
                 .at(where<bits>{{21, 0}, trend_horz})
                 .kept_if(on_layout{trend_horz})
                 .when(on_layout{trend_horz}),
             field(L"offset", &trend_group::offset_)
                 .at(as(
                     bits{19, 0, 5}, [](unsigned v) { return v / 5; }, [](unsigned c) { return c * 5; }))
                 .named(L"Смещение"),
             // Codes above 10 would give a negative scale; they read as 0 %.
             field(L"scale", &trend_group::scale_)
                 .at(as(
                     bits{20, 0, 4}, [](unsigned v) { return (100 - v) / 10; },
                     [](unsigned c) { return c > 10 ? 0u : 100 - 10 * c; }))
                 .named(L"Масштаб"),
             field(L"period", &trend_group::period_).at(bits{20, 4, 4}).named(L"Дискретность"),
             // A trend's number in a byte.
             repeated(L"trend", &trend_group::trends_, &trend_group::slots)
                 .at(hand{0, 0xFF})
                 .named(TREND, 1)
                 .listed(L"тренды"),
             placed_only(&trend_group::trends_, trend_bytes{}, TREND));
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
    std::fill(r, r + record_size(), byte_t(0));
    field_list().pack(*this, r);
}

void trend_group::unpack(void const* record, unsigned size)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    if (!fields::reading())
        return;
    auto found = fields::unkept(field_list(), *this, r, std::min(size, unsigned(record_size())),
                                [&](byte_t* b) { pack(b, unsigned(record_size())); });
    // Each trend by its slot.
    for (auto& d : found)
        if (d.caption == TREND)
            d.index = int(d.place.at - trend_bytes::AT);
    fields::add_read_notes(*this, found);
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
    check_title(v, L"Группы трендов");
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    trend_list const& trends = family_of(v.dev()).trends();
    bool any = false;
    for (unsigned k = 1; k <= size(); ++k) {
        unsigned const t = trends_[k - 1];
        if (t == 0)
            continue;
        any = true;
        if (t > trends.size())
            check(v, false, boost::wformat(L"Тренд №%02d не существует") % t, int(k), warning);
        else
            check(v, trends[t - 1].is_enabled(), boost::wformat(L"%s отключен") % trends[t - 1].name(), int(k),
                  warning);
    }
    check(v, any, L"Не задано ни одного тренда", 1, warning);
    // The record keeps the shift in fives up to 155 and the scale in tens up to 100.
    unsigned const offset_held = std::min(31u, (offset_ + 2) / 5) * 5;
    unsigned const scale_held = std::min(100u, (scale_ + 5) / 10 * 10);
    check_step(real(float(offset_)), float(offset_held), *this, v, L"Сдвиг по вертикали", 0);
    check_step(real(float(scale_)), float(scale_held), *this, v, L"Масштаб по вертикали", 0);
}

// Bar-graph groups --------------------------------------------------------------------------------

// Bytes 0-18 the title; 19 bits 0-1 the orientation or bit 0 horizontal; 20 on the channels (by hand).
auto const& bar_group::field_list()
{
    using namespace fields;
    constexpr layout_feature oriented = &family_profile::bar_orientation;
    constexpr layout_feature horz = &family_profile::group_horz;
    auto const [orient_save, orient_load] = stored_where(oriented);
    static auto const list = make(field(L"name", &bar_group::pos_).named(L"Наименование").at(ctext{0, TITLE_WIDTH}),
                                  field(L"orient", &bar_group::orientation_)
                                      .at(where<bits>{{19, 0, 2}, oriented})
                                      .stored(orient_save, orient_load)
                                      .named(L"Ориентация"),
                                  field(L"horz", &bar_group::horz_)
                                      .named(L"Ориентация")
                                      .at(where<bits>{{19, 0}, horz})
                                      .kept_if(on_layout{horz})
                                      .when(on_layout{horz}),
                                  // Channel values in two bytes.
                                  repeated(L"bar", &bar_group::bars_, &bar_group::slots)
                                      .at(hand{0, 0xFFFF})
                                      .named(L"Канал", 1)
                                      .listed(L"каналы"));
    return list;
}

std::vector<fields::entry_view<bar_group>> bar_group::field_views()
{
    return fields::views<bar_group>(field_list());
}

unsigned bar_group::size() const
{
    if (module_profile().group_horz)
        return horz_ ? MAX_BARS : 8;
    return module_profile().bar_orientation ? orientation_.record().bars : 4;
}

unsigned bar_group::slots()
{
    return module_profile().group_horz ? MAX_BARS : module_profile().bar_orientation ? 12 : 4;
}

bool operator==(bar_group const& a, bar_group const& b)
{
    return bar_group::field_list().equal(a, b);
}

void bar_group::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    std::fill(r, r + record_size(), byte_t(0));
    field_list().pack(*this, r);
    for (unsigned i = 0; i < bar_group::slots(); ++i) {
        unsigned const v = bars_[i];
        pack_u16(r + bar_cells_at() + 2 * i, bar_out(v));
    }
}

void bar_group::unpack(void const* record, unsigned size)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    for (unsigned i = 0; i < bar_group::slots(); ++i) {
        unsigned const c = unpack_u16(r + bar_cells_at() + 2 * i);
        bars_[i] = bar_in(c);
    }
    fields::name_unkept(*this, field_list(), *this, r, std::min(size, unsigned(record_size())),
                        [&](byte_t* again) { pack(again, size); });
}

void bar_group::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void bar_group::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void bar_group::do_validate(validator& v) const
{
    check_title(v, L"Группы барграфов");
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    auto const& dev = family_of(v.dev());
    unsigned const n = size();
    bool any = false;
    for (unsigned i = 1; i <= n; ++i) {
        unsigned const value = bars_[i - 1];
        if (value == 0)
            continue;
        any = true;
        channel const c(int(value - 1));
        if (!check(
                v, bar_kept(value),
                boost::wformat(L"Позиция %1%: канал %2% не может быть задан в группе барграфов") % i % c.global_name(),
                int(i)))
            continue;
        if (!c.check(*this, v, int(i), L"", warning, 0) || !is_reg_code(c.number()))
            continue;
        unsigned const r = unsigned(c.number() - module_profile().codes.regulators.first);
        // Paired loops are named by their regulator, not by their slot.
        unsigned const shown = module_profile().paired_loops ? r / 2 + 1 : r + 1;
        if (!bar_oriented() && !module_profile().bar_cascade_checks)
            continue;
        if (bar_oriented()
            && !check(
                v, orientation_ != bar_orientation_definition::horz12,
                boost::wformat(L"Регулятор %1% не может быть задан в ориентации %2%") % shown % orientation_.title(),
                int(i), warning))
            continue;
        if (!dev.regs()[r].is_casc())
            continue;
        if (!check(v, i != n,
                   boost::wformat(L"Регулятор %1% в режиме Каскадный не может быть задан в позиции %2%") % shown % i,
                   int(i)))
            continue;
        check(v, bars_[i] == 0,
              boost::wformat(L"В позиции %2% будет отображаться внутренний контур Регулятора %1%") % shown % (i + 1),
              int(i), warning);
    }
    // The positions the orientation hides are written all the same.
    for (unsigned i = n + 1; i <= slots(); ++i)
        if (unsigned const value = bars_[i - 1]; value != 0)
            check(v, bar_kept(value),
                  boost::wformat(L"Позиция %1%: канал %2% не может быть задан в группе барграфов") % i
                      % channel(int(value - 1)).global_name(),
                  int(i));
    check(v, any, L"Не задано ни одного канала", 1, warning);
}

// Signalling groups -------------------------------------------------------------------------------

// Bytes 0-18 the title; 19 bit 0 large and 20-119 the cells, or 19-118 the cells (by hand). Beside
// groups of analog values the cells are kept as "info".
auto const& analog_group::field_list()
{
    using namespace fields;
    constexpr layout_feature large = &family_profile::signal_large;
    auto const stored = stored_where(large);
    auto const list_of = [&](wchar_t const* cells) {
        return make(field(L"name", &analog_group::pos_).named(L"Наименование").at(ctext{0, TITLE_WIDTH}),
                    field(L"large", &analog_group::large_)
                        .at(where<bits>{{19, 0}, large})
                        .stored(stored.first, stored.second)
                        .named(L"Вид интерфейса"),
                    // Channel values in two bytes.
                    repeated(cells, &analog_group::cells_).at(hand{0, 0xFFFF}).named(L"Канал", 1));
    };
    static auto const info = list_of(L"info");
    static auto const analog = list_of(L"analog");
    return module_profile().value_groups ? info : analog;
}

std::vector<fields::entry_view<analog_group>> analog_group::field_views()
{
    return fields::views<analog_group>(field_list());
}

bool operator==(analog_group const& a, analog_group const& b)
{
    return analog_group::field_list().equal(a, b);
}

bool analog_group::is_shown(unsigned s) const
{
    unsigned const cols = large_ ? LARGE_COL_COUNT : COL_COUNT;
    unsigned const rows = large_ ? LARGE_ROW_COUNT : ROW_COUNT;
    return s / 10 < cols && s % 10 < rows;
}

void analog_group::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    std::fill(r, r + record_size(), byte_t(0));
    field_list().pack(*this, r);
    unsigned const at = signal_cells_at();
    for (unsigned i = 0; i < signal_cells(); ++i)
        pack_u16(r + at + 2 * i, cells_[i] == cycle_value() ? cycle_stored() : cells_[i]);
}

void analog_group::unpack(void const* record, unsigned)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    unsigned const at = signal_cells_at();
    for (unsigned i = 0; i < signal_cells(); ++i) {
        unsigned const c = unpack_u16(r + at + 2 * i);
        cells_[i] = c == cycle_stored() ? cycle_value() : c;
    }
}

void analog_group::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void analog_group::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void analog_group::do_validate(validator& v) const
{
    check_title(v, L"Группы сигнализации");
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    bool any = false;
    for (unsigned s = 0; s < MAX_ANALOG; ++s) {
        if (cells_[s] == 0)
            continue;
        // The record holds the first cells only; one the group's size hides is written all the same,
        // and the cycle's code reads back as the cycle.
        if (!check(v, s < signal_cells(),
                   boost::wformat(L"Позиция %1% не хранится в контроллере: в группе сигнализации позиций не больше %2%")
                       % (s + 1) % signal_cells(),
                   int(s + 1)))
            continue;
        channel const c(int(cells_[s] - 1));
        any = any || is_shown(s);
        if (check(v, !cycle_taken(cells_[s]),
                  boost::wformat(L"Позиция %1%: канал %2% не может быть задан в группе сигнализации") % (s + 1)
                      % c.global_name(),
                  int(s + 1))
            && is_shown(s))
            c.check(*this, v, int(s + 1), L"", warning, 0);
    }
    check(v, any, L"Не задано ни одного элемента", 1, warning);
}

// Analog-value groups ------------------------------------------------------------------------------

// Bytes 0-18 the title; 19-66 the cells (by hand).
auto const& value_group::field_list()
{
    using namespace fields;
    static auto const list =
        make(field(L"name", &value_group::pos_).named(L"Наименование").at(ctext{0, TITLE_WIDTH}),
             // Channel values in two bytes.
             repeated(L"analog", &value_group::cells_).at(hand{0, 0xFFFF}).named(L"Канал", 1).listed(L"каналы"));
    return list;
}

std::vector<fields::entry_view<value_group>> value_group::field_views()
{
    return fields::views<value_group>(field_list());
}

bool operator==(value_group const& a, value_group const& b)
{
    return value_group::field_list().equal(a, b);
}

void value_group::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    std::fill(r, r + RECORD_SIZE, byte_t(0));
    field_list().pack(*this, r);
    for (unsigned i = 0; i < MAX_ANALOG; ++i)
        pack_u16(r + 19 + 2 * i, cells_[i]);
}

void value_group::unpack(void const* record, unsigned)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    for (unsigned i = 0; i < MAX_ANALOG; ++i)
        cells_[i] = unpack_u16(r + 19 + 2 * i);
}

void value_group::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void value_group::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void value_group::do_validate(validator& v) const
{
    check_title(v, L"Группы аналоговых значений");
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    bool any = false;
    for (unsigned s = 0; s < MAX_ANALOG; ++s) {
        if (cells_[s] == 0)
            continue;
        any = true;
        channel(int(cells_[s] - 1)).check(*this, v, int(s + 1), L"", warning, 0);
    }
    check(v, any, L"Не задано ни одного канала", 1, warning);
}

// The lists ---------------------------------------------------------------------------------------

group_block const trend_ifaces::block{L"Группы трендов", &count_offsets::trend_groups, &memory_map::trend_groups};
group_block const bar_ifaces::block{L"Группы барграфов", &count_offsets::bar_groups, &memory_map::bar_groups};
group_block const analog_ifaces::block{L"Группы сигнализации", &count_offsets::analog_groups,
                                       &memory_map::analog_groups};
group_block const value_ifaces::block{L"Группы аналоговых значений", &count_offsets::value_groups,
                                      &memory_map::value_groups};

unsigned group_block::count_addr(family_device const& d) const
{
    count_offsets const& at = d.profile().counts_at;
    unsigned const offset =
        count == &count_offsets::bar_groups && !d.is_msch_supported() ? at.old_bar_groups : at.*count;
    return d.addr(d.profile().memory.general) + offset;
}

template <class G, unsigned N>
void group_list<G, N>::init(bool named)
{
    for (unsigned i = 0; i < N; ++i) {
        groups_[i].set_num(i);
        if (named)
            groups_[i].set_pos(groups_[i].name());
    }
}

template <class G, unsigned N>
void group_list<G, N>::do_write(protocol& p) const
{
    family_device const& d = family_of(p);
    byte_t const count = byte_t(count_);
    p.write_mem(where_->count_addr(d), &count, 1);
    std::vector<byte_t> block(N * G::record_size(), 0);
    // Past the count a slot is written as a new group: the document keeps none there.
    group_list const fresh(*where_);
    for (unsigned i = 0; i < N; ++i) {
        G const& own = i < count_ ? groups_[i] : fresh.groups_[i];
        write_part(own, &block[i * G::record_size()], G::record_size());
        // Signalling cells in the controller's numbering.
        if constexpr (std::is_same_v<G, analog_group>) {
            G g = own;
            for (unsigned k = 0; k < g.size(); ++k)
                if (g[k] != 0)
                    g[k] = to_old_chan(g[k] - 1, d) + 1;
            g.pack(&block[i * G::record_size()], G::record_size());
        } else {
            own.pack(&block[i * G::record_size()], G::record_size());
        }
    }
    p.write_mem(d.addr(d.profile().memory.*where_->records), block);
}

template <class G, unsigned N>
void group_list<G, N>::do_read(protocol& p)
{
    fields::read_scope const noting(p);
    family_device const& d = family_of(p);
    byte_t count = 0;
    p.read_mem(where_->count_addr(d), &count, 1);
    resize(count);
    std::vector<byte_t> block(N * G::record_size(), 0);
    p.read_mem(d.addr(d.profile().memory.*where_->records), block);
    for (unsigned i = 0; i < N; ++i) {
        groups_[i].unpack(&block[i * G::record_size()], G::record_size());
        if constexpr (std::is_same_v<G, analog_group>)
            for (unsigned k = 0; k < groups_[i].size(); ++k)
                if (groups_[i][k] != 0)
                    groups_[i][k] = from_old_chan(groups_[i][k] - 1, d) + 1;
    }
}

template <class G, unsigned N>
void group_list<G, N>::do_verify(protocol& p) const
{
    group_list ctrl(*where_);
    ctrl.read(p);
    verify_items(
        *this, count_, [&](unsigned i) { return ctrl.groups_[i] == held(groups_[i]); },
        [&](unsigned i) { return groups_[i].name(); });
}

template <class G, unsigned N>
void group_list<G, N>::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < count_; ++i)
        groups_[i].save(node.put_child(L"group"));
}

template <class G, unsigned N>
void group_list<G, N>::do_load(s11n::storage const& node)
{
    count_ = load_children(node, L"group", groups_, N, *this);
}

template <class G, unsigned N>
void group_list<G, N>::do_validate(validator& v) const
{
    for (unsigned i = 0; i < count_; ++i)
        groups_[i].validate(v);
}

template class group_list<trend_group, 16>;
template class group_list<bar_group, 16>;
template class group_list<analog_group, 8>;
template class group_list<value_group, 8>;

// The lists -----------------------------------------------------------------------------------------

namespace {

bool has_values()
{
    return module_profile().value_groups;
}

} // namespace

void iface_groups::do_read(protocol& p)
{
    trend_screens.read(p);
    bar_screens.read(p);
    if (has_values())
        value_screens.read(p);
    analog_screens.read(p);
}

void iface_groups::do_write(protocol& p) const
{
    trend_screens.write(p);
    bar_screens.write(p);
    if (has_values())
        value_screens.write(p);
    analog_screens.write(p);
}

void iface_groups::do_verify(protocol& p) const
{
    trend_screens.verify(p);
    bar_screens.verify(p);
    if (has_values())
        value_screens.verify(p);
    analog_screens.verify(p);
}

void iface_groups::do_save(s11n::storage& node) const
{
    trend_screens.save(node.put_child(L"trends"));
    bar_screens.save(node.put_child(L"bars"));
    if (has_values()) {
        value_screens.save(node.put_child(L"analog"));
        analog_screens.save(node.put_child(L"info"));
    } else {
        analog_screens.save(node.put_child(L"analog"));
    }
}

void iface_groups::do_load(s11n::storage const& node)
{
    auto load = [&](wchar_t const* key, unit& list) {
        auto it = node.find(key);
        if (it != node.end())
            list.load(*it);
    };
    load(L"trends", trend_screens);
    load(L"bars", bar_screens);
    if (has_values()) {
        load(L"analog", value_screens);
        load(L"info", analog_screens);
    } else {
        load(L"analog", analog_screens);
    }
}

void iface_groups::do_validate(validator& v) const
{
    trend_screens.validate(v);
    bar_screens.validate(v);
    if (has_values())
        value_screens.validate(v);
    analog_screens.validate(v);
}

} // namespace kit::family53
