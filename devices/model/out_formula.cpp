/*
 * Keeps a formula as one entry a channel and converts it to text and to bit groups and back. An
 * entry's first word marks what is used, either the channel itself (STATE_BIT) or set points in
 * bits 0-7, and its second word marks what is inverted. formula_layout assigns bit positions to
 * channels, and pack and unpack need the same layout to understand each other. Parsing uses a Qi
 * grammar that writes into a fresh formula through get_chan and set_chan. Sizes, numbering and the
 * default language come from the bound module profile, so the profile must be bound first.
 */
#include "model/out_formula.hpp"

#include <stdexcept>

#include <boost/format.hpp>

#include "formula/out_language.hpp"
#include "model/channel.hpp"
#include "model/module_profile.hpp"

namespace kit {

std::pair<const formula_type_definition::entry*, const formula_type_definition::entry*> formula_type_definition::all()
{
    static const entry rows[] = {
        {a, {L"a", L"и"}},
        {b, {L"b", L"или"}},
        {c, {L"c", L"к"}},
    };
    return {std::begin(rows), std::end(rows)};
}

std::pair<std::wstring, std::wstring> formula_operators(unsigned type)
{
    // The second string joins the terms in str and is the word the grammar accepts; a type above 2
    // throws.
    switch (type) {
    case 0: return {L"", L"и"};
    case 1: return {L"", L"или"};
    case 2: return {L"", L"к"};
    }
    throw std::invalid_argument("formula_operators type");
}

unsigned out_formula::size()
{
    unsigned const n = module_profile().formula.entries;
    return n < MAX_LEN ? n : MAX_LEN;
}

unsigned out_formula::group_bits()
{
    return module_profile().formula.group_bits;
}

unsigned out_formula::channel_count()
{
    unsigned const n = size();
    int const alg = module_profile().numbers.alg;
    // get_chan and set_chan stop at numbers.alg: size 300 with alg 200 gives 200, while alg 0 or
    // 400 leaves 300.
    return alg > 0 && unsigned(alg) < n ? unsigned(alg) : n;
}

const out_formula::chan& out_formula::get_chan(unsigned group, unsigned id) const
{
    // The product is formed in 64 bits, so a large group cannot wrap round to a valid index.
    const unsigned long long i = 1ull * group * size() + id;
    if (i >= channel_count())
        throw std::out_of_range("Invalid index");
    return chans_[i];
}

void out_formula::set_chan(unsigned group, unsigned id, std::uint16_t first, std::uint16_t second)
{
    const unsigned long long i = 1ull * group * size() + id;
    // Unlike in get_chan, an index outside the range is ignored without an error.
    if (i < channel_count())
        chans_[i] = {first, second};
}

bool out_formula::empty() const
{
    for (const auto& c : chans_)
        if (c.first)
            return false;
    return true;
}

void out_formula::clear()
{
    for (auto& c : chans_)
        c = chan();
}

std::wstring out_formula::str() const
{
    static const wchar_t* const captions[] = {L"LL", L"L", L"LT", L"HT", L"H", L"HH", L"V-", L"V+"};
    const std::wstring word = formula_operators(type_.value()).second;
    const std::wstring joint = L" " + word + L" ";
    std::wstring text;
    for (unsigned i = 0, n = size(); i < n; ++i) {
        const chan& c = chans_[i];
        if (!c.first)
            continue;
        const int net = module_profile().numbers.net;
        // Numbers from net on are network parameters, named by their offset: net 400 and i 402
        // give net_name(2).
        const std::wstring name =
            int(i) >= net ? channel::net_name(static_cast<int>(i) - net) : channel(static_cast<int>(i)).operand_name();
        if (c.first & STATE_BIT) {
            text += (c.second ? L"не " : L"") + name + joint;
            continue;
        }
        // A set point adds its caption right after the name; first = 0x30 gives two terms, ending
        // in H and HH.
        for (unsigned v = 0; v < 8; ++v)
            if (c.first & (1u << v))
                text += ((c.second & (1u << v)) ? L"не " : L"") + name + captions[v] + joint;
    }
    if (text.empty())
        return text;
    // Each term was followed by the joining word, so the last one is cut off; the outer brackets
    // are required again by the parser.
    text.resize(text.size() - joint.size());
    return L"(" + text + L")  ";
}

void out_formula::set_str(const std::wstring& text)
{
    if (text.empty())
        clear();
    else
        *this = parse_out_formula(text, type_.value());
}

namespace {

void set_bit(std::uint8_t* buffer, std::size_t size, unsigned bit, bool on)
{
    if (bit / 8 >= size)
        return;
    if (on)
        buffer[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    else
        buffer[bit / 8] &= static_cast<std::uint8_t>(~(1u << (bit % 8)));
}

bool get_bit(const std::uint8_t* buffer, std::size_t size, unsigned bit)
{
    return bit / 8 < size && (buffer[bit / 8] >> (bit % 8)) & 1;
}

} // namespace

void out_formula::pack(std::uint8_t* buffer, std::size_t size, const std::vector<formula_slot>& layout) const
{
    const unsigned half = group_bits();
    // Both halves are cleared first, the use bits and the inversion bits, so channels missing from
    // the layout leave zeros. With 256 bits in a half this is 64 bytes, or fewer in a shorter
    // buffer.
    for (std::size_t i = 0; i < size && i < 2 * half / 8; ++i)
        buffer[i] = 0;
    for (const auto& s : layout) {
        if (s.channel < 0 || s.channel >= static_cast<int>(out_formula::size()))
            continue;
        const chan& c = chans_[s.channel];
        if (s.discrete) {
            const bool used = c.first & STATE_BIT;
            set_bit(buffer, size, s.position, used);
            // With half 256, position 10 marks use at byte 1 bit 2 and inversion at byte 33 bit 2.
            // Inversion is written only for a used channel.
            set_bit(buffer, size, s.position + half, used && (c.second & STATE_BIT));
            continue;
        }
        for (unsigned v = 0; v < 8; ++v) {
            const bool used = c.first & (1u << v);
            set_bit(buffer, size, s.position + v, used);
            set_bit(buffer, size, s.position + v + half, used && (c.second & (1u << v)));
        }
    }
}

void out_formula::unpack(const std::uint8_t* buffer, std::size_t size, const std::vector<formula_slot>& layout)
{
    // Entries not in the layout or with no use bit end up empty; the type is not part of the bits
    // and stays.
    clear();
    const unsigned half = group_bits();
    for (const auto& s : layout) {
        if (s.channel < 0 || s.channel >= static_cast<int>(out_formula::size()))
            continue;
        chan& c = chans_[s.channel];
        if (s.discrete) {
            if (get_bit(buffer, size, s.position)) {
                c.first = STATE_BIT;
                c.second = get_bit(buffer, size, s.position + half) ? STATE_BIT : 0;
            }
            continue;
        }
        for (unsigned v = 0; v < 8; ++v) {
            // An inversion bit without its use bit is ignored, as pack never writes one.
            if (!get_bit(buffer, size, s.position + v))
                continue;
            c.first |= static_cast<std::uint16_t>(1u << v);
            if (get_bit(buffer, size, s.position + v + half))
                c.second |= static_cast<std::uint16_t>(1u << v);
        }
    }
}

std::vector<formula_slot> formula_layout(const std::vector<formula_module>& modules,
                                         const std::vector<bool>& extern_discrete, const formula_places& places)
{
    std::vector<formula_slot> layout;
    unsigned position = 0;
    for (const auto& m : modules) {
        // Kind 1 moves to bit 64 wherever the modules before it ended.
        if (m.kind == 1)
            position = 64;
        const unsigned start = m.slots ? m.first : position;
        for (std::size_t i = 0; i < m.inputs.size(); ++i) {
            const auto& [channel, discrete] = m.inputs[i];
            // With m.first 0 and 4 slots, input 5 gets 0 + 8 * 1 + 1 = 9: the inputs go round the
            // slots, one byte a slot. Without slots they follow one another.
            const unsigned at = m.slots ? start + 8 * unsigned(i % m.slots) + unsigned(i / m.slots) : position;
            layout.push_back({channel, at, m.kind == 2 || discrete});
            // A discrete input outside kind 2 uses one bit but still takes up 8, so what follows
            // keeps its place.
            position += m.kind == 2 ? 1 : 8;
        }
    }
    // The rest starts at the fixed bit 152 whatever the modules used. With 2 calcs at 152 and 160
    // and 3 externs at 168, 176 and 184, the outputs begin at 192.
    unsigned at = 152;
    for (unsigned k = 0; k < places.calcs; ++k, at += 8)
        layout.push_back({places.calc + int(k), at, false});
    const unsigned externs = extern_discrete.size() < 8 ? unsigned(extern_discrete.size()) : 8;
    for (unsigned k = 0; k < externs; ++k, at += 8)
        layout.push_back({places.extrn + int(k), at, bool(extern_discrete[k])});
    for (unsigned k = 0; k < places.outs; ++k, ++at)
        layout.push_back({places.out + int(k), at, true});
    for (unsigned k = 0; k < out_formula::NET_COUNT; ++k, ++at)
        layout.push_back({places.net + int(k), at, true});
    return layout;
}

// The grammar of formula texts; its actions fill the target as the text is read.
class formula_grammar {
public:
    struct context {
        out_formula* target = nullptr;
        const formula_language* language = nullptr;
        std::pair<std::wstring, std::wstring> operators;
        unsigned group = 0;
        unsigned kind = ~0u;
        std::uint32_t number = ~0u;
        std::uint8_t negated = 0;
        std::uint8_t bit = 8;

        void set_negated() { negated = 1; }
        void take(const out_reference& r)
        {
            kind = r.kind;
            number = r.number;
            // bit stays 8 for an operand without a set point, which stands for the channel itself.
            if (r.limit >= 0)
                bit = static_cast<std::uint8_t>(r.limit);
        }
        // False when the channel is named both as itself and by a set point: one entry shows and
        // packs either, never both.
        bool store(long long c)
        {
            bool stored = true;
            // A number outside the formula's channels is accepted and adds no entry; the signed
            // 64-bit c lets number 0 with base 0 arrive as -1 rather than wrap.
            if (c >= 0 && c < static_cast<long long>(out_formula::channel_count())) {
                const auto& e = target->get_chan(group, static_cast<unsigned>(c));
                const auto mask = static_cast<std::uint16_t>(1u << bit);
                const auto state = out_formula::STATE_BIT;
                // Set points of one channel add up: first = 0x04 and bit 5 give 0x24. Mixing them
                // with the channel itself is refused.
                stored = !e.first || (e.first == state) == (mask == state);
                if (stored)
                    target->set_chan(group, static_cast<unsigned>(c), e.first | mask,
                                     negated ? e.second | mask : e.second);
            }
            // Cleared on failure too, so the inversion and set point do not carry over to the next
            // operand.
            negated = 0;
            bit = 8;
            return stored;
        }
        bool add_input(const out_reference& r)
        {
            take(r);
            return store(number - 1ll + language->input_channels.at(kind));
        }
        bool add_calc(const out_reference& r)
        {
            take(r);
            return store(number - 1ll + language->calc_channel);
        }
        bool add_extern(const out_reference& r)
        {
            take(r);
            return store(number - 1ll + language->extern_channel);
        }
        bool add_output(const out_reference& r)
        {
            take(r);
            return store(number - 1ll + language->output_channel);
        }
        bool add_network(const out_reference& r)
        {
            take(r);
            return store(number - 1ll + language->network_channel);
        }
        void end_term()
        {
            number = ~0u;
            kind = ~0u;
            bit = 8;
        }
    };

    using rule = qi::rule<text_iterator, space_parser>;

    formula_grammar(out_formula& target, unsigned type, const formula_language& language)
    {
        using qi::lit;
        ctx_.target = &target;
        ctx_.language = &language;
        ctx_.operators = formula_operators(type);
        // Only the word of this type is added, so a text that mixes operators does not parse.
        operator_words_.add(ctx_.operators.second, type);
        context& c = ctx_;
        // An operand the target cannot take fails where it stands.
        const auto adds = [&c](bool (context::*add)(const out_reference&)) {
            return [&c, add](const out_reference& r, auto&, bool& pass) { pass = (c.*add)(r); };
        };
        input = out_operand_parser(language.input, language.limit_words);
        calc = out_operand_parser(language.calc, language.limit_words);
        output = out_operand_parser(language.output, language.limit_words);
        extern_chan = out_operand_parser(language.extern_chan, language.limit_words);
        network = out_operand_parser(language.network, language.limit_words);

        expression = term[([&c] { c.end_term(); })] >> *(operator_word >> term[([&c] { c.end_term(); })]);
        operator_word = words_parser(operator_words_);
        term = lit(L'0')
               | (-lit(L"не")[([&c] { c.set_negated(); })]
                  >> (input[adds(&context::add_input)] | calc[adds(&context::add_calc)]
                      | output[adds(&context::add_output)] | extern_chan[adds(&context::add_extern)]
                      | network[adds(&context::add_network)]));
    }

    formula_grammar(const formula_grammar&) = delete;
    formula_grammar& operator=(const formula_grammar&) = delete;

    rule expression, operator_word, term;
    qi::rule<text_iterator, out_reference(), space_parser> input, calc, output, extern_chan, network;

private:
    context ctx_;
    word_table operator_words_;
};

out_formula parse_out_formula(const std::wstring& text, unsigned type)
{
    const auto lang = module_profile().formula_lang;
    return parse_out_formula(text, type, lang ? lang() : full_formula_language());
}

out_formula parse_out_formula(const std::wstring& text, unsigned type, const formula_language& language)
{
    out_formula result;
    // The constructor refuses an unknown type through formula_operators, before the text is looked
    // at.
    formula_grammar grammar(result, type, language);
    result.set_type(tagged_enum<formula_type_definition>(type));
    const std::wstring folded = fold_lower(text);
    const text_iterator begin = folded.data(), last = begin + folded.size();
    // The parts of `formula` are read one after the other and the text stops where one of them
    // fails, so that the report begins at the element that is missing.
    const auto dont_postskip = qi::skip_flag::dont_postskip;
    text_iterator it = skip_space(begin, last);
    // A bracket left open is refused as well, at the end of the text.
    bool closed = it == last;
    // Blank text skips this, counts as closed and gives an empty formula; text without an opening
    // bracket leaves closed false.
    if (it != last && qi::phrase_parse(it, last, qi::lit(L'('), space_parser(), dont_postskip)) {
        qi::phrase_parse(it, last, -grammar.expression, space_parser(), dont_postskip);
        closed = qi::phrase_parse(it, last, qi::lit(L')'), space_parser(), dont_postskip);
    }
    it = skip_space(it, last);
    // The offset found in the folded text is applied to the original, so folding must keep the
    // length.
    if (it != last || !closed)
        throw out_formula::error(boost::wformat(L"Синтаксическая ошибка в формуле: \"%s\"")
                                 % text.substr(it - begin, 100));
    return result;
}

} // namespace kit
