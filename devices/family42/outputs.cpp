/*
 * Holds the outputs of a controller: their kinds, delays and one or two switching conditions,
 * moved between memory, the controller record and the saved document. One list,
 * output::field_list(), drives saving, loading, most record bits and the editor views, while
 * delays and conditions are packed by hand around it. The kind has to be known before the
 * conditions, since it decides how many there are and how many blocks an algorithm has. An output
 * module numbers its outputs, gives them the layout and transfers their records as one block;
 * output_modules holds both modules and passes each operation on to them.
 */
#include "family42/outputs.hpp"
#include "common/read_check.hpp"

#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/input.hpp"
#include "family42/modif.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/views.hpp"
#include "model/text.hpp"
#include "model/storage.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace kit::family42 {

auto out_type_definition::all() -> std::pair<entry const*, entry const*>
{
    // The loader compares the document's text with these tags, so changing one makes saved
    // documents with that kind unreadable; the second string is the title.
    static entry const rows[] = {
        {signal, {L"signal", L"Сигнальный"}},
        {discrete, {L"discrete", L"Дискретное регулирование"}},
        {start, {L"start", L"Разрешение пуска"}},
        {block, {L"block", L"Блокировочный"}},
        {pwm, {L"pwm", L"ШИМ"}},
    };
    return table_range(rows);
}

// The result of the search is used unchecked, so `v` has to be a value that has a row.
default_tag_type const& out_type_definition::words(value_type v)
{
    auto const [first, last] = all();
    return std::find_if(first, last, [v](entry const& e) { return e.value == v; })->record;
}

bool out_type_definition::offered(value_type v, output_layout const& layout)
{
    return (v != start || layout.start_kind) && (v != pwm || layout.pwm_kind);
}

auto signal_type_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {
        {light, {L"light", L"Световой"}}, {sound, {L"sound", L"Звуковой"}}, {control, {L"control", L"Управляющий"}}};
    return table_range(rows);
}

auto stop_type_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {{impulse, {L"impulse", L"Импульс 1с"}},
                                 {alarm, {L"alarm", L"Аварийный"}},
                                 {block, {L"block", L"Блокировочный"}}};
    return table_range(rows);
}

// Outputs --------------------------------------------------------------------------------------

output::output(output const& o)
    : unit(o),
      layout_(o.layout_),
      posit_(o.posit_),
      arch_(o.arch_),
      invers_(o.invers_),
      memblock_(o.memblock_),
      type_(o.type_),
      del_on_(o.del_on_),
      del_off_(o.del_off_),
      signal_(o.signal_),
      stop_(o.stop_),
      front_confirm_(o.front_confirm_),
      butt_(o.butt_),
      is_algo_{o.is_algo_[0], o.is_algo_[1]},
      fml_{o.fml_[0], o.fml_[1]},
      alg_{o.alg_[0], o.alg_[1]}
{}

// Takes the settings but neither the number nor layout_: the target stays the output it is, of its
// own controller type. The copy constructor, by contrast, takes the layout too.
output& output::operator=(output const& o)
{
    if (this == &o)
        return *this;
    posit_ = o.posit_;
    arch_ = o.arch_;
    invers_ = o.invers_;
    memblock_ = o.memblock_;
    type_ = o.type_;
    del_on_ = o.del_on_;
    del_off_ = o.del_off_;
    signal_ = o.signal_;
    stop_ = o.stop_;
    front_confirm_ = o.front_confirm_;
    butt_ = o.butt_;
    for (unsigned k = 0; k < MAX_FLM; ++k) {
        is_algo_[k] = o.is_algo_[k];
        fml_[k] = o.fml_[k];
        alg_[k] = o.alg_[k];
    }
    // Has to come last. The conditions just copied carry the source's block count and words, and
    // the kind may not be offered here; set_type() fits all of that to this output's layout.
    set_type(type_);
    return *this;
}

std::wstring output::name() const
{
    // Numbered outputs of the second module go on from 9, so the first is "W09", as text_name()
    // writes it in condition texts.
    if (mod_num_ == 1 && !is_lamp())
        return (boost::wformat(L"Выход W%02d") % (num() + 9)).str();
    return name(mod_num_, num());
}

std::wstring output::name(unsigned mod_num, unsigned num)
{
    return channel::as_out(mod_num, num).global_name();
}

std::wstring output::full_name() const
{
    if (is_lamp() || boost::algorithm::trim_copy(posit_).empty())
        return name();
    return name() + L" - " + posit_;
}

// A PWM output counts as in use whatever its conditions hold. For other kinds one non-empty
// condition is enough, and both are looked at, even the one the kind may not use.
bool output::is_enabled() const
{
    if (type_ == out_type_definition::pwm)
        return true;
    for (unsigned k = 0; k < MAX_FLM; ++k)
        if (is_algo_[k] ? !alg_[k].empty() : !fml_[k].empty())
            return true;
    return false;
}

// A kind the layout does not offer becomes "signal"; without a layout any kind is taken. The kind
// is stored before the resize because the block count follows it. Resizing changes only the count,
// so blocks past it stay and return when the kind changes back.
void output::set_type(out_type t)
{
    type_ = !layout_ || out_type_definition::offered(t.value(), *layout_) ? t : out_type(out_type_definition::signal);
    for (auto& a : alg_)
        a.resize(blocks());
    // The conditions speak the words of the controller type the output belongs to.
    if (layout_)
        for (unsigned k = 0; k < MAX_FLM; ++k) {
            alg_[k].set_words(layout_);
            fml_[k].set_words(layout_);
        }
}

// The source may come from an output of another controller type, so its words are replaced by this
// output's. Its block count is taken as it is.
void output::set_alg(out_algo const& a, unsigned k)
{
    alg_[k] = a;
    if (layout_)
        alg_[k].set_words(layout_);
}

void output::set_fml(out_formula const& f, unsigned k)
{
    // set_words() also resizes the groups to this layout's channels, so the copied flags can be
    // cut at the end.
    fml_[k] = f;
    if (layout_)
        fml_[k].set_words(layout_);
}

namespace {

// The bytes of one algorithm of `s`: its blocks' where the halves follow one another, else its
// share of the area.
unsigned algo_area(output_layout const& l, unsigned s)
{
    // Also the distance between the two algorithms. With 24 blocks and two conditions, packed
    // halves take 3 * 12 = 36 bytes, so the second starts right after the first; otherwise it
    // starts at half of the area.
    return l.halves_packed ? out_algo::BLOCK_SIZE * (l.blocks / s) : l.area / s;
}

// Type "e" is written as code 3; code 3 reads back as "d" for signalling outputs.
unsigned formula_code(formula_type t)
{
    // Two bits cannot hold the value 4 of "e", so it shares code 3 with "d", and the reader tells
    // them apart by the output's kind.
    return t == formula_type_definition::e ? 3 : unsigned(t.value());
}

// The output's kind in bits 0-2 of byte 9; a kind read that the layout does not offer is "signal".
struct output_kind_place {
    static constexpr bool placed = true;
    fields::read_place place() const { return {9, 0, 3}; }
    void pack(output const&, byte_t* r, out_type const& t) const { put_bits(r[9], 0, 3, checked(t)); }
    void unpack(output& o, byte_t const* r, out_type const&) const { o.set_type(out_type(get_bits(r[9], 0, 3))); }
};

// The kind of condition k's formula in two bits from `first` of byte 9: an algorithm's are the first
// kind's; code 3 reads as "e" on an output that does not signal.
struct condition_kind_place {
    static constexpr bool placed = true;
    unsigned k;
    int first;
    fields::read_place place() const { return {9, first, 2}; }
    template <class F>
    void pack(output const& o, byte_t* r, F const&) const
    {
        put_bits(r[9], first, 2, o.is_algo(k) ? 0u : formula_code(o.fml(k).type()));
    }
    template <class F>
    void unpack(output const& o, byte_t const* r, F& fml) const
    {
        // Looks at o.type(), so the output's kind has to be unpacked first. Raw 3 stays "d" on a
        // signalling output and becomes "e" (4) on any other.
        unsigned code = get_bits(r[9], first, 2);
        if (!(o.type() == out_type_definition::signal) && code == 3)
            code = formula_type_definition::e;
        fml[k].set_type(formula_type(code));
    }
};

// A contact input or an analog output where the layout gives such an input one code, whatever
// its board.
bool one_code_input(channel const& c, device_model const& dev)
{
    input const* in = c.inp(dev);
    return in && !in->is_analog() && !dev.profile().outputs_layout.two_code_dsc;
}

} // namespace

// The order of the list matters: the kind stands before the conditions, because loading formulas
// and reading their kinds both ask for conditions(), and the block count depends on the kind too.
auto const& output::field_list()
{
    using namespace fields;
    using O = output;
    using def = out_type_definition;
    auto const of = [](out_type::value_type t) { return [t](O const& o) { return o.type_ == t; }; };
    // The type a layout does not offer is as unknown as any other text.
    auto const type_part = by_hand([](O const& o, s11n::storage& node) { node.put(L"type", o.type_); },
                                   [](O& o, s11n::storage const& node) {
                                       // A document without a type loads as a signalling output.
                                       out_type t(def::signal);
                                       if (auto it = node.find(L"type"); it != node.end()) {
                                           // Collects the tags this layout offers, so that the
                                           // error can list what would have been accepted.
                                           std::vector<wchar_t const*> tags;
                                           bool found = false;
                                           for (auto p = out_type::table().first; p != out_type::table().second; ++p)
                                               if (!o.layout_ || def::offered(p->value, *o.layout_)) {
                                                   tags.push_back(p->record.tag);
                                                   if (tag_equal(it->value_view(), p->record.tag)) {
                                                       t = out_type(p->value);
                                                       found = true;
                                                   }
                                               }
                                           if (!found)
                                               s11n::storage::tag_error(*it, tags);
                                       }
                                       // Goes through set_type() so that block counts and words
                                       // are in place before the formulas are parsed.
                                       o.set_type(t);
                                   });
    auto const put_butt = [](s11n::storage& node, wchar_t const* key, unsigned v) { node.put(key, int(v)); };
    auto const get_butt = [](s11n::storage const& node, wchar_t const* key, unsigned& v) {
        // Starts from the present number, so a document without the key leaves it unchanged.
        int butt = int(v);
        if (node.get(key, butt))
            v = unsigned(butt);
    };
    // The text, the delays, the inverted archive flag and the formulas travel by hand in pack(); the
    // read tells the numbers of the type, the button and the formulas' kinds only.
    auto const button_at = untaken(as(
        bits{13, 0, 2}, [](unsigned b) { return b - 1; }, [](unsigned raw) { return raw + 1; }));
    // Condition k's kind where the output has that condition.
    auto const kind_at = [](unsigned k, int first) {
        // Gives no place for a condition the output lacks, so an output with one condition neither
        // writes nor reads the second kind's bits.
        return moves([k, first](O const& o) {
            return k < o.conditions() ? std::optional(untaken(condition_kind_place{k, first})) : std::nullopt;
        });
    };
    // Built once and kept for all outputs, so the lambdas in it capture by value: the locals they
    // were made from are gone after the first call.
    static auto const list = make(
        field(L"pos", &O::posit_).named(L"Наименование").eq(text_eq(9)), type_part,
        placed_only(&O::type_, untaken(output_kind_place{}), L"Тип"), object(L"del_on", &O::del_on_),
        object(L"del_off", &O::del_off_), field(L"arch", &O::arch_).named(L"Отключение от архива"),
        field(L"invers", &O::invers_).named(L"Инверсия").at(bits{10, 6}),
        field(L"memblock", &O::memblock_).named(L"Блокировка с памятью").at(bits{10, 1}).when(of(def::block)),
        field(L"signal", &O::signal_).at(bits{13, 2, 2}).named(L"Сигнализация").when(of(def::signal)),
        field(L"stop", &O::stop_).at(bits{13, 4, 2}).named(L"Останов").when(of(def::signal)),
        field(L"front_confirm", &O::front_confirm_)
            .named(L"Разрешить квитирование с передней панели")
            .at(bits{13, 6})
            .when(of(def::signal)),
        field(L"butt", &O::butt_)
            .at(button_at)
            .stored(put_butt, get_butt)
            .named(L"Кнопка квитирования")
            .when(of(def::signal)),
        by_hand(
            [](O const& o, s11n::storage& node) {
                auto const& is_algo_ = o.is_algo_;
                auto const& alg_ = o.alg_;
                auto const& fml_ = o.fml_;
                // Both conditions are saved, also the one the kind does not use, so that it is
                // still there when the kind changes back. Only a formula needs its type beside the
                // text.
                for (unsigned k = 0; k < MAX_FLM; ++k) {
                    s11n::storage& c = node.put_child(k == 0 ? L"formula1" : L"formula2");
                    c.put(L"is_algo", is_algo_[k]);
                    if (is_algo_[k]) {
                        c.put(L"alg", alg_[k].str(), true);
                    } else {
                        c.put(L"type", fml_[k].type());
                        c.put(L"fml", fml_[k].str(), true);
                    }
                }
            },
            [](O& o, s11n::storage const& node) { o.load_formulas(node); }),
        placed_only(&O::fml_, kind_at(0, 6), L"Вид условия"), placed_only(&O::fml_, kind_at(1, 4), L"Вид условия"));
    return list;
}

std::vector<fields::entry_view<output>> output::field_views()
{
    auto out = fields::views<output>(field_list());
    fields::add_condition_views<output>(
        out, MAX_FLM, [](output& o, unsigned k) -> bool& { return o.is_algo_[k]; },
        [](output& o, unsigned k) -> out_formula& { return o.fml_[k]; },
        [](output& o, unsigned k) -> out_algo& { return o.alg_[k]; },
        [](output const& o, unsigned k) { return k < o.conditions(); });
    // The kind, among those the output's layout offers.
    fields::entry_view<output> kind;
    kind.key = L"type";
    kind.kind = fields::entry_kind::choice;
    fields::view_detail::value_access<out_type>(
        kind, [](output const& o) { return o.type_; },
        [](output& o, out_type const& t) {
            // A choice the layout does not offer is ignored here; set_type() alone would turn it
            // into "signal".
            if (!o.layout_ || out_type_definition::offered(t.value(), *o.layout_))
                o.set_type(t);
        });
    out.insert(out.begin() + 1, std::move(kind));
    return out;
}

// Expects a zeroed buffer of RECORD_SIZE bytes, since formulas and fields that do not apply leave
// their bits alone. The name takes bytes 0-8, kinds byte 9, flags byte 10, delays 11 and 12,
// signalling byte 13, and the conditions start at byte 14. The archive bit is inverted: set means
// not archived.
void output::pack(byte_t* r, device_model const& dev) const
{
    protocol::encode_str(posit_, r, 9);
    unsigned const s = conditions();
    put_bit(r[10], 2, is_algo_[0]);
    if (s == 2)
        put_bit(r[10], 3, is_algo_[1]);
    put_bit(r[10], 4, del_on_.is_coarse());
    put_bit(r[10], 5, del_off_.is_coarse());
    put_bit(r[10], 7, !arch_);
    r[11] = del_on_.count();
    r[12] = del_off_.count();
    field_list().pack(*this, r);
    output_layout const& l = dev.profile().outputs_layout;
    unsigned const algo_bytes = algo_area(l, s), fml_bytes = out_formula::BR_COUNT * l.group;
    for (unsigned k = 0; k < s; ++k) {
        if (is_algo_[k]) {
            // Packed from a copy, since this method is const and the block count has to be that of
            // the layout of `dev`, shared between the conditions.
            out_algo a = alg_[k];
            a.resize(l.blocks / s);
            a.pack(r + 14 + algo_bytes * k, algo_bytes, dev);
        } else {
            fml_[k].pack(r + 14 + fml_bytes * k, fml_bytes, dev);
        }
    }
}

void output::unpack(byte_t const* r, device_model const& dev)
{
    posit_ = protocol::decode_str(r, 9);
    del_on_ = delay(r[11], get_bit(r[10], 4));
    del_off_ = delay(r[12], get_bit(r[10], 5));
    arch_ = !get_bit(r[10], 7);
    field_list().unpack(*this, r);
    output_layout const& l = dev.profile().outputs_layout;
    // Counted only after field_list() has read the kind. With one condition, the second keeps what
    // it held before, and so does its is_algo_ flag.
    unsigned const s = conditions(), algo_bytes = algo_area(l, s), fml_bytes = out_formula::BR_COUNT * l.group;
    for (unsigned k = 0; k < s; ++k) {
        is_algo_[k] = get_bit(r[10], 2 + int(k));
        if (is_algo_[k]) {
            // The count has to be set before unpacking, which reads only size() blocks and takes
            // the block names from it.
            alg_[k].resize(l.blocks / s);
            alg_[k].unpack(r + 14 + algo_bytes * k, algo_bytes, dev);
        } else {
            fml_[k].unpack(r + 14 + fml_bytes * k, fml_bytes, dev);
        }
    }
    fields::name_unkept(*this, field_list(), *this, r, RECORD_SIZE, [&](byte_t* again) { pack(again, dev); });
}

// Compares only what the kind uses: the memory lock for blocking outputs, the signalling fields
// for signalling ones, and conditions up to conditions(). Names count by the 9 characters the
// record holds, so a longer tail makes no difference. A condition is compared in its active form
// only, algorithm or formula.
bool operator==(output const& a, output const& b)
{
    if (typeid(a) != typeid(b) || !same_text(a.posit_, b.posit_, 9) || !(a.type_ == b.type_)
        || !(a.del_on_ == b.del_on_) || !(a.del_off_ == b.del_off_) || a.arch_ != b.arch_ || a.invers_ != b.invers_)
        return false;
    if (a.type_ == out_type_definition::block && a.memblock_ != b.memblock_)
        return false;
    if (a.type_ == out_type_definition::signal
        && (!(a.signal_ == b.signal_) || a.front_confirm_ != b.front_confirm_ || a.butt_ != b.butt_
            || !(a.stop_ == b.stop_)))
        return false;
    for (unsigned k = 0; k < a.conditions(); ++k) {
        if (a.is_algo_[k] != b.is_algo_[k])
            return false;
        if (a.is_algo_[k] ? !(a.alg_[k] == b.alg_[k]) : !(a.fml_[k] == b.fml_[k]))
            return false;
    }
    return true;
}

// Button and formula type are checked for outputs out of use as well, since they are written to
// the record either way; the conditions' contents only for outputs in use. Findings on formula k
// carry the number k + 1, those on algorithm k carry k + 4, so the two forms do not collide.
void output::do_validate(validator& v) const
{
    // A signalling output keeps the number whatever its signal, and the record holds 1..4.
    if (signal_ == signal_type_definition::light || signal_ == signal_type_definition::sound
        || type_ == out_type_definition::signal)
        check(v, butt_ >= 1 && butt_ <= 4,
              boost::wformat(L"Номер внешнего табло должен быть в диапазоне от %d до %d") % 1 % 4, 0);
    // The record codes "d" and "e" alike: a signalling output reads them as "d", another as "e", in
    // use or not.
    bool const signal = type_ == out_type_definition::signal;
    for (unsigned k = 0; k < conditions(); ++k) {
        formula_type const t = fml_[k].type();
        if (!is_algo_[k] && (signal ? t == formula_type_definition::e : t == formula_type_definition::d))
            check(v, false,
                  boost::wformat(signal ? L"Формула %s: тип «%s» не задаётся сигнальному выходу"
                                        : L"Формула %s: тип «%s» задаётся только сигнальному выходу")
                      % (k == 0 ? L"включения" : L"отключения") % t.title(),
                  int(k + 1));
    }
    // PWM is named separately because is_enabled() is true for it even with no condition set.
    if (!is_enabled() || type_ == out_type_definition::pwm)
        return;
    for (unsigned k = 0; k < MAX_FLM; ++k) {
        if (is_algo_[k]) {
            out_algo const& a = alg_[k];
            if (model_of(v).profile().res_block_required
                && ((type_ == out_type_definition::signal && k == 0) || type_ == out_type_definition::discrete))
                check(v, !a.str().empty(),
                      boost::wformat(L"В %s не задан алгоблок РЕЗ")
                          % (k == 0 ? L"формуле срабатывания" : L"формуле отключения"),
                      0, validator::record::warning);
            numbering const& nb = model_of(v).profile().channels;
            // Looks at blocks a change of kind left past the count. They are kept in memory and in
            // the document but not packed, so one that still has an operand is reported as not
            // existing.
            for (unsigned j = a.size(); j < out_algo::CAPACITY && j < nb.alg_count(); ++j)
                for (auto const& op : a[j].ops)
                    if (op.code != 0)
                        check(v, false,
                              (boost::wformat(L"Алгоблок %s: ") % channel::block_name(j, a.size())).str()
                                  + L"не существует",
                              int(k + 4));
            device_model const& dev = model_of(v);
            for (unsigned j = 0; j < a.size(); ++j)
                for (auto const& op : a[j].ops) {
                    if (op.code == 0)
                        continue;
                    std::wstring const prefix =
                        (boost::wformat(L"Алгоблок %s: ") % channel::block_name(j, a.size())).str();
                    channel const c(op.code - 1, nb);
                    // A channel switched off or a set point disabled still needs its code in the
                    // record; one that does not exist has none to check.
                    if (!c.check(*this, v, int(k + 4), prefix, validator::record::warning, op.mask)
                        && (!c.is_exists(dev) || c.is_alg(dev)))
                        continue;
                    // The record names the channel by a code; one it has no code for would read
                    // back as no operand or as another channel.
                    unsigned const code = algo_code(op, dev);
                    // The check is a round trip: the operand is encoded and decoded exactly as a
                    // write and a read would do it, and any difference is reported. This way the
                    // rules for boards and sections stay in algo_code() and algo_operand() alone.
                    out_algo::operand const back = algo_operand(code, dev);
                    std::wstring const unheld = prefix + L"канал " + c.name(dev)
                                                + (op.mask ? L" с уставкой" : L" без уставки")
                                                + L" не может храниться в контроллере";
                    if (code != 0 && one_code_input(c, dev)) {
                        // The layout's one code of a contact input or an analog output beside
                        // analog inputs: the controller takes it, reading it back may name an
                        // analog input's set point.
                        if (!check(v, op.mask == 0, unheld, int(k + 4)))
                            continue;
                        // Input 3 of the first board, a contact input beside analog ones, has code
                        // 4. Decoded as one of a pair, 4 gives b = 3, input 3 / 2 = 1 with the
                        // high set point. The write is still right, so this is only a warning.
                        check(v, back.code == op.code && back.mask == 0,
                              prefix + c.name(dev) + L" читается из контроллера как " + a.str(back), int(k + 4),
                              validator::record::warning);
                        continue;
                    }
                    // The set point is compared only when the channel came back, so one bad
                    // operand does not give two findings.
                    if (check(v, back.code == op.code, prefix + c.name(dev) + L" не может быть аргументом алгоблока",
                              int(k + 4)))
                        check(v, back.mask == op.mask, unheld, int(k + 4));
                }
            continue;
        }
        out_formula const& f = fml_[k];
        for (unsigned g = 0; g < out_formula::BR_COUNT; ++g) {
            bool const blank = std::all_of(f[g].begin(), f[g].end(), [](std::uint8_t b) { return b == 0; });
            // A blank group matters in the first condition of any kind, and in the second only for
            // discrete control.
            if ((type_ == out_type_definition::discrete || k == 0) && blank)
                check(v, false,
                      boost::wformat(L"Формула %s: Скобка %d не задана") % (k == 0 ? L"включения" : L"отключения")
                          % (g + 1),
                      int(k + 1), validator::record::warning);
            std::wstring const prefix = (boost::wformat(L"Скобка %d: ") % (g + 1)).str();
            for (unsigned j = 0; j < f[g].size(); ++j)
                if (f[g][j])
                    channel(int(j)).check(*this, v, int(k + 1), prefix, validator::record::warning, f[g][j]);
            // The record keeps a channel by its set points or by its state, as its kind has it, whatever
            // the channel's state.
            for (auto const& [ch, flags] : f.unheld(g, model_of(v)))
                check(v, false,
                      prefix + L"канал " + channel(int(ch), model_of(v).profile().channels).global_name()
                          + (flags & out_formula::SELF ? L" без уставки" : L" с уставкой")
                          + L" не может храниться в контроллере",
                      int(k + 1));
        }
    }
}

void output::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void output::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Needs the kind and the layout set beforehand, since conditions(), blocks() and the words of the
// texts come from them.
void output::load_formulas(s11n::storage const& node)
{
    // Both conditions the document keeps read back, the one the type does not use as well: it is
    // the output's again when its type changes back.
    for (unsigned k = 0; k < MAX_FLM; ++k) {
        wchar_t const* const key = k == 0 ? L"formula1" : L"formula2";
        // A condition the kind does not use may be absent from the document, and then it keeps its
        // value. One the kind uses is asked for regardless.
        if (k >= conditions() && node.find(key) == node.end())
            continue;
        s11n::storage const& c = node.get_child(key);
        // A condition without the key is read as a formula.
        bool algo = false;
        c.get(L"is_algo", algo);
        std::wstring text;
        if (algo) {
            c.get(L"alg", text);
            // Blocks a change of kind left past the count come back where they were.
            out_algo a;
            a.resize(blocks());
            a.set_words(layout_);
            // Words are demanded only for a text that is not empty, so an empty algorithm loads
            // even into an output without a layout.
            if (!text.empty())
                a = parse_kept_out_algo(text, blocks(), words_of(layout_));
            alg_[k] = a;
        } else {
            formula_type ft;
            c.get(L"type", ft);
            c.get(L"fml", text);
            out_formula f;
            // Words and type go in before the text, because the type decides which operators the
            // parser expects.
            f.set_words(layout_);
            f.set_type(ft);
            f.set_str(text);
            fml_[k] = f;
        }
        // Set last, after the parse has succeeded: if a text is rejected with an exception, this
        // condition keeps both its old contents and its old form.
        is_algo_[k] = algo;
    }
}

// Modules --------------------------------------------------------------------------------------

output_module::output_module(unsigned number, profile const& prof) : prof_(&prof)
{
    unit::set_num(number);
}

output_module::output_module(output_module const& o) : unit(o), prof_(o.prof_), type_(o.type_), len_(o.len_)
{
    unit::set_num(o.num());
    std::copy(o.outs_, o.outs_ + MAX_OUTS, outs_);
    // Needed after the copy: assigning an output leaves out its number and layout, so the new
    // outputs get them here from this module's number and profile.
    renumber();
}

// The module keeps its number and profile, so settings can be taken from another controller type:
// each output fits what it gets to its own layout, and a kind not offered there becomes "signal".
output_module& output_module::operator=(output_module const& o)
{
    if (this == &o)
        return *this;
    type_ = o.type_;
    std::copy(o.outs_, o.outs_ + MAX_OUTS, outs_);
    len_ = o.len_;
    return *this;
}

void output_module::renumber()
{
    for (unsigned i = 0; i < len_; ++i)
        outs_[i].set_num(num(), i, prof_->outputs_layout);
}

// A count above MAX_OUTS is cut. In module 0 the output at SOUND_NUM, if there is one, is set to a
// sound signal confirmed from the front panel; this happens on each call, overriding what was
// chosen for it.
void output_module::resize(unsigned n)
{
    len_ = std::min(n, MAX_OUTS);
    renumber();
    if (num() == 0 && len_ > SOUND_NUM) {
        outs_[SOUND_NUM].set_signal(signal_type_definition::sound);
        outs_[SOUND_NUM].set_front_confirm(true);
    }
}

bool operator==(output_module const& a, output_module const& b)
{
    return a.type_ == b.type_ && a.len_ == b.len_ && std::equal(a.outs_, a.outs_ + a.len_, b.outs_);
}

// The module goes out as one block, output i at i * record. Each output is packed into a full
// zeroed buffer first, because pack() uses RECORD_SIZE places even when the profile's record is
// shorter, and only the first `record` bytes are sent.
void output_module::do_write(protocol& p) const
{
    if (empty())
        return;
    device_model const& dev = model_of(p);
    unsigned const record = std::min(prof_->outputs[num()].record, output::RECORD_SIZE);
    std::vector<unsigned char> block(len_ * record, 0);
    for (unsigned i = 0; i < len_; ++i) {
        byte_t one[output::RECORD_SIZE] = {};
        outs_[i].pack(one, dev);
        write_part(outs_[i], block.data() + i * record, record);
        std::copy_n(one, record, block.data() + i * record);
    }
    p.write_mem(addr(), block);
}

void output_module::do_read(protocol& p)
{
    if (empty())
        return;
    device_model const& dev = model_of(p);
    unsigned const record = std::min(prof_->outputs[num()].record, output::RECORD_SIZE);
    std::vector<unsigned char> block(len_ * record, 0);
    p.read_mem(addr(), block);
    for (unsigned i = 0; i < len_; ++i) {
        byte_t one[output::RECORD_SIZE] = {};
        // The rest of the buffer stays zero, so fields past a short record are unpacked from
        // zeros, not from the next output's bytes.
        std::copy_n(block.data() + i * record, record, one);
        outs_[i].unpack(one, dev);
    }
}

// Reads into a copy of this module, so whatever a read does not touch, such as an unused second
// condition, is equal beforehand. Outputs out of use on both sides are skipped; the first
// difference ends the check with an exception.
void output_module::do_verify(protocol& p) const
{
    output_module fresh(*this);
    fresh.read(p);
    device_model const& dev = model_of(p);
    unsigned const record = std::min(prof_->outputs[num()].record, output::RECORD_SIZE);
    for (unsigned i = 0; i < len_; ++i) {
        if (!outs_[i].is_enabled() && !fresh.outs_[i].is_enabled())
            continue;
        // Compared as the record holds it: an operand of one code reads back as its board's.
        byte_t one[output::RECORD_SIZE] = {};
        outs_[i].pack(one, dev);
        // Cleared to match do_read(), which sees zeros past the record. Without this, a field the
        // record cannot hold would show up as a difference.
        std::fill(one + record, one + output::RECORD_SIZE, byte_t(0));
        // Our own output is put through the same write and read before comparing. If a contact
        // input's code comes back as another input's set point, both sides carry that change and
        // still match.
        output held(outs_[i]);
        held.unpack(one, dev);
        if (!(held == fresh.outs_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % outs_[i].name()).str());
    }
}

std::wstring output_module::type_title() const
{
    auto const rows = prof_->out_boards();
    // The profile's own title for the board comes first; a type its table lacks falls back to the
    // general title.
    auto const row = std::find_if(rows.first, rows.second, [&](module_row const& r) { return r.value == type_; });
    return row != rows.second ? row->record.title : type_.title();
}

void output_module::do_save(s11n::storage& node) const
{
    node.put(L"type", type_);
    for (unsigned i = 0; i < len_; ++i)
        outs_[i].save(node.put_child(L"output"));
}

void output_module::do_load(s11n::storage const& node)
{
    node.get(L"type", type_);
    load_list(node, L"output", outs_, len_, [&] { return name() + L" " + std::to_wstring(num() + 1) + L", выходы"; });
}

void output_module::do_validate(validator& v) const
{
    for (unsigned i = 0; i < len_; ++i)
        outs_[i].validate(v);
}

// Modules are built without sizes; resize() then takes the profile's counts and also numbers the
// outputs and gives them their layout. A count of 0 leaves the module empty, and reads and writes
// skip it.
output_modules::output_modules(profile const& prof) : modules_{output_module(0, prof), output_module(1, prof)}
{
    modules_[0].resize(prof.outputs[0].count);
    modules_[1].resize(prof.outputs[1].count);
    modules_[0].set_type(out_module(1u));
}

bool output_modules::has_pwm_out(device_model const& dev)
{
    for (unsigned m = 0; m < MAX_MODULES; ++m)
        for (unsigned i = 0; i < dev.outs()[m].size(); ++i) {
            output const& o = dev.outs()[m][i];
            if (o.is_enabled() && o.type() == out_type_definition::pwm)
                return true;
        }
    return false;
}

// Decided by the board fitted at position 0, not by any output's settings. A board type not listed
// here counts as having no such output.
bool output_modules::has_curr_out(device_model const& dev)
{
    static constexpr unsigned boards[] = {16, 17, 18, 30, 37, 38, 44, 45, 46, 47};
    return std::ranges::find(boards, dev.mod().int_inps(0)) != std::end(boards);
}

void output_modules::do_read(protocol& p)
{
    for (auto& m : modules_)
        m.read(p);
}

void output_modules::do_write(protocol& p) const
{
    for (auto const& m : modules_)
        m.write(p);
}

void output_modules::do_verify(protocol& p) const
{
    for (auto const& m : modules_)
        m.verify(p);
}

void output_modules::do_save(s11n::storage& node) const
{
    // Module 0 is saved even when empty, module 1 only where the profile gives it outputs.
    for (auto const& m : modules_)
        if (m.num() == 0 || m.prof().outputs[m.num()].count > 0)
            m.save(node.put_child(L"module"));
}

void output_modules::do_load(s11n::storage const& node)
{
    // Has to use the same condition as do_save(), so that the number of modules expected matches
    // what was written. A profile with no outputs in module 1 gives 1, and only modules_[0] is
    // loaded.
    unsigned const saved = unsigned(std::count_if(std::begin(modules_), std::end(modules_), [](output_module const& m) {
        return m.num() == 0 || m.prof().outputs[m.num()].count > 0;
    }));
    load_list(node, L"module", modules_, saved, *this);
}

void output_modules::do_validate(validator& v) const
{
    for (auto const& m : modules_)
        m.validate(v);
}

} // namespace kit::family42
