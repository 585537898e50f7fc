/*
 * Turns a lamp's three prioritised conditions into its controller record and back, and saves,
 * loads, compares and validates them. One field list for a priority serves the record's flags and
 * delays, the document, the views and the read notes; the trigger, an algorithm or a formula, is
 * handled beside it. A formula's channels are placed by the layout the device gives through
 * lamp_host, so both directions must use the same one. Validation takes the same path: it packs a
 * copy and unpacks it to find formulas the record cannot keep.
 */
#include "family77/lamps.hpp"
#include "family77/lamp_set.hpp"
#include "model/fields/record_places.hpp"
#include "family77/trigger_views.hpp"

#include "common/device.hpp"

#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit::family77 {

namespace {

// The one binding that both kvit_type_definition tables are read from. constinit has it
// constructed before any dynamic initialisation, so code run at start-up in another source can
// already bind it.
constinit module_binding<kvit_tables> bound_kvit{"module's acknowledgement rows"};

// Tenths of a second, 16 bits, truncated; a float just below a whole tenth (2.4 kept as
// 2.3999999) is that tenth, within the step validation takes as whole.
unsigned tenths16(real v)
{
    // The clamps come before the cast because converting a double outside the range of unsigned is
    // undefined: 7000 s gives t = 70000 and is stored as 65535, a negative delay as 0. 2.45 s
    // gives 24.5 and is cut to 24.
    double const t = double(rounded(float(v))) * 10.0;
    return t <= 0 ? 0u : t >= 65535 ? 65535u : unsigned(t + 1e-3);
}

template <class X>
tagged_enum<X> of_raw(unsigned raw)
{
    return enum_of<X>(raw);
}

// Drops the set points an algorithm's arguments hold on channels the layout gives one bit, as
// their dialog shows them; whether any were dropped.
bool drop_discrete_limits(out_algo& a, std::vector<formula_slot> const& layout)
{
    bool dropped = false;
    for (unsigned k = 0; k < a.size(); ++k)
        for (auto& arg : a[k].args) {
            if (!arg.limits)
                continue;
            // Arguments number channels from 1 and slots from 0, so channel 5 looks for slot 4.
            // Channel 0 becomes -1, which is why the comparison is made in int.
            int const id = int(arg.channel - 1);
            if (std::any_of(layout.begin(), layout.end(),
                            [id](formula_slot const& s) { return s.channel == id && s.discrete; })) {
                arg.limits = 0;
                dropped = true;
            }
        }
    return dropped;
}

std::wstring prior_key(unsigned p)
{
    // The same key names the document's child on save and load and the priority's views: priority
    // 0 is "Prior1". Changing it would make saved documents fail to load.
    return L"Prior" + std::to_wstring(p + 1);
}

} // namespace

std::pair<lamp_color_definition::entry const*, lamp_color_definition::entry const*> lamp_color_definition::all()
{
    // Static, because the pair returned points into the array and is used after the call.
    static entry const rows[] = {
        {green, {L"green", L"Зеленый"}},
        {yellow, {L"yellow", L"Желтый"}},
        {red, {L"red", L"Красный"}},
    };
    return table_range(rows);
}

std::pair<kvit_type_definition::entry const*, kvit_type_definition::entry const*> kvit_type_definition::all()
{
    return table_range(bound_kvit.get().lamps);
}

std::pair<kvit_type_definition::entry const*, kvit_type_definition::entry const*> kvit_type_definition::all_sound()
{
    return table_range(bound_kvit.get().sound);
}

module_binding<kvit_tables>& kvit_binding()
{
    return bound_kvit;
}

// Lamp --------------------------------------------------------------------------------------------

lamp::lamp()
{
    // Gives each algorithm its 20 blocks from the start; load_trigger sizes a fresh algorithm by
    // the one already held, so this size carries over to loaded documents.
    for (auto& p : pr_)
        p.alg.resize(ALGO_BLOCKS);
}

lamp::lamp(lamp const& o) : list_entry(o), enabled_(o.enabled_)
{
    std::copy(std::begin(o.pr_), std::end(o.pr_), std::begin(pr_));
}

lamp& lamp::operator=(lamp const& o)
{
    // The list_entry part is not assigned, so the lamp keeps its own number. lamp_set::assign,
    // which wants the source's number, sets it separately afterwards.
    enabled_ = o.enabled_;
    std::copy(std::begin(o.pr_), std::end(o.pr_), std::begin(pr_));
    return *this;
}

std::wstring lamp::name(unsigned n)
{
    if (n >= SOUND)
        return L"Звук";
    return (boost::wformat(L"Лампа %02d") % (n + 1)).str();
}

bool operator==(lamp const& a, lamp const& b)
{
    // enabled_ is left out of the comparison because the record has no place for it: a
    // switched-off lamp with a priority in use comes back from the controller switched on, and
    // would otherwise fail every verify.
    for (unsigned i = 0; i < lamp::MAX_PRIORS; ++i) {
        lamp::prior const& x = a.pr_[i];
        lamp::prior const& y = b.pr_[i];
        if (x.fenabled != y.fenabled)
            return false;
        if (!x.fenabled)
            continue;
        if (!(x.color == y.color) || x.arch != y.arch || !(x.alarm == y.alarm) || !(x.kvit == y.kvit)
            || !(x.del_on == y.del_on) || !(x.del_off == y.del_off) || x.algo != y.algo)
            return false;
        // Only the active trigger counts. The record carries just one of the two, and unpack
        // leaves the other as it was.
        if (x.algo ? !(x.alg == y.alg) : !(x.fml == y.fml))
            return false;
        // unpack clears this text, so an enabled priority that still holds an unparsed formula
        // never equals the one read back.
        if (x.invalid != y.invalid)
            return false;
    }
    return true;
}

// The fields of a lamp and of each of its priorities in document order; the records are packed
// by hand. A disabled priority compares by its switch alone.
struct lamp_field_list {
    using prior = lamp::prior;

    template <class E>
    static auto tag_form()
    {
        auto save = [](s11n::storage& node, wchar_t const* key, E const& e) { put_enum(node, key, e); };
        auto load = [](s11n::storage const& node, wchar_t const* key, E& e) { get_enum(node, key, e); };
        return std::pair{save, load};
    }

    static auto const& priors()
    {
        using namespace fields;
        auto on = [](prior const& p) { return p.fenabled; };
        auto const [save_color, load_color] = tag_form<lamp::color_t>();
        auto const [save_alarm, load_alarm] = tag_form<lamp::stop_t>();
        auto const [save_kvit, load_kvit] = tag_form<lamp::kvit_t>();
        // A missing key is a formula.
        auto save_flag = [](s11n::storage& node, wchar_t const* key, bool const& v) { node.put(key, v); };
        auto load_flag = [](s11n::storage const& node, wchar_t const* key, bool& v) {
            // Starts from false rather than from v, so that loading over a lamp that held an
            // algorithm also falls back to a formula when the key is missing.
            bool on = false;
            node.get(key, on);
            v = on;
        };
        // The active trigger's text; a formula with its type.
        auto save_trigger = [](prior const& p, s11n::storage& c) {
            if (p.algo) {
                c.put(L"alg", p.alg.str(), true);
            } else {
                put_enum(c, L"fml_type", p.fml.type());
                c.put(L"fml", p.fml.str(), true);
            }
        };
        // Relies on p.algo being loaded already, so the is_algo field must stay ahead of this
        // entry in the list below. The trigger is built afresh and then assigned: a document
        // without the text leaves an empty trigger, not the previous one. The inactive trigger is
        // not touched.
        auto load_trigger = [](prior& p, s11n::storage const& c) {
            std::wstring text;
            if (p.algo) {
                out_algo a;
                a.resize(p.alg.size());
                if (c.get(L"alg", text))
                    a.set_str(text);
                p.alg = a;
            } else {
                out_formula f;
                tagged_enum<formula_type_definition> type;
                if (get_enum(c, L"fml_type", type))
                    f.set_type(type);
                if (c.get(L"fml", text))
                    f.set_str(text);
                p.fml = f;
            }
        };
        // Delays in whole tenths of a second.
        auto const tenths = [](real const& v) { return tenths16(v); };
        auto const of_tenths = [](unsigned t) { return rounded(float(t / 10.0)); };
        // An algorithm has no formula kind: its bits are those of the first kind, as a document keeps it.
        auto const kind_place = [](prior const& p) {
            return p.algo ? std::nullopt : std::optional(kind_at(bits{157, 0, 2}));
        };
        // Offsets count from the start of the priority's 162 bytes. The trigger's image takes
        // bytes 0 to 155; byte 156 is fully used by the switch, the trigger kind, the archive
        // flag, two bits of alarm and three of acknowledgement; byte 157 holds the formula kind
        // and the colour; the delays take 158 to 159 and 160 to 161. A new field has only the
        // spare bits of byte 157 to go to.
        static auto const l = make(
            field(L"enabled", &prior::fenabled).named(L"Приоритет").at(bits{156, 0}),
            field(L"color", &prior::color).at(bits{157, 2, 2}).stored(save_color, load_color).when(on).named(L"Цвет"),
            field(L"arch", &prior::arch).named(L"Архив").at(bits{156, 2}).when(on),
            field(L"alarm", &prior::alarm)
                .at(bits{156, 3, 2})
                .stored(save_alarm, load_alarm)
                .when(on)
                .named(L"Вид сигнализации"),
            field(L"kvit", &prior::kvit)
                .at(bits{156, 5, 3})
                .stored(save_kvit, load_kvit)
                .when(on)
                .named(L"Квитирование"),
            field(L"del_on", &prior::del_on)
                .named(L"Задержка срабатывания")
                .at(as(u16{158}, tenths, of_tenths))
                .real()
                .when(on),
            field(L"del_off", &prior::del_off)
                .named(L"Время принудительного отключения")
                .at(as(u16{160}, tenths, of_tenths))
                .real()
                .when(on),
            field(L"is_algo", &prior::algo).named(L"Алгоблоки").at(bits{156, 1}).stored(save_flag, load_flag).when(on),
            by_hand(save_trigger, load_trigger), placed_only(&prior::fml, moves(kind_place), L"Вид условия"),
            // An algorithm keeps no formula kind, but the controller may hold one there.
            blank(L"Вид условия",
                  [](prior const& p) {
                      return p.algo ? std::optional(bits{157, 0, 2}) : std::nullopt;
                  }),
            field(L"invalid_formula", &prior::invalid).named(L"Формула срабатывания").when(on));
        return l;
    }

    static auto const& list()
    {
        using namespace fields;
        // Each priority under its own child; a missing one fails the load.
        auto save_priors = [](lamp const& l, s11n::storage& node) {
            for (unsigned i = 0; i < lamp::MAX_PRIORS; ++i)
                priors().save(l.pr_[i], node.put_child(prior_key(i)));
        };
        auto load_priors = [](lamp& l, s11n::storage const& node) {
            for (unsigned i = 0; i < lamp::MAX_PRIORS; ++i)
                priors().load(l.pr_[i], node.get_child(prior_key(i)));
        };
        static auto const l =
            make(field(L"enabled", &lamp::enabled_).named(L"Активен"), by_hand(save_priors, load_priors));
        return l;
    }
};

void lamp::pack(std::uint8_t* r, std::vector<formula_slot> const& layout) const
{
    // r must have room for all 486 bytes. Clearing them first makes the record depend on the lamp
    // alone, whatever the buffer held, which the comparison of records in unpack needs.
    std::fill(r, r + RECORD_SIZE, 0);
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        prior const& p = pr_[i];
        // Priority 1 starts at byte 162, so its switch lies at 162 + 156 = 318 of the record.
        std::uint8_t* b = r + PRIOR_SIZE * i;
        lamp_field_list::priors().pack(p, b);
        if (p.algo) {
            // A copy is cut or extended to 20 blocks, because the method is const and a document's
            // text may have given the algorithm more than the image holds. check_blocks is what
            // tells the user of the lost ones.
            out_algo a = p.alg;
            a.resize(ALGO_BLOCKS);
            a.pack(b, IMAGE_SIZE);
        } else {
            p.fml.pack(b, IMAGE_SIZE, layout);
        }
    }
}

void lamp::unpack(std::uint8_t const* r, std::vector<formula_slot> const& layout)
{
    std::vector<std::wstring> dropped;
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        prior& p = pr_[i];
        std::uint8_t const* b = r + PRIOR_SIZE * i;
        // The fields come first: they set p.algo, which decides whether the image is read as an
        // algorithm or as a formula.
        lamp_field_list::priors().unpack(p, b);
        if (p.algo) {
            p.alg.resize(ALGO_BLOCKS);
            p.alg.unpack(b, IMAGE_SIZE);
            if (drop_discrete_limits(p.alg, layout))
                dropped.push_back((boost::wformat(L"%s, приоритет %d: в алгоритме у дискретного канала заданы уставки, "
                                                  L"которых он не имеет; алгоритм считан без них")
                                   % name() % (i + 1))
                                      .str());
        } else {
            p.fml.unpack(b, IMAGE_SIZE, layout);
        }
        // The trigger now comes from the record, so the text of a formula that failed to parse no
        // longer belongs to it.
        p.invalid.clear();
    }
    // The record holds no switch of the whole lamp: a lamp with a priority in use is in use, as the
    // page puts it into use with a priority ticked.
    if (std::any_of(std::begin(pr_), std::end(pr_), [](prior const& p) { return p.fenabled; }))
        enabled_ = true;
    // do_validate also runs this method on a copy of the lamp; the notes below are gathered only
    // while a controller is being read.
    if (!fields::reading())
        return;
    fields::add_read_notes(std::move(dropped));
    // Each priority's flags and delays, named with the priority; a code past its table reads as the
    // table's first row.
    std::vector<std::uint8_t> again(r, r + RECORD_SIZE);
    // The lamp just read is packed again, and any bits that differ from r are those it could not
    // keep. A colour code of 3, for instance, has no row, is read as green and is packed back as
    // 0, so the colour is reported.
    pack(again.data(), layout);
    std::vector<fields::read_difference> found;
    for (unsigned i = 0; i < MAX_PRIORS; ++i)
        for (auto& d : fields::read_differences(lamp_field_list::priors(), pr_[i], r, again.data(), RECORD_SIZE,
                                                PRIOR_SIZE * i)) {
            // Ties the difference to its priority, counted from 0, since the three share one field
            // list and so the same field names.
            d.index = int(i);
            found.push_back(std::move(d));
        }
    fields::add_read_notes(*this, found);
}

std::vector<fields::entry_view<lamp>> lamp::field_views()
{
    auto out = fields::views<lamp>(lamp_field_list::list());
    auto views = fields::views<prior>(lamp_field_list::priors());
    // Added before the loop, so the trigger's views are repeated for every priority along with the
    // fields.
    for (auto& t : trigger_views<prior>())
        views.push_back(std::move(t));
    // Each view of a priority is lifted to a view of the lamp under that priority's key. i is
    // captured by value because the views live on after the loop.
    for (unsigned i = 0; i < MAX_PRIORS; ++i)
        for (auto const& e : views)
            out.push_back(fields::view_detail::lift<lamp, prior>(e, [i](lamp& l) -> prior& { return l.pr_[i]; },
                                                                 prior_key(i), {}));
    return out;
}

void lamp::do_save(s11n::storage& node) const
{
    lamp_field_list::list().save(*this, node);
}

void lamp::do_load(s11n::storage const& node)
{
    lamp_field_list::list().load(*this, node);
}

void lamp::do_validate(validator& v) const
{
    if (!enabled_)
        return;
    // The lamp as its record gives it back, where the device lays out the formulas' channels.
    auto const* host = dynamic_cast<lamp_host const*>(&v.dev());
    // Without a host this stays a plain copy and is not consulted; with one, whatever the record
    // cannot hold is lost from it and shows up against the original.
    lamp held(*this);
    if (host) {
        std::vector<formula_slot> const layout = host->formula_slots();
        std::vector<std::uint8_t> r(RECORD_SIZE, 0);
        pack(r.data(), layout);
        held.unpack(r.data(), layout);
    }
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        prior const& p = pr_[i];
        if (!p.fenabled)
            continue;
        // Runs before the syntax check, whose failure skips the rest of the priority, so wrong
        // delays are reported even beside an unparsed formula.
        check_delays(v, i);
        if (!check(v, p.invalid.empty(),
                   boost::wformat(L"Синтаксическая ошибка в формуле %s") % (i == 0 ? L"срабатывания" : L"отключения"),
                   int(i)))
            continue;
        if (p.algo) {
            check(v, !p.alg.str().empty(), boost::wformat(L"В Приоритете %d не задан алгоблок РЕЗ") % (i + 1), 0,
                  validator::record::warning);
            check_blocks(v, i);
        } else {
            // An empty trigger is only a warning, as with the algorithm above, whereas a formula
            // the record would change is checked below by check_held_formula.
            check(v, !p.fml.empty(),
                  boost::wformat(L"%s Приоритет: %s") % std::wstring(i + 1, L'I') % L"Формула срабатывания не задана",
                  int(i), validator::record::warning);
            if (host)
                check_held_formula(*this, held, i, v);
        }
    }
}

// The record keeps each delay in 16 bits of whole tenths of a second.
void lamp::check_delays(validator& v, unsigned p) const
{
    std::wstring const prefix = std::wstring(p + 1, L'I') + L" Приоритет: ";
    for (auto [d, what] : {std::pair{pr_[p].del_on, L"Задержка включения"}, {pr_[p].del_off, L"Задержка отключения"}}) {
        double const t = double(rounded(float(d))) * 10.0;
        // The step is checked only once the range holds, so an infinite or NaN delay gives one
        // message and never reaches std::round. 6553.5 s gives t = 65535, the largest value 16
        // bits hold, and passes; 2.45 s is in range but gives 24.5, half a tenth off, and fails
        // the second check.
        if (check(v, std::isfinite(t) && t >= 0 && t < 65535.5,
                  prefix + what + L" должна быть в диапазоне [0 .. 6553,5] с", int(p)))
            check(v, std::fabs(t - std::round(t)) < 1e-3, prefix + what + L" должна быть кратна 0,1 с", int(p));
    }
}

// The record holds its own 20 blocks only: a block beyond them (a document's text may hold one)
// and a result of such a block do not exist.
void lamp::check_blocks(validator& v, unsigned p) const
{
    out_algo const& a = pr_[p].alg;
    auto missing = [&](unsigned block) {
        check(v, false,
              boost::wformat(L"В Приоритете %d %s не существует") % (p + 1) % out_algo_block::name(block, ALGO_BLOCKS),
              int(p));
    };
    for (unsigned b = 0; b < ALGO_BLOCKS; ++b)
        for (auto const& arg : a[b].args) {
            // Result codes follow the blocks from 299: 318 is block 19, the last one the record
            // holds, and 319 is block 20, reported as missing. For a channel below 299 the
            // unsigned subtraction wraps round, so block means something only together with the
            // channel >= first test.
            unsigned const first = FIRST_RESULT, block = arg.channel - first;
            if (arg.channel >= first && block >= ALGO_BLOCKS && block < out_algo::MAX_BLOCKS)
                missing(block);
        }
    // A block past the twentieth counts as present when either of its inputs names a channel;
    // blocks left empty raise nothing.
    for (unsigned b = ALGO_BLOCKS; b < out_algo::MAX_BLOCKS; ++b)
        if (a[b].args[0].channel != 0 || a[b].args[1].channel != 0)
            missing(b);
}

// Lamps -------------------------------------------------------------------------------------------

lamps::lamps() : lamp_set(ADDR, SOUND_ADDR)
{
    number();
    // All 24 lamps get the defaults, not just those in use: the count is still 0 here, and a later
    // setup only uncovers lamps that are already filled in.
    for (lamp& l : lamps_) {
        for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p) {
            l.set_fml(p, out_formula());
            l.set_kvit(p, kvit_type_definition::kv2_on);
        }
        l.set_color(0, lamp_color_definition::red);
        l.set_color(1, lamp_color_definition::yellow);
        l.set_color(2, lamp_color_definition::green);
        l.set_enabled(false);
    }
    sound_.set_fml(0, out_formula());
    sound_.set_enabled(false);
    for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p)
        sound_.set_kvit(p, kvit_type_definition::kv1_off);
}

void lamps::number()
{
    // Numbers the whole array, whatever the count. The sound output gets 24, one past the last
    // lamp's 23, which is what name and is_sound recognise it by.
    for (unsigned i = 0; i < MAX_LAMPS; ++i)
        lamps_[i].set_num(i);
    sound_.set_num(lamp::SOUND);
}

void lamps::setup(unsigned count)
{
    // The count is capped at 24, which the memory map needs: 24 records of 486 bytes from 6740 end
    // at 6740 + 11664 = 18404, exactly where the sound record begins. Lowering the count erases
    // nothing, so lamps beyond it reappear with their contents when it grows again.
    set_count(count);
    number();
}

bool operator==(lamps const& a, lamps const& b)
{
    // Lamps beyond the count are not compared, so two sets may be equal and still differ in what
    // they hold there.
    if (a.lamp_count() != b.lamp_count() || !(a.sound_ == b.sound_))
        return false;
    for (unsigned i = 0; i < a.lamp_count(); ++i)
        if (!(a.lamps_[i] == b.lamps_[i]))
            return false;
    return true;
}

std::vector<formula_slot> lamp_records::context(protocol& p)
{
    // A device that is not a lamp_host yields a null pointer and an empty layout. The result is
    // returned by value; lamp_set binds it to a const reference, which keeps it alive for the
    // whole exchange, so all records of one exchange share one layout.
    auto const* host = dynamic_cast<lamp_host const*>(p.dev());
    return host ? host->formula_slots() : std::vector<formula_slot>{};
}

} // namespace kit::family77
