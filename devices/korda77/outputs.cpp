/*
 * Names, stores, transfers and checks the outputs of a КОРДА-77. A declarative field list carries
 * the regular members through record packing, documents and comparison; the delays, the archive
 * bit and the triggers are handled by hand around it, so a change of the record layout can touch
 * both places. Reading goes from the list through each output to unpack, which must settle the
 * output's type before its triggers, because the type decides how many there are and how many
 * blocks an algorithm has. Writing runs the other way through pack, and unwritable packs and
 * unpacks terms to find what would be lost. An output's place in the list, together with the case
 * type, decides its role, name and address.
 */
#include "outputs.hpp"

#include "channel.hpp"
#include "korda77.hpp"
#include "model/fields/record_places.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/names.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <typeinfo>

namespace korda77 {

using record = unit::validator::record;
using O = out_type_definition;

auto out_type_definition::all() -> std::pair<entry const*, entry const*>
{
    // The КОРДА-42 kinds' words.
    using kinds = family42::out_type_definition;
    // The words are looked up by kind while the values are this module's own, so the two
    // enumerations need not share numbers. The table is static because the returned pointers refer
    // into it.
    static entry const rows[] = {
        {signal, kinds::words(kinds::signal)},
        {discrete, kinds::words(kinds::discrete)},
        {start, kinds::words(kinds::start)},
        {block, kinds::words(kinds::block)},
    };
    return table_range(rows);
}

auto stop_type_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {
        {impulse, {L"impulse", L"Импульс 1с"}},
        {alarm, {L"alarm", L"Аварийный"}},
        {block, {L"block", L"Блокировочный"}},
        {permanent, {L"permanent", L"Постоянный"}},
    };
    return table_range(rows);
}

namespace {

// One trigger has this whole area, two split it into equal halves.
constexpr unsigned TRIGGER_AT = map.records.triggers, TRIGGER_BYTES = output::RECORD_SIZE - TRIGGER_AT;
// Input ids 12-23: the second own board.
constexpr unsigned SECOND_BOARD = map.counts.board_inputs, SECOND_BOARD_END = 2 * map.counts.board_inputs;

// Indexed by trigger. The keys name nodes in saved documents, so changing one makes older
// documents lose that trigger.
wchar_t const* const trigger_keys[] = {L"formula1", L"formula2"};
wchar_t const* const trigger_words[] = {L"включения", L"отключения"};

void save_delay(s11n::storage& node, wchar_t const* key, out_delay const& d)
{
    d.save(node.put_child(key));
}

// A document without the key leaves the delay as it was.
void load_delay(s11n::storage const& node, wchar_t const* key, out_delay& d)
{
    if (auto it = node.find(key); it != node.end())
        d.load(*it);
}

// Two bits per formula type in the record: type e of an output that is not a signal one is kept
// as 3, which such an output never reads as d.
unsigned type_code(formula_type t, out_type o)
{
    return t == formula_type_definition::e && !(o == O::signal) ? 3 : unsigned(t.value()) & 3;
}

// The inverse of type_code. Code 3 means e or d depending on the output's type, so that type has
// to be known before a formula kind is decoded.
formula_type type_of_code(unsigned code, out_type o)
{
    return formula_type(code == 3 && !(o == O::signal) ? unsigned(formula_type_definition::e) : code);
}

// The button number: its low two bits, and bit 7 for the second four.
struct butt_code {
    // Example: button 6 gives (6 - 1) % 4 = 1 in bits 0-1 and sets bit 7; reading back gives 1 + 1
    // + 4 = 6. A number outside 1..8 still packs but comes back different: 9 is stored as 0 with
    // bit 7 set and reads as 5. The range is checked in unwritable.
    static constexpr bool placed = true;
    static constexpr bool converted = true;
    void pack(byte_t* r, unsigned b) const
    {
        // Bit 7 is set but not cleared here, so the record has to start out zeroed.
        put_bits(r[4], 0, 2, (b - 1) % 4);
        if (b > 4)
            put_bit(r[4], 7, true);
    }
    void unpack(byte_t const* r, unsigned& b) const { b = get_bits(r[4], 0, 2) + 1 + (get_bit(r[4], 7) ? 4 : 0); }
    template <class Fn>
    void each_part(Fn&& fn) const
    {
        fn(fields::read_place{4, 0, 2}, L"");
        fn(fields::read_place{4, 7, 1}, L"");
    }
};

// The kind of trigger `slot`'s formula, in two bits of byte 0 coded by the output's type. An
// algorithm has no formula kind: its bits are 0, as a document keeps it.
struct formula_kind {
    // Trigger 0 has bits 6-7 and trigger 1 bits 4-5. The struct carries the type and the algorithm
    // flag of one output, so it is built anew for each output rather than stored in the field
    // list.
    static constexpr bool placed = true;
    static constexpr bool converted = true;
    unsigned slot;
    out_type type;
    bool algo;
    int first() const { return slot == 0 ? 6 : 4; }
    fields::read_place place() const { return {0, first(), 2}; }
    template <class F>
    void pack(byte_t* r, F const& fml) const
    {
        put_bits(r[0], first(), 2, algo ? 0u : type_code(fml[slot].type(), type));
    }
    template <class F>
    void unpack(byte_t const* r, F& fml) const
    {
        fml[slot].set_type(type_of_code(get_bits(r[0], first(), 2), type));
    }
};

} // namespace

// The fields of an output kept the regular way; the delays' record bytes, the inverted archive
// bit, the button number and the triggers are handled beside them.
struct output_fields {
    // The list is built once and shared by all outputs, so its lambdas take the output as an
    // argument instead of capturing one. The formula kinds at its end are decoded by type_, which
    // is listed ahead of them.
    static auto const& list()
    {
        using namespace fields;
        auto is_signal = [](output const& o) { return o.type_ == O::signal; };
        // A missing type is a signal output.
        auto load_type = [](s11n::storage const& node, wchar_t const* key, out_type& t) {
            out_type v;
            node.get(key, v);
            t = v;
        };
        auto save_type = [](s11n::storage& node, wchar_t const* key, out_type const& t) { node.put(key, t); };
        auto same_delay = [](out_delay const& a, out_delay const& b) {
            return a.count() == b.count() && a.is_coarse() == b.is_coarse();
        };
        // A trigger the output's type has no room for keeps no kind.
        auto kind_at = [](unsigned slot) {
            // With one trigger in use, slot 1 yields nullopt.
            return [slot](output const& o) {
                return slot < o.triggers() ? std::optional(formula_kind{slot, o.type_, o.is_algo_[slot]})
                                           : std::nullopt;
            };
        };
        static auto const l =
            make(field(L"pos", &output::posit_).named(L"Наименование").eq(text_eq(output::TEXT_SIZE)),
                 field(L"type", &output::type_).at(bits{0, 0, 3}).stored(save_type, load_type).named(L"Тип"),
                 field(L"del_on", &output::del_on_)
                     .named(L"Задержка срабатывания")
                     .stored(save_delay, load_delay)
                     .eq(same_delay),
                 field(L"del_off", &output::del_off_)
                     .named(L"Время принудительного отключения")
                     .stored(save_delay, load_delay)
                     .eq(same_delay),
                 field(L"arch", &output::arch_).named(L"Отключение от архива"),
                 field(L"invers", &output::invers_).named(L"Инверсия").at(bits{1, 6}),
                 field(L"memblock", &output::memblock_).named(L"Блокировка с памятью").at(bits{1, 1}),
                 field(L"signal", &output::signal_).at(bits{4, 2, 2}).named(L"Сигнализация").when(is_signal),
                 field(L"stop", &output::stop_).at(bits{4, 4, 2}).named(L"Останов").when(is_signal),
                 field(L"front_confirm", &output::front_confirm_)
                     .named(L"Разрешить квитирование с передней панели")
                     .at(bits{4, 6})
                     .when(is_signal),
                 field(L"butt", &output::butt_).at(butt_code{}).named(L"Внешнее табло").when(is_signal),
                 field(nullptr, &output::case_), placed_only(&output::fml_, moves(kind_at(0)), L"Вид условия"),
                 placed_only(&output::fml_, moves(kind_at(1)), L"Вид условия"));
        return l;
    }
};

// The callbacks return references into the output, so a view edits the live trigger. Their last
// one limits the views to triggers the type uses.
std::vector<fields::entry_view<output>> output::field_views()
{
    auto out = fields::views<output>(output_fields::list());
    // The triggers, kept by hand under "formula1" and "formula2".
    fields::add_condition_views<output>(
        out, MAX_FLM, [](output& o, unsigned i) -> bool& { return o.is_algo_[i]; },
        [](output& o, unsigned i) -> out_formula& { return o.fml_[i]; },
        [](output& o, unsigned i) -> out_algo& { return o.alg_[i]; },
        [](output const& o, unsigned i) { return i < o.triggers(); });
    return out;
}

// Outputs --------------------------------------------------------------------------------------

output::output()
{
    // Gives both algorithms the block count of the default type, which they do not have by
    // themselves.
    set_type(type_);
}

// Copies first, then swaps. The copy is given this output's case type before the swap, so that the
// swap hands the same value back; the number stays because swap leaves the base class alone.
output& output::operator=(output const& o)
{
    if (this != &o) {
        output copy(o);
        copy.case_ = case_;
        swap(copy);
    }
    return *this;
}

// A new data member has to be added here as well, or assignment will silently drop it. The unit
// part is left out on purpose of keeping the place in the list.
void output::swap(output& o)
{
    using std::swap;
    swap(posit_, o.posit_);
    swap(arch_, o.arch_);
    swap(invers_, o.invers_);
    swap(memblock_, o.memblock_);
    swap(case_, o.case_);
    swap(type_, o.type_);
    swap(del_on_, o.del_on_);
    swap(del_off_, o.del_off_);
    swap(signal_, o.signal_);
    swap(stop_, o.stop_);
    swap(front_confirm_, o.front_confirm_);
    swap(butt_, o.butt_);
    swap(is_algo_, o.is_algo_);
    swap(fml_, o.fml_);
    swap(alg_, o.alg_);
}

// Takes an offset in the wide-case numbering, not a place in the list; channel_offset converts.
// The number after W counts from the sound output, so the one right after it is W01.
std::wstring output::name(unsigned offset)
{
    if (offset < outputs::MAX_LAMPS)
        return lamp_name(offset);
    if (offset == outputs::SOUND_NUM)
        return L"Выход ЗВ";
    return (boost::wformat(L"Выход W%02d") % (offset - outputs::SOUND_NUM)).str();
}

// Eight lamps to a letter, counted from 1: n = 10 gives letter 10 / 8 = 1, Б, and number 10 % 8 +
// 1 = 3, "ЛАМПА Б03".
std::wstring output::lamp_name(unsigned n)
{
    return (boost::wformat(L"ЛАМПА %c%02d") % wchar_t(L'А' + n / 8) % (n % 8 + 1)).str();
}

std::wstring output::full_name() const
{
    // Trimming serves the test alone: a position of nothing but spaces counts as none, while any
    // other is appended with its spaces.
    if (boost::algorithm::trim_copy(posit_).empty())
        return name();
    return name() + L" - " + posit_;
}

// Places 0-7 are the same lamps in both cases. In a narrow case the first module output has place
// 9 and becomes 9 + 24 - 8 = 25, the same offset as in a wide one.
unsigned output::channel_offset() const
{
    unsigned const n = num();
    return case_ == case_type_definition::small && n > 7 ? n + outputs::MAX_LAMPS - 8 : n;
}

bool output::is_lamp() const
{
    return num() < outputs::lamps_count(case_);
}

bool output::is_sound() const
{
    return num() == outputs::lamps_count(case_);
}

// An output outside a list has INVALID_NUM, which has to be ruled out first because the comparison
// alone could take it for a module output.
bool output::is_pure() const
{
    return num() != INVALID_NUM && num() > outputs::lamps_count(case_);
}

// The flag of each trigger picks which content counts: a filled formula kept behind an algorithm
// flag does not enable the output, nor the reverse.
bool output::is_enabled() const
{
    for (unsigned i = 0; i < MAX_FLM; ++i)
        if (is_algo_[i] ? !alg_[i].empty() : !fml_[i].empty())
            return true;
    return false;
}

// Any change of type_ has to be followed by this resize, since parsing, packing and unpacking an
// algorithm work with its present block count. The code that fills type_ through the field list
// calls it afterwards for that reason.
void output::set_type(out_type t)
{
    type_ = t;
    for (auto& a : alg_)
        a.resize(out_algo::MAX_BLOCKS / triggers());
}

// Looks at slots 12 to 23 of both groups in both triggers, even where the trigger is set to an
// algorithm or is not used by the type. Channels named by algorithm blocks are not examined.
bool output::uses_inputs_12_23() const
{
    for (auto const& f : fml_)
        for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
            if (std::any_of(f[g].begin() + SECOND_BOARD, f[g].begin() + SECOND_BOARD_END,
                            [](std::uint8_t b) { return b != 0; }))
                return true;
    return false;
}

void output::clear_inputs_12_23()
{
    for (auto& f : fml_)
        for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
            std::fill(f[g].begin() + SECOND_BOARD, f[g].begin() + SECOND_BOARD_END, std::uint8_t(0));
}

// Collects every fault instead of stopping at the first. Causes are 0 or 1 for the formula of a
// trigger, 3 or 4 for its algorithm, and BUTT_CAUSE for the button.
std::vector<output::fault> output::unwritable(korda77 const& dev) const
{
    std::vector<fault> out;
    // An output out of use is written all the same: the button number and the formula kinds its
    // record cannot hold are refused either way. The record holds 1..8; another number reads back as
    // one of them.
    bool const signal = type_ == O::signal;
    if (signal && (butt_ < 1 || butt_ > 8))
        out.push_back(
            {(boost::wformat(L"Номер внешнего табло должен быть в диапазоне от %d до %d") % 1 % 8).str(), BUTT_CAUSE});
    for (unsigned i = 0; i < triggers(); ++i) {
        formula_type const t = fml_[i].type();
        if (!is_algo_[i] && (signal ? t == formula_type_definition::e : t == formula_type_definition::d))
            out.push_back({(boost::wformat(signal ? L"Формула %s: тип «%s» не задаётся сигнальному выходу"
                                                  : L"Формула %s: тип «%s» задаётся только сигнальному выходу")
                            % trigger_words[i] % t.title())
                               .str(),
                           int(i)});
    }
    // The set point checks below concern channels, and an output without content names none.
    if (!is_enabled())
        return out;
    // A measuring input's term needs its set point, a contact input's has none.
    auto set_point_lost = [&dev](unsigned id, bool with) {
        return channel(int(id)).name(dev) + (with ? L" с уставкой" : L" без уставки")
               + L" ↓ или ↑ не передаётся в контроллер";
    };
    for (unsigned i = 0; i < triggers(); ++i) {
        int const cause = int(i);
        if (is_algo_[i]) {
            unsigned const count = out_algo::MAX_BLOCKS / triggers();
            for (unsigned b = 0; b < count; ++b)
                for (auto const& arg : alg_[i][b].args)
                    if (arg.channel != 0 && (arg.limits != 0) != (algo_argument(algo_code(arg, dev), dev).limits != 0))
                        out.push_back({L"Алгоблок " + algo_block_name(b, count) + L": "
                                           + set_point_lost(arg.channel - 1, arg.limits != 0),
                                       cause + 3});
            continue;
        }
        out_formula const& f = fml_[i];
        // A term the controller has no place for does not come back.
        std::uint8_t packed[out_formula::PACKED_SIZE] = {};
        // Packing into a zeroed buffer and unpacking into a fresh formula shows exactly which bits
        // survive. For a slot holding SELF and LOW that comes back with LOW alone, lost is SELF.
        f.pack(packed, sizeof packed, dev);
        out_formula back;
        back.unpack(packed, sizeof packed, dev);
        for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
            for (unsigned s = 0; s < unsigned(channel::OUTPUTS); ++s)
                if (const std::uint8_t lost = f[g][s] & ~back[g][s]; lost && channel(int(s)).inp(dev))
                    out.push_back({(boost::wformat(L"Скобка %d: ") % (g + 1)).str()
                                       + set_point_lost(s, !(lost & out_formula::SELF)),
                                   cause});
    }
    return out;
}

// Records lie by the wide-case numbering: the sound output of a narrow case, place 8, uses record
// 8 + 16 = 24, and records 8-23 go unused there.
unsigned output::record_addr() const
{
    unsigned const k = case_ == case_type_definition::small && num() >= 8 ? outputs::MAX_LAMPS - 8 : 0;
    return RECORDS_ADDR + RECORD_SIZE * (num() + k);
}

// Valid for module outputs. Texts are counted from the sound output, so the first module output
// has slot 1 in either case (9 - 8 or 25 - 24). For a lamp the unsigned subtraction would wrap.
unsigned output::text_addr() const
{
    return TEXTS_ADDR + TEXT_SIZE * (num() - outputs::lamps_count(case_));
}

void output::pack(std::uint8_t* r, std::size_t length, korda77 const& dev) const
{
    // A short buffer is left untouched and the caller gets no sign of it.
    if (length < RECORD_SIZE)
        return;
    output_fields::list().pack(*this, r);
    unsigned const n = triggers();
    put_bit(r[1], 2, is_algo_[0]);
    // With one trigger, bit 3 is not written and keeps the caller's zero.
    if (n == 2)
        put_bit(r[1], 3, is_algo_[1]);
    put_bit(r[1], 4, del_on_.is_coarse());
    put_bit(r[1], 5, del_off_.is_coarse());
    // Kept inverted: a zero bit means the archive flag is on, so an all-zero record reads as arch_
    // = true.
    put_bit(r[1], 7, !arch_);
    r[2] = del_on_.count();
    r[3] = del_off_.count();
    unsigned const area = TRIGGER_BYTES / n;
    for (unsigned i = 0; i < n; ++i) {
        std::uint8_t* at = r + TRIGGER_AT + area * i;
        if (is_algo_[i]) {
            // set_alg stores an algorithm with whatever count it has, so a copy is brought to the
            // count of the type. With two triggers that is 18 blocks of three bytes, 54 bytes, as
            // many as a packed formula takes.
            out_algo a = alg_[i];
            a.resize(out_algo::MAX_BLOCKS / n);
            a.pack(at, area, dev);
        } else {
            fml_[i].pack(at, out_formula::PACKED_SIZE, dev);
        }
    }
}

void output::unpack(std::uint8_t const* r, std::size_t length, korda77 const& dev)
{
    if (length < RECORD_SIZE)
        return;
    output_fields::list().unpack(*this, r);
    // The field list has just overwritten type_ directly; the block counts must follow before any
    // algorithm is unpacked.
    set_type(type_);
    del_on_ = out_delay(r[2], get_bit(r[1], 4));
    del_off_ = out_delay(r[3], get_bit(r[1], 5));
    arch_ = !get_bit(r[1], 7);
    unsigned const n = triggers(), area = TRIGGER_BYTES / n;
    for (unsigned i = 0; i < n; ++i) {
        std::uint8_t const* at = r + TRIGGER_AT + area * i;
        is_algo_[i] = get_bit(r[1], 2 + int(i));
        if (is_algo_[i])
            alg_[i].unpack(at, area, dev);
        else
            fml_[i].unpack(at, out_formula::PACKED_SIZE, dev);
    }
    // The callback packs the state just read, so this has to stay after the last member is set.
    fields::name_unkept(*this, output_fields::list(), *this, r, unsigned(RECORD_SIZE),
                        [&](byte_t* again) { pack(again, RECORD_SIZE, dev); });
}

// Compares the triggers the type uses, and of each just the form its flag selects; content kept in
// the other form or in an unused second trigger makes no difference.
bool operator==(output const& a, output const& b)
{
    if (typeid(a) != typeid(b) || !output_fields::list().equal(a, b))
        return false;
    for (unsigned i = 0; i < a.triggers(); ++i) {
        if (a.is_algo_[i] != b.is_algo_[i])
            return false;
        if (a.is_algo_[i] ? !(a.alg_[i] == b.alg_[i]) : !(a.fml_[i] == b.fml_[i]))
            return false;
    }
    return true;
}

// The cast throws std::bad_cast if the protocol serves another kind of device. The record is
// zeroed first, as pack requires.
void output::do_write(protocol& p) const
{
    auto const& dev = dynamic_cast<korda77 const&>(*p.dev());
    std::uint8_t r[RECORD_SIZE] = {};
    pack(r, RECORD_SIZE, dev);
    p.write_mem(record_addr(), r, RECORD_SIZE);
    if (is_pure()) {
        std::uint8_t text[TEXT_SIZE] = {};
        protocol::encode_str(posit_, text, TEXT_SIZE);
        p.write_mem(text_addr(), text, TEXT_SIZE);
    }
}

void output::do_read(protocol& p)
{
    auto const& dev = dynamic_cast<korda77 const&>(*p.dev());
    std::uint8_t r[RECORD_SIZE] = {};
    p.read_mem(record_addr(), r, RECORD_SIZE);
    unpack(r, RECORD_SIZE, dev);
    // Lamps and the sound output have no text in the controller and keep the position they had.
    if (is_pure()) {
        std::uint8_t text[TEXT_SIZE] = {};
        p.read_mem(text_addr(), text, TEXT_SIZE);
        set_posit(protocol::decode_str(text, TEXT_SIZE));
    }
}

// Both triggers are saved whatever the type, so a second one survives while the output has no use
// for it. The form not selected by the flag is not saved.
void output::do_save(s11n::storage& node) const
{
    output_fields::list().save(*this, node);
    for (unsigned i = 0; i < MAX_FLM; ++i) {
        s11n::storage& c = node.put_child(trigger_keys[i]);
        c.put(L"is_algo", is_algo_[i]);
        if (is_algo_[i]) {
            c.put(L"alg", alg_[i].str(), true);
        } else {
            c.put(L"type", fml_[i].type());
            c.put(L"fml", fml_[i].str(), true);
        }
    }
}

void output::do_load(s11n::storage const& node)
{
    output_fields::list().load(*this, node);
    // Before the triggers: an algorithm text is read with the present block count.
    set_type(type_);
    // A discrete output needs both triggers; another keeps a second one it has.
    for (unsigned i = 0; i < MAX_FLM; ++i) {
        s11n::storage::const_iterator c;
        if (!node.find(trigger_keys[i], i < triggers(), c))
            continue;
        // A trigger without the key is a formula, as a new output's.
        bool algo = false;
        c->get(L"is_algo", algo);
        is_algo_[i] = algo;
        if (algo) {
            std::wstring text;
            c->get(L"alg", text);
            alg_[i].set_str(text);
        } else {
            formula_type t;
            c->get(L"type", t);
            std::wstring text;
            c->get(L"fml", text);
            // The type goes first, because the formula text is read with the words of the type set
            // at that moment.
            fml_[i].set_type(t);
            fml_[i].set_str(text);
        }
    }
}

// Faults of transfer are errors even for an output out of use; the checks of content below are
// skipped for such an output.
void output::do_validate(validator& v) const
{
    for (fault const& f : unwritable(dynamic_cast<korda77 const&>(v.dev())))
        v.add({record::error, f.text, this, f.cause});
    if (!is_enabled())
        return;
    for (unsigned i = 0; i < MAX_FLM; ++i) {
        if (is_algo_[i])
            validate_alg(i, v);
        else
            validate_fml(i, v);
    }
}

void output::validate_fml(unsigned i, validator& v) const
{
    out_formula const& f = fml_[i];
    for (unsigned g = 0; g < out_formula::BR_COUNT; ++g) {
        bool const blank = std::all_of(f[g].begin(), f[g].end(), [](std::uint8_t b) { return b == 0; });
        // An empty group matters where the trigger is in use: the first one for each type, the
        // second for a discrete output.
        if ((i == 0 || type_ == O::discrete) && blank)
            v.add({record::warning,
                   (boost::wformat(L"Формула %s: Скобка %d не задана") % trigger_words[i] % (g + 1)).str(), this,
                   int(i)});
        std::wstring const prefix = (boost::wformat(L"Скобка %d: ") % (g + 1)).str();
        for (unsigned s = 0; s < f[g].size(); ++s)
            if (f[g][s])
                channel(channel::number(int(s))).check(*this, v, int(i), prefix, record::warning, f[g][s]);
    }
}

void output::validate_alg(unsigned i, validator& v) const
{
    out_algo const& a = alg_[i];
    // Blocks past the present count that still name a channel, such as 18-35 when 18 are counted,
    // are errors because pack writes the counted blocks alone.
    for (unsigned b = a.size(); b < out_algo::MAX_BLOCKS; ++b)
        for (auto const& arg : a[b].args)
            if (arg.channel != 0)
                v.add({record::error, L"Алгоблок " + algo_block_name(b, a.size()) + L": не существует", this,
                       int(i + 3)});
    for (unsigned b = 0; b < a.size(); ++b)
        for (auto const& arg : a[b].args)
            if (arg.channel != 0)
                channel(int(arg.channel - 1))
                    .check(*this, v, int(i + 3), L"Алгоблок " + algo_block_name(b, a.size()) + L": ", record::warning,
                           arg.limits);
}

// The list ---------------------------------------------------------------------------------------

outputs::outputs()
{
    renumber();
    init(modif());
    // Called explicitly because init returns early when the case type equals the default one.
    reset();
}

// Copied outputs have no number, so they are numbered again before use. reset then writes the
// lamps' and the sound output's fixed formulas and archive flags, so a copy can differ from its
// source.
outputs::outputs(outputs const& o) : unit(o), outs_(o.outs_), case_(o.case_), mount_(o.mount_)
{
    renumber();
    reset();
}

// Assigns output by output, which leaves each number and case type in place; case_ and mount_ of
// the list are not taken over either.
outputs& outputs::operator=(outputs const& o)
{
    if (this == &o)
        return *this;
    outputs copy(o);
    for (unsigned i = 0; i < MAX_TOTAL; ++i)
        outs_[i] = copy.outs_[i];
    return *this;
}

void outputs::renumber()
{
    for (unsigned i = 0; i < MAX_TOTAL; ++i)
        outs_[i].set_num(i);
}

unsigned outputs::lamps_count(case_type c)
{
    switch (c.value()) {
    case case_type_definition::large: return MAX_LAMPS;
    case case_type_definition::small: return 8;
    }
    return 0;
}

void outputs::init(modif const& m)
{
    case_type const old = case_;
    case_ = m.case_kind();
    mount_ = m.mount();
    renumber();
    // The same case type keeps the present outputs; just the mount and the numbers have been
    // refreshed by then.
    if (old == case_)
        return;
    for (unsigned i = 0; i < MAX_TOTAL; ++i) {
        outs_[i] = output();
        outs_[i].set_num(i);
    }
    reset();
}

void outputs::reset()
{
    unsigned const lamps = lamps_count();
    // Output assignment keeps the old case type, so defaults made by init learn the new one here.
    for (unsigned i = 0; i < size(); ++i)
        outs_[i].set_dev_case_type(case_);
    // Each lamp shows its own input: "(Вход NN) или (Вход NN)" of type a; the sound output sounds
    // while any lamp input is on: "(Вход 01 к …) л (Вход 01 к …)" of type d.
    out_formula sound;
    sound.set_type(formula_type(formula_type_definition::d));
    for (unsigned i = 0; i < lamps; ++i) {
        out_formula f;
        for (unsigned g = 0; g < out_formula::BR_COUNT; ++g) {
            // Slot i is input i, so lamp 0 gets input 01 in both groups and the sound output
            // gathers all of them.
            f[g][i] = out_formula::SELF;
            sound[g][i] = out_formula::SELF;
        }
        outs_[i].set_arch(true);
        outs_[i].set_fml(f, 0);
    }
    // The sound output follows the last lamp: place 8 in a narrow case, 24 in a wide one.
    outs_[lamps].set_signal(signal_type(signal_type_definition::sound));
    outs_[lamps].set_fml(sound, 0);
}

bool outputs::uses_inputs_12_23() const
{
    return std::any_of(outs_.begin(), outs_.begin() + size(), [](output const& o) { return o.uses_inputs_12_23(); });
}

void outputs::clear_inputs_12_23()
{
    for (unsigned i = 0; i < size(); ++i)
        outs_[i].clear_inputs_12_23();
}

bool operator==(outputs const& a, outputs const& b)
{
    // The case is compared first, so both lists have the same number of outputs in use by the time
    // the ranges are compared.
    return a.case_ == b.case_ && std::equal(a.outs_.begin(), a.outs_.begin() + a.size(), b.outs_.begin());
}

void outputs::do_read(protocol& p)
{
    for (unsigned i = 0; i < size(); ++i)
        outs_[i].read(p);
}

void outputs::do_write(protocol& p) const
{
    for (unsigned i = 0; i < size(); ++i)
        outs_[i].write(p);
}

// Reads the controller into a second list of the same case type, since names, addresses and the
// number of outputs depend on it. An output empty on both sides is not compared; the first
// difference throws.
void outputs::do_verify(protocol& p) const
{
    modif m;
    m.set_case_kind(case_);
    outputs there;
    there.init(m);
    there.read(p);
    for (unsigned i = 0; i < size(); ++i) {
        output const& theirs = there.outs_[i];
        // The controller keeps no text of a lamp or of the sound output.
        output mine(outs_[i]);
        if (!outs_[i].is_pure())
            mine.set_posit(theirs.posit());
        if ((outs_[i].is_enabled() || theirs.is_enabled()) && !(mine == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % outs_[i].name()).str());
    }
}

void outputs::do_save(s11n::storage& node) const
{
    // All MAX_TOTAL outputs are saved, including those past size() in a narrow case. The list's
    // case and mount are not written; they come from init.
    for (auto const& o : outs_)
        o.save(node.put_child(L"output"));
}

void outputs::do_load(s11n::storage const& node)
{
    load_list(node, L"output", outs_, MAX_TOTAL, *this);
}

void outputs::do_validate(validator& v) const
{
    // In a box mount the lamps and the sound output are not checked.
    unsigned const first = mount_ == mount_type_definition::box ? pure_outs_start() : 0;
    for (unsigned i = first; i < size(); ++i)
        outs_[i].validate(v);
}

} // namespace korda77
