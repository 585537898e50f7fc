/*
 * Turns an output algorithm into text and 7-byte records and reads both back. The two directions
 * share names_nothing, which decides when an argument counts as none, so that text and record
 * agree on what is empty. Printing goes from block to argument to channel name; reading runs a
 * Boost.Spirit Qi grammar whose actions collect one block in a context and store it at its closing
 * bracket. The numbering and the default language come from the bound module profile, so a binding
 * has to exist before an argument with a channel is printed or a text is parsed without an
 * explicit language.
 */
#include "model/out_algo.hpp"

#include <boost/format.hpp>

#include "formula/out_language.hpp"
#include "model/channel.hpp"
#include "model/module_profile.hpp"
#include "model/names.hpp"

namespace kit {

std::wstring limits_text(std::uint8_t mask)
{
    static const wchar_t* const captions[] = {L"LL", L"L", L"LT", L"HT", L"H", L"HH", L"V-", L"V+"};
    std::wstring text;
    for (unsigned k = 0; k < 8; ++k)
        if (mask & (1u << k))
            text += (text.empty() ? L"" : L" ") + std::wstring(captions[k]);
    return text.empty() ? text : L"[" + text + L"]";
}

namespace {

kit::channel channel_of(const out_algo_block::argument& a)
{
    // Unsigned subtraction turns code 0 into 0xFFFFFFFF, which the range check maps to channel -1;
    // code 1 is channel 0.
    const std::uint32_t id = a.channel - 1;
    return kit::channel(id > 0x7FFFFFFF ? -1 : static_cast<int>(id));
}

// An argument whose code names no channel (as a controller's or an older file's record may hold)
// is written as none, so that the text reads back: the model names such a code "нет", or "00"
// within a kind the module has not.
bool names_nothing(const out_algo_block::argument& a)
{
    if (a.channel == 0)
        return true;
    const kit::channel chan = channel_of(a);
    if (chan.is_alg() || chan.is_net())
        return false;
    const std::wstring name = chan.global_name();
    return name.empty() || name == L"нет" || name == L"00";
}

} // namespace

std::wstring out_algo_block::argument::str(unsigned count) const
{
    if (names_nothing(*this))
        return L"0";
    const std::wstring prefix = inverted ? L"не " : L"";
    const kit::channel chan = channel_of(*this);
    const channel_numbers& num = module_profile().numbers;
    // The code is one-based while k is zero-based: with num.alg 200, code 203 is block 2, printed
    // as "Алг 3" unless count is 3.
    if (chan.is_alg())
        return prefix + out_algo_block::name(channel - 1 - unsigned(num.alg), count);
    if (chan.is_net())
        return prefix + kit::channel::net_name(static_cast<int>(channel - 1) - num.net);
    return prefix + chan.operand_name() + L" " + (chan.is_out() ? std::wstring() : limits_text(limits));
}

std::wstring out_algo_block::name(unsigned k, unsigned count)
{
    return algo_block_name(k, count);
}

std::wstring out_algo_block::str(unsigned k, unsigned count) const
{
    if (names_nothing(args[0]) && names_nothing(args[1]))
        return {};
    return (boost::wformat(L"%s(%s %s %s); ") % name(k, count) % args[0].str(count) % type.title() % args[1].str(count))
        .str();
}

bool operator==(const out_algo_block& a, const out_algo_block& b)
{
    return a.type == b.type && a.args[0] == b.args[0] && a.args[1] == b.args[1];
}

void out_algo::pack(std::uint8_t* buffer, std::size_t size) const
{
    // Whole records only: a 20-byte buffer takes at most two blocks, and its last 6 bytes stay as
    // they were.
    for (unsigned k = 0; k < count_ && (k + 1) * BLOCK_SIZE <= size; ++k) {
        const block& b = blocks_[k];
        std::uint8_t* p = buffer + k * BLOCK_SIZE;
        b.type.record(); // a value outside the table throws before anything is written
        const unsigned type = b.type.value();
        // An argument that names nothing is never inverted: it reads back as none.
        auto const inverted = [](const out_algo_block::argument& a) { return a.inverted && !names_nothing(a); };
        // Bits 0-2 hold the type, bits 6 and 7 the inversion of the first and second argument.
        // Type value 2 with the second argument inverted gives 0x82 over a zero byte.
        p[0] = static_cast<std::uint8_t>((p[0] & 0x38) | (type & 0x07) | (inverted(b.args[0]) ? 0x40 : 0)
                                         | (inverted(b.args[1]) ? 0x80 : 0));
        for (unsigned j = 0; j < 2; ++j) {
            // The channel goes low byte first in two bytes: 0x0123 is stored as 23 01.
            p[1 + 3 * j] = static_cast<std::uint8_t>(b.args[j].channel);
            p[2 + 3 * j] = static_cast<std::uint8_t>(b.args[j].channel >> 8);
            p[3 + 3 * j] = b.args[j].limits;
        }
    }
}

void out_algo::unpack(const std::uint8_t* buffer, std::size_t size)
{
    // Every block is reset first, so that blocks past the count or past the end of the buffer do
    // not keep older contents.
    for (auto& b : blocks_)
        b = block();
    for (unsigned k = 0; k < count_ && (k + 1) * BLOCK_SIZE <= size; ++k) {
        block& b = blocks_[k];
        const std::uint8_t* p = buffer + k * BLOCK_SIZE;
        b.type = tagged_enum<algo_type_definition>(p[0] & 0x07);
        for (unsigned j = 0; j < 2; ++j) {
            b.args[j].channel = p[1 + 3 * j] | (p[2 + 3 * j] << 8);
            b.args[j].limits = p[3 + 3 * j];
            b.args[j].inverted = (p[0] >> (6 + j)) & 1;
            // A code that names no channel reads as none, as its text is written.
            if (names_nothing(b.args[j]))
                b.args[j] = {};
            // An output, a block or a network parameter has no set points in the text.
            if (const kit::channel chan = channel_of(b.args[j]); chan.is_out() || chan.is_alg() || chan.is_net())
                b.args[j].limits = 0;
        }
        // A block whose arguments both name nothing is none, whatever its kind, as its text shows.
        if (b.args[0].channel == 0 && b.args[1].channel == 0)
            b = block();
    }
}

void out_algo::set_str(const std::wstring& text)
{
    // The parser builds a separate object and the assignment follows it, so a syntax error leaves
    // this algorithm as it was.
    if (text.empty())
        clear();
    else
        *this = parse_out_algo(text, count_);
}

namespace {
// The grammar of algorithm texts; its actions fill the target as the text is read.
class algo_grammar {
public:
    // State of the parse between actions: block is filled piece by piece, arg tells which argument
    // the operand actions write to, and block_index where end_block stores the result. Qi does not
    // undo actions on backtracking, so a half-read block may stay here; parse_out_algo then finds
    // text left over, throws and drops the target.
    struct context {
        out_algo* target = nullptr;
        const algo_language* language = nullptr;
        unsigned kind = 0;
        std::uint32_t number = 0;
        unsigned arg = 0;
        int block_index = -1;
        out_algo::block block;

        out_algo::block::argument& current() { return block.args[arg]; }

        // A block beyond the count is kept, as the text of a changed output type holds it; it is
        // neither packed nor counted, and validation reports its arguments.
        void begin_block()
        {
            if (number < 1 || number > language->max_blocks)
                throw out_algo::error(boost::wformat(L"Недопустимый номер алгоритма %d") % number);
            block_index = static_cast<int>(number) - 1;
        }
        void end_block()
        {
            // A block whose arguments both name nothing is none, whatever its kind, as it prints.
            if (block.args[0].channel == 0 && block.args[1].channel == 0)
                block = out_algo::block();
            (*target)[static_cast<unsigned>(block_index)] = block;
            arg = 0;
            block_index = -1;
            block = out_algo::block();
        }
        void next_arg(unsigned i) { arg = i == 0 ? 1 : 0; }
        void set_inverted() { current().inverted = true; }
        // An argument that names nothing keeps no inversion nor set points.
        void set_no_arg() { current() = {}; }
        void take(const out_reference& r)
        {
            kind = r.kind;
            // The word for the result block has no number of its own, so it takes the current
            // count: with 5 blocks it is block 5.
            number = r.result ? target->size() : r.number;
            current().limits |= r.limit_bits;
        }
        void set_input(const out_reference& r)
        {
            take(r);
            // Numbers in the text start at 1 and codes are channel number + 1, so the base is the
            // channel of the kind's first input: base 16 and number 3 give code 19, channel 18.
            // The other setters add their bases the same way.
            current().channel = number + language->input_codes.at(kind);
        }
        void set_calc(const out_reference& r)
        {
            take(r);
            current().channel = number + language->calc_code;
        }
        void set_extern(const out_reference& r)
        {
            take(r);
            current().channel = number + language->extern_code;
        }
        void set_output(const out_reference& r)
        {
            take(r);
            current().channel = number + language->output_code;
        }
        void set_network(const out_reference& r)
        {
            take(r);
            if (number < 1 || number > language->net_count)
                throw out_algo::error(boost::wformat(L"Недопустимый сетевой параметр %d") % number);
            current().channel = number + language->network_code;
        }
        void set_block_arg(const out_reference& r)
        {
            take(r);
            if (number < 1 || number > language->max_blocks)
                throw out_algo::error(boost::wformat(L"Недопустимый номер алгоритма %d") % number);
            current().channel = number + language->block_code;
        }
    };

    using rule = qi::rule<text_iterator, space_parser>;

    algo_grammar(out_algo& target, const algo_language& language)
    {
        using qi::lit;
        ctx_.target = &target;
        ctx_.language = &language;
        // The actions capture c by reference, so the context must stay in place as long as the
        // rules are used; this is why the grammar cannot be copied.
        context& c = ctx_;
        input = out_operand_parser(language.input, language.limit_words);
        calc = out_operand_parser(language.calc, language.limit_words);
        extern_chan = out_operand_parser(language.extern_chan, language.limit_words);
        output = out_operand_parser(language.output, language.limit_words);
        network = out_operand_parser(language.network, language.limit_words);
        block_ref = out_operand_parser(language.block, language.limit_words);
        type_word = words_parser(language.type_words);

        // Semicolons between blocks are optional and up to two may end the text, so the trailing
        // "; " of a printed block reads back.
        algorithm = -(block >> *(-lit(L';') >> block) >> -lit(L';') >> -lit(L';'));
        // An empty body is accepted; end_block then stores a default block.
        block = block_head >> lit(L'(') >> -block_body >> lit(L')')[([&c] { c.end_block(); })];
        block_head = block_ref[([&c](const out_reference& r) {
            c.take(r);
            c.begin_block();
        })];
        // next_arg(0) moves on to the second argument and next_arg(1) back to the first; the
        // operand actions write through current().
        block_body = argument[([&c] { c.next_arg(0); })]
                     >> type_word[([&c](unsigned v) { c.block.type = tagged_enum<algo_type_definition>(v); })]
                     >> argument[([&c] { c.next_arg(1); })];
        // "не" is recorded before the operand is known; for 0, set_no_arg clears it again.
        argument = -lit(L"не")[([&c] { c.set_inverted(); })]
                   >> (lit(L'0')[([&c] { c.set_no_arg(); })] | input[([&c](const out_reference& r) { c.set_input(r); })]
                       | calc[([&c](const out_reference& r) { c.set_calc(r); })]
                       | extern_chan[([&c](const out_reference& r) { c.set_extern(r); })]
                       | output[([&c](const out_reference& r) { c.set_output(r); })]
                       | network[([&c](const out_reference& r) { c.set_network(r); })]
                       | block_ref[([&c](const out_reference& r) { c.set_block_arg(r); })]);
    }

    algo_grammar(const algo_grammar&) = delete;
    algo_grammar& operator=(const algo_grammar&) = delete;

    rule algorithm, block, block_head, block_body, argument;
    qi::rule<text_iterator, out_reference(), space_parser> input, calc, extern_chan, output, network, block_ref;
    qi::rule<text_iterator, unsigned(), space_parser> type_word;

private:
    context ctx_;
};
} // namespace

out_algo parse_out_algo(const std::wstring& text, unsigned count)
{
    const auto lang = module_profile().algo_lang;
    return parse_out_algo(text, count, lang ? lang() : full_algo_language());
}

out_algo parse_out_algo(const std::wstring& text, unsigned count, const algo_language& language)
{
    out_algo result;
    // The count has to be set before parsing, because take resolves the result block through
    // target->size().
    result.resize(count);
    algo_grammar grammar(result, language);
    const std::wstring folded = fold_lower(text);
    const text_iterator begin = folded.data(), last = begin + folded.size();
    text_iterator it = skip_space(begin, last);
    // A blank text never reaches the grammar and gives default blocks.
    if (it != last) {
        qi::phrase_parse(it, last, grammar.algorithm, space_parser(), qi::skip_flag::dont_postskip);
        it = skip_space(it, last);
    }
    // An offset in the folded text is used in the original, which relies on fold_lower keeping the
    // length.
    if (it != last)
        throw out_algo::error(boost::wformat(L"Синтаксическая ошибка в алгоритме: \"%s\"")
                              % text.substr(it - begin, 100));
    return result;
}

} // namespace kit
