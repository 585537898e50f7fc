/*
 * Converts the lamp and sound outputs between their settings, their controller records and their
 * document nodes, checks them against the inputs they refer to, and adjusts the sound signal when
 * the number of inputs changes. An output has several priorities, each triggered by a formula or
 * an algorithm. Decoding a formula needs the signal_host, because the network input types and the
 * lower bus decide what kind each term is. When a record is read from the controller,
 * signal_output_records also adds notes on what could not be kept exactly.
 */
#include "korda77l/signal_outputs.hpp"
#include "korda77l/kit_names.hpp"
#include "family77/lamp_set.hpp"
#include "model/fields/record_places.hpp"
#include "family77/trigger_views.hpp"

#include "common/exporter.hpp"
#include "common/protocol.hpp"
#include "korda77l/comm_settings.hpp"
#include "korda77l/ext_channels.hpp"
#include "korda77l/signal_host.hpp"
#include "korda77l/signal_inputs.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "report/report.hpp"

#include <boost/format.hpp>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace korda77l {

using ::kit::family77::formula_type_definition;
using ::kit::family77::limit_definition;

namespace {

using kv = kvit_type_definition;
using type = unit::validator::record::type_t;

// The values of the new configuration's acknowledgement.
constexpr auto kv2_on = kv::value_type(3), kv1_off = kv::value_type(2);

constexpr std::uint8_t DSC = limit_definition::dsc;

// Document keys count from 1: priority 0 is kept under "Prior1".
std::wstring prior_key(unsigned p)
{
    return L"Prior" + std::to_wstring(p + 1);
}

// Tenths of a second of the delay, truncated; a count of steps is a whole number of tenths, which
// the product in floats may miss by a trifle (24.2 s is 242, not 241).
unsigned tenths_of(signal_output::delay const& d)
{
    double const t = std::floor(double(d.seconds()) * 10.0 + 1e-3);
    // Holds the result within the 16-bit word that pack writes.
    return t <= 0 ? 0u : t >= 65535 ? 65535u : unsigned(t);
}

signal_output::delay delay_of(unsigned tenths)
{
    // Dividing by 10.0 keeps the fraction: 242 becomes 24.2 s. The delay then picks its own unit
    // and count, so the result need not give back the same tenths; signal_output_records::unpack
    // checks for that.
    return signal_output::delay(rounded(float(tenths / 10.0)));
}

// The record keeps a delay's tenths, not its unit: a time that is a whole count of the unit the
// output had keeps that unit.
signal_output::delay delay_of(unsigned tenths, signal_output::delay const& was)
{
    constexpr unsigned coarse_step = 50;
    // A coarse step is 5 s, or 50 tenths. If the old delay was coarse, 100 tenths become 2 coarse
    // steps, while 120 do not divide evenly and go through the general conversion. The limit of
    // 255 keeps the count within its byte.
    if (was.is_coarse() && tenths % coarse_step == 0 && tenths / coarse_step <= 255)
        return signal_output::delay(std::uint8_t(tenths / coarse_step), true);
    return delay_of(tenths);
}

// Tenths of a second as seconds with one decimal after a comma: "27,0".
std::wstring tenths_text(unsigned tenths)
{
    return std::to_wstring(tenths / 10) + L"," + std::to_wstring(tenths % 10);
}

// The record keeps the seconds, not the steps nor their unit: delays of the same seconds are equal.
bool same_seconds(signal_output::delay const& a, signal_output::delay const& b)
{
    // One step of 5 s and fifty steps of 0.1 s are therefore equal, though they look different on
    // a page.
    return real(a.seconds()) == real(b.seconds());
}

bool discrete_type(chan_type t)
{
    // Everything but analog counts, an output included. formula_kinds has a stricter test of its
    // own that names the accepted types.
    return t.value() != extern_chan_type_definition::analog;
}

// The set points of `bits` in the order L, H, LL, HH.
std::vector<std::uint8_t> set_points(std::uint8_t bits)
{
    std::vector<std::uint8_t> out;
    // Walking the table fixes the order of the result and drops bits that have no row in it.
    auto const [b, e] = limit_definition::formula();
    for (auto p = b; p != e; ++p)
        if (bits & unsigned(p->value))
            out.push_back(std::uint8_t(p->value));
    return out;
}

} // namespace

// Output ------------------------------------------------------------------------------------------

std::wstring signal_output::trigger_str(unsigned p) const
{
    // The priority may hold both triggers at once; the algo flag alone decides which one is in
    // force.
    return pr_[p].algo ? pr_[p].alg.str() : pr_[p].fml.str();
}

// Builds the function that signal_formula::unpack asks for the kind of each term. The returned
// function refers to host, so it must not outlive it. The bus type is read once, here, and a later
// change to it is not seen.
formula_core::kind_fn formula_kinds(signal_host const& host)
{
    using entry_kind = formula_core::entry_kind;
    auto const discrete_type = [](chan_type t) {
        return t.value() == extern_chan_type_definition::discrete || t.value() == extern_chan_type_definition::output;
    };
    protocol_type_definition::value_type const bus = host.comm().bus().type().value();
    return [&host, bus, discrete_type](unsigned n, bool ext, bool first_bit) {
        // A network input's term is discrete only if the input exists, its type is discrete or
        // output, and its first bit is set. In the other cases it is decoded as analog, including
        // an index past the list.
        if (!ext)
            return n < host.nets().size() && discrete_type(host.nets()[n].type()) && first_bit ? entry_kind::discrete
                                                                                               : entry_kind::analog;
        // On Modbus an external term is discrete whatever the channel's settings; on the korbus
        // bus the channel's own type decides, and an index past the list is analog. With another
        // bus type the term is skipped.
        if (bus == protocol_type_definition::modbus)
            return entry_kind::discrete;
        if (bus == protocol_type_definition::korbus)
            return n < host.exts().size() && discrete_type(host.exts()[n].kor().type()) ? entry_kind::discrete
                                                                                        : entry_kind::analog;
        return entry_kind::skip;
    };
}

bool operator==(signal_output const& a, signal_output const& b)
{
    if (a.enabled_ != b.enabled_)
        return false;
    // Two disabled outputs are equal even if their priorities differ. refit, which needs a finer
    // test, also compares their formulas.
    if (!a.enabled_)
        return true;
    for (unsigned i = 0; i < signal_output::MAX_PRIORS; ++i) {
        auto const& x = a.pr_[i];
        auto const& y = b.pr_[i];
        if (x.fenabled != y.fenabled)
            return false;
        if (!x.fenabled)
            continue;
        if (!(x.color == y.color) || x.arch != y.arch || !(x.alarm == y.alarm) || !(x.kvit == y.kvit)
            || !same_seconds(x.del_on, y.del_on) || !same_seconds(x.del_off, y.del_off) || x.algo != y.algo)
            return false;
        // Both sides have the same algo flag by now, so only the trigger in force is compared; a
        // difference in the idle one does not count.
        if (x.algo ? !(x.alg == y.alg) : !(x.fml == y.fml))
            return false;
    }
    return true;
}

void signal_output::report(std::ostream& os) const
{
    // A disabled output is reported by its caption alone.
    h3(os, exporter::channel_caption(name(), L"", L"", enabled_));
    if (!enabled_)
        return;
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        prior const& p = pr_[i];
        row(os, L"Вид сигнализации: %1%", p.alarm.title());
        row(os, L"Задержка срабатывания: %1% с", delay_str(p.del_on));
        row(os, L"Время принудительного отключения: %1% с", delay_str(p.del_off));
        row(os, L"Формула срабатывания: %1%", trigger_str(i));
    }
}

// The fields of an output and of each of its priorities in document order; the records are packed
// by hand. A disabled output compares by its switch, a disabled priority by its own.
struct signal_output_fields {
    using prior = signal_output::prior;

    // Gives the save and load functions for an enumerated field, so that documents hold it through
    // put_enum and get_enum; the color, alarm and kvit fields share this form.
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
        auto const [save_color, load_color] = tag_form<signal_output::color_t>();
        auto const [save_alarm, load_alarm] = tag_form<signal_output::alarm_t>();
        auto const [save_kvit, load_kvit] = tag_form<signal_output::kvit_t>();
        auto save_delay = [](s11n::storage& node, wchar_t const* key, signal_output::delay const& d) {
            d.save(node.put_child(key));
        };
        auto load_delay = [](s11n::storage const& node, wchar_t const* key, signal_output::delay& d) {
            // A missing delay leaves the one already held, whereas load_flag below sets its flag
            // to false.
            if (auto it = node.find(key); it != node.end())
                d.load(*it);
        };
        // A missing key is a formula.
        auto save_flag = [](s11n::storage& node, wchar_t const* key, bool const& v) { node.put(key, v); };
        auto load_flag = [](s11n::storage const& node, wchar_t const* key, bool& v) {
            // The local starts as false and is then copied over the field, so an earlier true
            // cannot survive a document without the key.
            bool on = false;
            node.get(key, on);
            v = on;
        };
        // The active trigger's text; a formula with its type.
        auto save_trigger = [](prior const& p, s11n::storage& c) {
            // Only the trigger in force is written as text. The idle one is lost on saving, except
            // for the formula type beside an algorithm.
            if (p.algo) {
                // The formula type the record holds beside an algorithm, where it is not the first.
                if (p.fml.type().value() != formula_type_definition::a)
                    put_enum(c, L"fml_type", p.fml.type());
                c.put(L"alg", p.alg.str(), true);
            } else {
                put_enum(c, L"fml_type", p.fml.type());
                c.put(L"fml", p.fml.str(), true);
            }
        };
        auto load_trigger = [](prior& p, s11n::storage const& c) {
            std::wstring text;
            // The formula type is kept beside an algorithm too.
            tagged_enum<formula_type_definition> t;
            // The type is read for both triggers. save_trigger omits it beside an algorithm when
            // it is type a, and t then keeps its initial value.
            get_enum(c, L"fml_type", t);
            signal_formula f;
            f.set_type(t);
            // Relies on the algo flag having been loaded already, which is why is_algo stands
            // before this hand-written entry in the list. The text is parsed into a local, so the
            // priority keeps its old trigger if parsing throws.
            if (p.algo) {
                signal_algo a;
                c.get(L"alg", text);
                a.set_str(text);
                p.alg = a;
            } else {
                c.get(L"fml", text);
                f.set_str(text);
            }
            // Beside an algorithm this is a formula with its type and no terms, so any earlier
            // formula is replaced.
            p.fml = f;
        };
        // The flags word after the trigger's image; the record keeps a formula type beside an
        // algorithm too.
        unsigned const flags = signal_output::IMAGE_SIZE;
        // The flags word holds the priority's switch in bit 0, the algo flag in 1, archive in 3,
        // alarm in 4-5, kvit in 6-8, the formula type in 9-10 and the color in 11-12. Bit 2 is
        // missing here because pack and unpack handle it as the output's own switch. The kvit code
        // crosses from the first byte into the second, so these places are bits of a word and not
        // of a byte. The delays have no place here either and are packed by hand.
        static auto const l = make(field(L"enabled", &prior::fenabled).at(word_bits{flags, 0}).named(L"Активен"),
                                   field(L"color", &prior::color)
                                       .at(word_bits{flags, 11, 2})
                                       .stored(save_color, load_color)
                                       .when(on)
                                       .named(L"Цвет"),
                                   field(L"arch", &prior::arch).at(word_bits{flags, 3}).named(L"Архив").when(on),
                                   field(L"alarm", &prior::alarm)
                                       .at(word_bits{flags, 4, 2})
                                       .stored(save_alarm, load_alarm)
                                       .when(on)
                                       .named(L"Вид сигнализации"),
                                   field(L"kvit", &prior::kvit)
                                       .at(word_bits{flags, 6, 3})
                                       .stored(save_kvit, load_kvit)
                                       .when(on)
                                       .named(L"Квитирование"),
                                   field(L"del_on", &prior::del_on)
                                       .stored(save_delay, load_delay)
                                       .eq(same_seconds)
                                       .named(L"Задержка срабатывания")
                                       .when(on),
                                   field(L"del_off", &prior::del_off)
                                       .stored(save_delay, load_delay)
                                       .eq(same_seconds)
                                       .named(L"Время принудительного отключения")
                                       .when(on),
                                   field(L"is_algo", &prior::algo)
                                       .at(word_bits{flags, 1})
                                       .stored(save_flag, load_flag)
                                       .named(L"Алгоблоки")
                                       .when(on),
                                   by_hand(save_trigger, load_trigger),
                                   placed_only(&prior::fml, kind_at(word_bits{flags, 9, 2}), L"Вид условия"));
        return l;
    }

    static auto const& list()
    {
        using namespace fields;
        // Each priority under its own child; a missing one fails the load.
        auto save_priors = [](signal_output const& o, s11n::storage& node) {
            // The children are made in priority order, and each one takes the whole list of
            // priorities' fields.
            for (unsigned i = 0; i < signal_output::MAX_PRIORS; ++i)
                priors().save(o.pr_[i], node.put_child(prior_key(i)));
        };
        auto load_priors = [](signal_output& o, s11n::storage const& node) {
            for (unsigned i = 0; i < signal_output::MAX_PRIORS; ++i)
                priors().load(o.pr_[i], node.get_child(prior_key(i)));
        };
        static auto const l =
            make(field(L"enabled", &signal_output::enabled_).named(L"Активен"), by_hand(save_priors, load_priors));
        return l;
    }
};

void signal_output::pack(std::uint8_t* r) const
{
    // Clears the whole record first, so bits and bytes that no field covers are written as 0.
    std::fill(r, r + RECORD_SIZE, 0);
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        prior const& p = pr_[i];
        std::uint8_t* b = r + PRIOR_SIZE * i;
        // Only the trigger in force goes into the image; both kinds share the same IMAGE_SIZE
        // bytes, and the algo flag tells a reader which one they hold.
        if (p.algo) {
            p.alg.pack(b);
        } else {
            std::vector<std::uint8_t> const image = p.fml.pack();
            // Copies exactly IMAGE_SIZE bytes, so the formula's image must be at least that long.
            std::copy(image.begin(), image.begin() + IMAGE_SIZE, b);
        }
        signal_output_fields::priors().pack(p, b);
        // The output has one switch but each priority's flags word carries a copy, so all copies
        // are written alike.
        put_bit(b[IMAGE_SIZE], 2, enabled_);
        // After the image come the flags word and then the two delays, each a 16-bit count of
        // tenths: a 5 s delay is written as 50 whichever unit it has.
        pack_u16(b + IMAGE_SIZE + 2, tenths_of(p.del_on));
        pack_u16(b + IMAGE_SIZE + 4, tenths_of(p.del_off));
    }
}

void signal_output::unpack(std::uint8_t const* r, signal_host const& host, bool* dropped)
{
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        prior& p = pr_[i];
        std::uint8_t const* b = r + PRIOR_SIZE * i;
        // The flags come first: the algo flag chooses how the image is decoded, and the formula
        // type is needed before its terms.
        signal_output_fields::priors().unpack(p, b);
        // Every pass overwrites the switch, so if the copies in the record differ, the last
        // priority's decides.
        enabled_ = get_bit(b[IMAGE_SIZE], 2);
        // The delay held so far is passed in for its unit, so the result depends on the object's
        // earlier state as well as on the record.
        p.del_on = delay_of(unpack_u16(b + IMAGE_SIZE + 2), p.del_on);
        p.del_off = delay_of(unpack_u16(b + IMAGE_SIZE + 4), p.del_off);
        if (p.algo) {
            // Decodes into a fresh algorithm, so nothing of the old one is left. The idle formula
            // keeps its terms and takes only the type from the flags word.
            signal_algo a;
            a.unpack(b);
            p.alg = a;
        } else {
            signal_formula f;
            // The new formula must get its type before unpack reads the terms. dropped may be
            // null, as when do_validate calls without it.
            f.set_type(p.fml.type());
            f.unpack(b, formula_kinds(host), dropped);
            p.fml = f;
        }
    }
    if (!fields::reading())
        return;
    // Each priority's flags word, named with the priority; a code past its table reads as the
    // table's first row.
    std::vector<std::uint8_t> again(r, r + RECORD_SIZE);
    // Packs the decoded output over a copy of the record, so that what the fields could not hold
    // shows up as a difference from r.
    pack(again.data());
    std::vector<fields::read_difference> found;
    for (unsigned i = 0; i < MAX_PRIORS; ++i)
        for (auto& d : fields::read_differences(signal_output_fields::priors(), pr_[i], r, again.data(), RECORD_SIZE,
                                                PRIOR_SIZE * i)) {
            // Marks the difference with its priority, since the same field list serves every one
            // of them.
            d.index = int(i);
            found.push_back(std::move(d));
        }
    fields::add_read_notes(*this, found);
}

std::vector<fields::entry_view<signal_output>> signal_output::field_views()
{
    using prior = signal_output::prior;
    auto out = fields::views<signal_output>(signal_output_fields::list());
    auto const on = [](signal_output const& o) { return o.enabled_; };
    // The views of a priority are gathered once, its fields first and then its triggers, and
    // lifted below for each priority under that priority's key.
    auto views = fields::views<prior>(signal_output_fields::priors());
    for (auto& t : trigger_views<prior>())
        views.push_back(std::move(t));
    for (unsigned i = 0; i < MAX_PRIORS; ++i)
        for (auto const& e : views)
            out.push_back(fields::view_detail::lift<signal_output, prior>(
                e, [i](signal_output& o) -> prior& { return o.pr_[i]; }, prior_key(i), on));
    return out;
}

void signal_output::do_save(s11n::storage& node) const
{
    signal_output_fields::list().save(*this, node);
}

// A missing key keeps its value; a missing priority fails the load.
void signal_output::do_load(s11n::storage const& node)
{
    signal_output_fields::list().load(*this, node);
}

void signal_output::do_validate(validator& v) const
{
    // A disabled output is not checked at all, nor is a disabled priority below, so unfinished
    // settings there do not hinder validation.
    if (!enabled_)
        return;
    // The checks look at other units of the same device, so the validator must serve a signalling
    // controller; host_of throws otherwise.
    signal_host const& host = host_of(&v.dev());
    // The output as its record gives it back: the kinds of its formulas' terms follow the lists
    // and the lower bus.
    std::uint8_t r[RECORD_SIZE];
    pack(r);
    // The copy starts with this output's settings and is then overwritten from the packed record.
    // check_held_formula sets it beside the original to find what a write and a read would change
    // in a formula.
    signal_output held(*this);
    held.unpack(r, host);
    for (unsigned i = 0; i < MAX_PRIORS; ++i) {
        if (!pr_[i].fenabled)
            continue;
        if (pr_[i].algo) {
            check_algo(v, i, host);
        } else {
            check_formula(v, i, host);
            check_held_formula(*this, held, i, v);
        }
    }
}

// Checks each argument of each block against the input it names. Mismatches with the inputs'
// settings are warnings, while a discrete trigger bit is an error, because the record cannot hold
// it.
void signal_output::check_algo(validator& v, unsigned p, signal_host const& host) const
{
    signal_algo const& a = pr_[p].alg;
    auto const warn = [&](std::wstring const& name, wchar_t const* ending) {
        v.add({type::warning, (boost::wformat(L"Приоритет %d: %s%s") % (p + 1) % name % ending).str(), this, 0});
    };
    if (a.str().empty())
        v.add({type::warning, (boost::wformat(L"В Приоритете %s не задан алгоблок РЕЗ") % (p + 1)).str(), this, 0});
    bool const korbus = host.comm().is_korbus_bus();
    for (unsigned b = 0; b < a.size(); ++b)
        for (auto const& arg : a[b].args) {
            // Argument numbers count from 0. A number past the list of its kind is passed over,
            // which also keeps the indexing below within range.
            unsigned const n = arg.number;
            switch (arg.kind.value()) {
            case algo_arg_definition::input:
                if (n < signal_inputs::MAX_INPUTS && !host.ins()[n].is_enabled())
                    warn(host.ins()[n].name(), L" отключен");
                break;
            case algo_arg_definition::net: {
                if (n >= host.nets().size())
                    break;
                net_input const& in = host.nets()[n];
                bool const analog = !discrete_type(in.type());
                if (!in.is_enabled())
                    warn(in.name(), L" отключен");
                if (analog && !arg.limits)
                    warn(in.name(), L" типа аналоговый должен быть c уставкой");
                if (!analog && arg.limits)
                    warn(in.name(), L" типа дискретный или выход должен быть без уставки");
                // The warning is given once for each set point: a discrete input with both L and H
                // set gets it twice.
                for (std::size_t k = 0; !analog && k < set_points(arg.limits).size(); ++k)
                    warn(in.name(), L" должен быть аналоговым");
                break;
            }
            case algo_arg_definition::ext: {
                if (n >= host.exts().size())
                    break;
                ext_channel const& ch = host.exts()[n];
                bool const analog = !discrete_type(ch.kor().type());
                if (!ch.is_enabled())
                    warn(ch.name(), L" отключен");
                // Looks at the four set point bits only; the DSC bit is tested on its own after
                // the switch.
                if (arg.limits & 0x0F) {
                    // Set points suit only an analog channel on the korbus bus. On another bus, or
                    // for a discrete channel, each of them is reported.
                    for (std::size_t k = 0; !(korbus && analog) && k < set_points(arg.limits).size(); ++k)
                        warn(ch.name(), L" должен быть аналоговым");
                } else if (korbus && analog) {
                    // Here the argument has no set point, yet the channel delivers an analog
                    // value, so there is nothing to say when it triggers.
                    warn(ch.name(), L" должен быть дискретным или выходом или на шине MODBUS");
                }
                break;
            }
            default: break;
            }
            // The image has four bits for an argument's set points.
            if (arg.limits & DSC)
                v.add({type::error,
                       (boost::wformat(L"Приоритет %d: %s: дискретное срабатывание (DSC) в алгоритме не задается")
                        % (p + 1) % arg.str(a.size()))
                           .str(),
                       this, 0});
        }
}

// Walks the inputs and not the terms: for every network, discrete and external input it asks the
// formula whether that input takes part and skips those that do not.
void signal_output::check_formula(validator& v, unsigned p, signal_host const& host) const
{
    signal_formula const& f = pr_[p].fml;
    auto const warn = [&](std::wstring const& name, wchar_t const* ending) {
        v.add({type::warning, (boost::wformat(L"Приоритет %d: %s%s") % (p + 1) % name % ending).str(), this, 0});
    };
    // An input takes part when either part of its pair is set; the set point checks below look at
    // the first part alone.
    auto const counts = [](signal_formula::chan c) { return c.first || c.second; };
    for (unsigned n = 0; n < host.nets().size(); ++n) {
        signal_formula::chan const c = f.net(0, n);
        if (!counts(c))
            continue;
        net_input const& in = host.nets()[n];
        if (!in.is_enabled())
            warn(in.name(), L" отключен");
        // The DSC bit makes the term a discrete one, which needs an input that is not analog.
        // Without the bit the set points are analog limits, and a discrete input gets one warning
        // for each.
        if (c.first & DSC) {
            if (!discrete_type(in.type()))
                warn(in.name(), L" должен быть дискретный или выход");
        } else if (discrete_type(in.type())) {
            for (std::size_t k = 0; k < set_points(c.first).size(); ++k)
                warn(in.name(), L" должен быть аналоговым");
        }
    }
    for (unsigned n = 0; n < host.ins().size(); ++n)
        if (counts(f.inp(0, n)) && !host.ins()[n].is_enabled())
            warn(host.ins()[n].name(), L" отключен");
    bool const korbus = host.comm().is_korbus_bus();
    for (unsigned n = 0; n < host.exts().size(); ++n) {
        signal_formula::chan const c = f.ext(0, n);
        if (!counts(c))
            continue;
        ext_channel const& ch = host.exts()[n];
        bool const analog = !discrete_type(ch.kor().type());
        if (!ch.is_enabled())
            warn(ch.name(), L" отключен");
        // The same two cases as for network inputs, except that a channel counts as analog only
        // when the bus is korbus and its type is analog.
        if (c.first & DSC) {
            if (korbus && analog)
                warn(ch.name(), L" должен быть дискретный или выход или на шине MODBUS");
        } else if (!(korbus && analog)) {
            for (std::size_t k = 0; k < set_points(c.first).size(); ++k)
                warn(ch.name(), L" должен быть аналоговым");
        }
    }
}

// Outputs -----------------------------------------------------------------------------------------

signal_outputs::signal_outputs(signal_profile const& p) : lamp_set(p.lamps_addr, p.sound_addr)
{
    // Lamp i is triggered by input i in each of its priorities, with the same formula, so
    // switching a priority on is enough to put it to use.
    for (unsigned i = 0; i < MAX_LAMPS; ++i) {
        signal_output& l = lamps_[i];
        signal_formula f;
        f.set_inp(0, i, true, 0);
        for (unsigned k = 0; k < signal_output::MAX_PRIORS; ++k) {
            l.set_fml(k, f);
            l.set_kvit(k, kv2_on);
        }
        l.set_color(0, lamp_color_definition::red);
        l.set_color(1, lamp_color_definition::yellow);
        l.set_color(2, lamp_color_definition::green);
        // In each dozen the first six lamps start with priority 0 and the other six with priority
        // 1: lamps 0-5 and 12-17 are red, lamps 6-11 and 18-23 yellow, as far as MAX_LAMPS
        // reaches.
        l.set_fenabled(i % 12 < 6 ? 0 : 1, true);
    }
    for (unsigned k = 0; k < signal_output::MAX_PRIORS; ++k)
        sound_.set_kvit(k, kv1_off);
    // With no inputs the sound signal gets an empty formula and is switched off; the call also
    // numbers the outputs.
    init(0);
}

void signal_outputs::number()
{
    // Copying a whole output over another may bring a different number with it, so the numbers are
    // set again after such changes. The sound signal has the fixed number SOUND.
    for (unsigned i = 0; i < MAX_LAMPS; ++i)
        lamps_[i].set_num(i);
    sound_.set_num(signal_output::SOUND);
}

void signal_outputs::setup(unsigned inputs, unsigned lamps)
{
    // Starting afresh drops the remembered sound signal, so a later refit cannot bring back one
    // from the previous setup.
    forget_taken();
    if (inputs > signal_inputs::MAX_INPUTS)
        throw std::invalid_argument("out_formula::inpnum");
    set_count(lamps);
    init(inputs);
}

void signal_outputs::refit(unsigned from, unsigned to, unsigned lamps)
{
    // Checked before anything changes, so a refused count leaves the outputs and the remembered
    // sound signal as they were.
    if (to > signal_inputs::MAX_INPUTS)
        throw std::invalid_argument("out_formula::inpnum");
    set_count(lamps);
    if (from != to) {
        signal_output const was = sound_;
        // With no inputs the sound signal is switched off by init, not by choice, so going up from
        // 0 allows it on again. From another count a sound signal that was off stays off.
        bool const on = from == 0 || sound_.is_enabled();
        init(to);
        // init has just switched the signal on if there are inputs; this adds the earlier state,
        // so with no inputs it is off in either case.
        sound_.set_enabled(on && sound_.is_enabled());
        auto const same = [](signal_output const& a, signal_output const& b) {
            // The formula is compared as well because two disabled outputs are equal for
            // operator== whatever their formulas.
            return a == b && a.is_enabled() == b.is_enabled() && a.fml(0) == b.fml(0);
        };
        if (taken_ && !same(was, taken_->left))
            taken_.reset();
        if (taken_ && taken_->inputs == to) {
            // Back at the count the remembered signal belonged to, it returns in full. Going from
            // 12 inputs to 6 and back to 12 restores a formula edited by hand, which init alone
            // would have rebuilt for all inputs.
            sound_ = taken_->before;
            taken_.reset();
        } else if (taken_) {
            // At yet another count the original is kept and only the state to compare with moves
            // on: 12 to 6 to 3 to 12 still restores the signal of 12.
            taken_->left = sound_;
        } else if (!same(was, sound_)) {
            // Remembers the signal before the change, the count it belonged to and what the refit
            // made of it, but only if the refit changed something.
            taken_ = taken{was, from, sound_};
        }
    }
    number();
}

// The sound signal sounds for any of the inputs.
void signal_outputs::init(unsigned inputs)
{
    signal_formula f;
    f.set_type(formula_type_definition::c);
    for (unsigned i = 0; i < inputs; ++i)
        f.set_inp(0, i, true, 0);
    sound_.set_fml(0, f);
    // With no inputs the formula is empty and the signal is switched off. Only the formula of
    // priority 0 and the output's switch are changed; its other settings stay.
    sound_.set_enabled(!f.empty());
    number();
}

signal_output_records::context_t signal_output_records::context(protocol& p)
{
    // The cast gives null when the device is not a signal_host; unpack then turns to host_of
    // instead of a ready pointer.
    return {dynamic_cast<signal_host const*>(p.dev()), &p};
}

void signal_output_records::unpack(signal_output& o, std::uint8_t const* r, context_t c)
{
    bool dropped = false;
    // The delays must be copied before o.unpack overwrites them, as the notes at the end compare
    // each new delay with the old one.
    signal_output::delay was[signal_output::MAX_PRIORS][2];
    for (unsigned i = 0; i < signal_output::MAX_PRIORS; ++i) {
        was[i][0] = o.del_on(i);
        was[i][1] = o.del_off(i);
    }
    o.unpack(r, c.host ? *c.host : host_of(nullptr), &dropped);
    // Without a protocol there is nowhere to put notes, but the output itself has been decoded.
    if (!c.p)
        return;
    if (dropped)
        c.p->add_read_note((boost::wformat(L"%s: в формуле у дискретного сетевого или внешнего входа заданы уставки, "
                                           L"которых он не имеет; формула считана без них")
                            % o.name())
                               .str());
    // A delay keeps a count of 0,1 s or 5 s steps, at most 255: other tenths come back changed.
    for (unsigned i = 0; i < signal_output::MAX_PRIORS; ++i) {
        // Points at the priority's flags word; the two delay words lie 2 and 4 bytes further on,
        // where pack put them.
        std::uint8_t const* b = r + signal_output::PRIOR_SIZE * i + signal_output::IMAGE_SIZE;
        const std::pair<unsigned, const wchar_t*> words[] = {{unpack_u16(b + 2), L"включения"},
                                                             {unpack_u16(b + 4), L"отключения"}};
        // Each raw word is converted to a delay and back. 242 returns as 242 and gives no note;
        // 273 is above 255 and not a multiple of 50, so neither unit can hold it and the note
        // names both times.
        for (auto const& [word, what] : words)
            if (unsigned const held = tenths_of(delay_of(word)); held != word)
                c.p->add_read_note((boost::wformat(L"%s, приоритет %d: задержка %s %s с считана как %s с") % o.name()
                                    % (i + 1) % what % tenths_text(word) % tenths_text(held))
                                       .str());
        // Nor does it keep the unit: a whole count of 5 s up to 25,5 s is a count of 0,1 s as well.
        // Read where the document held the time otherwise, the unit taken is named.
        signal_output::delay const got[] = {o.del_on(i), o.del_off(i)};
        for (unsigned k = 0; k < 2; ++k) {
            unsigned const word = words[k].first;
            signal_output::delay const& d = got[k];
            // True for 50, 100, 150, 200 and 250, the times both units can express. Zero is left
            // out, since its unit makes no difference to the time.
            bool const either = word != 0 && word % 50 == 0 && word <= 255;
            // Unit and count must both match. If the output held 10 s in steps of 0.1 s and 100 is
            // read, nothing is noted; if it held 7 s, the unit of the new delay is named.
            bool const as_before = was[i][k].is_coarse() == d.is_coarse() && was[i][k].count() == d.count();
            if (either && !d.is_coarse() && !as_before)
                c.p->add_read_note((boost::wformat(L"%s, приоритет %d: задержка %s %s с хранится в контроллере без "
                                                   L"масштаба и считана с масштабом «0,1»; с масштабом «5» время то же")
                                    % o.name() % (i + 1) % words[k].second % tenths_text(word))
                                       .str());
        }
    }
}

} // namespace korda77l
