// Documents made from whatever a controller holds: they save and reopen equal, or the extraction
// names the unit it cannot hold.
#include "helpers.hpp"

#include "kit/unwritten_reals.hpp"
#include "kit/walk/write_back.hpp"

#include "common/comm/datfile.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace k46_test {
namespace documents_test {

namespace {

constexpr std::size_t memory_size = 0x30000;

// Controller memory: one byte everywhere; seeded random bytes (any byte, printable ASCII only,
// or one random byte in 32 with zeros between); or a written configuration with a few of its
// bytes changed at random.
struct memory_kind {
    enum fill_t { same, any, ascii, sparse, damaged } fill;
    unsigned value; // the byte of `same`, the seed of the others
};

std::string describe(memory_kind const& k)
{
    static char const* const names[] = {"byte", "random", "ascii", "sparse", "damaged"};
    return std::string(names[k.fill]) + " " + std::to_string(k.value);
}

bytes image(memory_kind const& k, korda46t const& written)
{
    bytes mem(memory_size, static_cast<unsigned char>(k.fill == memory_kind::same ? k.value : 0));
    std::mt19937 gen(k.value);
    if (k.fill == memory_kind::damaged) {
        memory_controller c;
        c.mod = written.mod().raw();
        written.write(c);
        std::copy_n(c.mem.begin(), memory_size, mem.begin());
        // Changes land in the records the configuration wrote.
        std::vector<std::pair<unsigned, unsigned>> spans;
        for (auto const& line : c.log) {
            unsigned addr = 0, len = 0;
            if (std::sscanf(line.c_str(), "write %u %u", &addr, &len) == 2 && addr + len <= memory_size && len > 0)
                spans.emplace_back(addr, len);
        }
        for (int i = 0; i < 6; ++i) {
            auto const& [addr, len] = spans[gen() % spans.size()];
            mem[addr + gen() % len] = static_cast<unsigned char>(gen());
        }
        return mem;
    }
    if (k.fill != memory_kind::same)
        for (auto& b : mem) {
            unsigned const r = gen();
            if (k.fill == memory_kind::any)
                b = static_cast<unsigned char>(r);
            else if (k.fill == memory_kind::ascii)
                b = static_cast<unsigned char>(0x20 + r % 0x5F);
            else if (r % 32 == 0)
                b = static_cast<unsigned char>(r >> 8);
        }
    return mem;
}

} // namespace

TEST(korda46t_documents, extracted_memory_saves_and_reopens_equal_or_names_the_unit)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    std::vector<memory_kind> kinds{{memory_kind::same, 0xFF}, {memory_kind::same, 0}};
    for (unsigned seed = 1; seed <= 4; ++seed)
        for (auto f : {memory_kind::any, memory_kind::ascii, memory_kind::sparse})
            kinds.push_back({f, seed});
    for (unsigned seed = 1; seed <= 24; ++seed)
        kinds.push_back({memory_kind::damaged, seed});
    // "<unit>: ошибка извлечения конфигурации. <why>", the unit being one record, not a list.
    std::regex const refusal(
        "(Вход|Выход|Команда|Вычисляемый|Расчетный|Внешний|Тренд|Группа|Стадия|Регулятор|Мнемосхема|Элемент)"
        "[^:]*: ошибка извлечения конфигурации\\. .+");
    korda46t const rich = rich_config();
    for (korda46t const* written : {static_cast<korda46t const*>(nullptr), &rich}) {
        bytes const mod = written ? written->mod().raw() : korda46t().mod().raw();
        for (auto const& k : kinds) {
            if (k.fill == memory_kind::damaged && !written)
                continue;
            SCOPED_TRACE(describe(k));
            bytes const mem = image(k, written ? *written : rich);
            korda46t dev;
            {
                comm::datfile f(dir, 46, mod);
                f.write_mem(0, mem.data(), unsigned(mem.size()));
                try {
                    dev.read(f);
                } catch (unit::read_error const& e) {
                    EXPECT_TRUE(std::regex_match(e.what(), refusal)) << e.what();
                    EXPECT_FALSE(k.fill == memory_kind::same && k.value == 0) << e.what();
                    continue;
                }
            }
            try {
                korda46t back;
                std::string const text = document(dev);
                load_document(back, text);
                EXPECT_TRUE(same_config(dev, back));
                std::string const again = document(back);
                EXPECT_TRUE(again == text);
            } catch (std::exception const& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    boost::filesystem::remove_all(dir);
}

namespace {

// The value nodes of a tree whose text is a number.
void numbers(s11n::storage& node, std::vector<s11n::storage*>& out)
{
    static std::wregex const number(L"[-+]?[0-9]+([.,][0-9]*)?([eE][-+]?[0-9]+)?");
    if (node.empty() && std::regex_match(node.value(), number))
        out.push_back(&node);
    for (auto& c : node)
        numbers(c, out);
}

// The unit of a device that a top-level element of its document holds; the device itself for
// the elements whose loading involves the rest of it.
unit& part(korda46t& d, std::wstring const& element)
{
    std::pair<wchar_t const*, unit*> const parts[] = {{L"inputs", &d.inps()},
                                                      {L"outputs", &d.outs()},
                                                      {L"commands", &d.cmds()},
                                                      {L"calcs", &d.calcs()},
                                                      {L"extern_chans", &d.exts()},
                                                      {L"trends", &d.trends()},
                                                      {L"trend_groups", &d.trend_group()},
                                                      {L"cycle", &d.cycle()},
                                                      {L"regulators", &d.regs()}};
    for (auto const& [name, u] : parts)
        if (element == name)
            return *u;
    return d;
}

std::vector<std::wstring> errors_of(korda46t const& d, unit const& u)
{
    unit::validator v(d);
    u.validate(v);
    std::vector<std::wstring> out;
    for (auto const& r : v)
        if (r.type() == unit::validator::record::error)
            out.push_back(r.source()->name() + L": " + r.descr());
    return out;
}

} // namespace

// Every real of a document set to no number or to one past the single range, and every index
// set to a huge number, is refused when the document opens or gets a validation error of its
// own; it never reaches a controller.
TEST(korda46t_documents, no_number_and_huge_indexes_are_load_or_validation_errors)
{
    s11n::storage root(nullptr, L"ordik");
    {
        std::istringstream in(document(rich_config()));
        s11n::xml::read(in, root);
    }
    std::vector<s11n::storage*> nodes;
    numbers(root, nodes);
    korda46t base;
    base.load(root);
    std::string const base_text = document(base);
    // Fields that hold a channel, a command, a stage or a list position. Not among them: a colour;
    // the channel number on an external device, which may be any byte; the next command and the
    // device of an external channel, which a document holds in a byte.
    std::wregex const index(L".*chan.*|next|.*_num|trend|shift_start");
    std::set<std::wstring> const not_index{L"chan_color", L"kor_chan_num", L"next_cmd"};
    struct bad_value {
        wchar_t const* text;
        bool any_number; // set in every number field, or only in indexes
    };
    bad_value const bad[] = {
        {L"nan", true}, {L"-inf", true}, {L"1e308", true}, {L"4294967295", false}, {L"2147483648", false},
    };
    std::set<std::wstring> seen;
    std::map<std::wstring, std::vector<std::wstring>> base_errors;
    for (s11n::storage* node : nodes) {
        std::wstring const name = node->full_name();
        if (name.starts_with(L"ordik.params") || name.starts_with(L"ordik.fileversion") || !seen.insert(name).second)
            continue;
        s11n::storage const* top = node;
        while (top->parent() != &root)
            top = top->parent();
        std::wstring const keep = node->value();
        for (auto const& b : bad) {
            if (!b.any_number && (!std::regex_match(node->name(), index) || not_index.contains(node->name())))
                continue;
            node->set_value(b.text);
            // Only the unit that holds the field loads again and is validated, in a copy of the device.
            korda46t d = base;
            unit* u = &part(d, top->name());
            try {
                if (top->name() == L"general") {
                    general g = d.gen();
                    g.load(*top);
                    d.set_gen(g);
                    u = &const_cast<general&>(d.gen());
                } else if (u == &d) {
                    d.load(root);
                } else {
                    u->load(*top);
                }
            } catch (unit::load_error const&) {
                continue;
            }
            auto const after = errors_of(d, *u);
            auto [at, fresh] = base_errors.try_emplace(top->name());
            if (fresh)
                at->second = errors_of(base, u == &d ? static_cast<unit const&>(base) : part(base, top->name()));
            auto const& before = at->second;
            bool const reported = std::any_of(after.begin(), after.end(), [&](std::wstring const& e) {
                return std::find(before.begin(), before.end(), e) == before.end();
            });
            // A field the unit does not read in its present form leaves the document as it was.
            EXPECT_TRUE(reported || document(d) == base_text)
                << platform::sys::wide_to_utf8(name + L"=" + b.text + L" (was " + keep + L")");
        }
        node->set_value(keep);
    }
}

} // namespace documents_test
} // namespace k46_test

namespace k46_test {
namespace documents_test {

// A document whose number is past what its record holds opens with it, and validation refuses it
// with a record that leads to its field; the record's edge values validate, write, verify and read
// back as they are.
TEST(korda46t_documents, numbers_past_their_record_are_refused_and_its_edges_kept)
{
    using set_fn = std::function<void(korda46t&, unsigned)>;
    using get_fn = std::function<unsigned(korda46t const&)>;
    auto command = [](korda46t& d) -> kit::command& {
        d.cmds()[4].set_enabled(true);
        return d.cmds()[4];
    };
    auto zone = [](korda46t& d, unsigned v) {
        network_settings n = d.net();
        n.set_time_zone(v);
        d.set_net(n);
    };
    struct {
        char const* what;
        set_fn set;
        get_fn get;
        std::vector<unsigned> edges;
        std::vector<std::pair<unsigned, wchar_t const*>> past; // the value and the record's text
        int cause;
    } const cases[] = {
        {"cause channel",
         [&](korda46t& d, unsigned v) { command(d).set_cs_chan(v); },
         [](korda46t const& d) { return d.cmds()[4].cs_chan(); },
         {0, 65535},
         {{65536, L"Значение поля \"Канал\" (65536) должно быть в диапазоне [0 .. 65535]"},
          {4294967295u, L"Значение поля \"Канал\" (4294967295) должно быть в диапазоне [0 .. 65535]"}},
         3},
        {"next command",
         [&](korda46t& d, unsigned v) { command(d).set_next_cmd(v); },
         [](korda46t const& d) { return d.cmds()[4].next_cmd(); },
         {0, 200},
         {{256, L"Значение поля \"Следующая команда\" (256) должно быть в диапазоне [0 .. 200]"}},
         2},
        {"time zone",
         zone,
         [](korda46t const& d) { return d.net().time_zone(); },
         {unsigned(-128), 127},
         {{128, L"Значение поля \"Часовой пояс (UTC)\" (128) должно быть в диапазоне [-128 .. 127]"},
          {unsigned(-129), L"Значение поля \"Часовой пояс (UTC)\" (-129) должно быть в диапазоне [-128 .. 127]"},
          {255, L"Значение поля \"Часовой пояс (UTC)\" (255) должно быть в диапазоне [-128 .. 127]"}},
         11},
    };
    auto opened = [](korda46t const& d) {
        korda46t back;
        load_document(back, document(d));
        return back;
    };
    for (auto const& c : cases) {
        for (auto const& [value, text] : c.past) {
            korda46t d;
            c.set(d, value);
            korda46t const back = opened(d);
            EXPECT_EQ(c.get(back), value) << c.what;
            unit::validator v(back);
            back.validate(v);
            std::vector<std::pair<std::wstring, int>> errors;
            for (auto const& r : v)
                if (r.type() == unit::validator::record::error)
                    errors.emplace_back(r.descr(), r.cause());
            EXPECT_EQ(errors, (std::vector<std::pair<std::wstring, int>>{{text, c.cause}})) << c.what << " " << value;
        }
        for (unsigned value : c.edges) {
            korda46t d;
            c.set(d, value);
            korda46t const back = opened(d);
            EXPECT_TRUE(errors_of(back, back).empty()) << c.what << " " << value;
            memory_controller ctl;
            ctl.mod = back.mod().raw();
            back.write(ctl);
            back.verify(ctl);
            korda46t read;
            read.read(ctl);
            EXPECT_EQ(c.get(read), value) << c.what << " " << value;
        }
    }
}

} // namespace documents_test
} // namespace k46_test

namespace k46_test {
namespace documents_test {

namespace {

// The index-th child named name.
s11n::storage& nth(s11n::storage& node, wchar_t const* name, unsigned index)
{
    for (auto& c : node)
        if (c.name() == name && index-- == 0)
            return c;
    throw std::runtime_error("no such child");
}

} // namespace

// A document may say what no record keeps: the kind of an input its place was made with, or a
// number the record's place cuts. It opens, and validation refuses it naming the input or field.
TEST(korda46t_documents, what_no_record_keeps_is_refused_naming_its_field)
{
    korda46t const rich = rich_config();
    std::wstring const button = rich.inps()[1][1]->name(), aout = rich.inps()[0][0]->name();
    struct {
        char const* what;
        std::function<s11n::storage&(s11n::storage&)> node;
        wchar_t const* value;
        std::wstring error;
    } const cases[] = {
        {"a button said to be of no kind",
         [](s11n::storage& r) -> s11n::storage& {
             return nth(nth(nth(nth(r, L"inputs", 0), L"module", 1), L"input", 1), L"dtype", 0);
         },
         L"65535", L"Вид канала " + button + L" (65535) не совпадает с видом, который задаёт его модуль (1)"},
        {"a button said to be a contact of the discrete board",
         [](s11n::storage& r) -> s11n::storage& {
             return nth(nth(nth(nth(r, L"inputs", 0), L"module", 1), L"input", 1), L"dtype", 0);
         },
         L"0", L"Вид канала " + button + L" (0) не совпадает с видом, который задаёт его модуль (1)"},
        {"the analog output said to be universal",
         [](s11n::storage& r) -> s11n::storage& {
             return nth(nth(nth(nth(r, L"inputs", 0), L"module", 0), L"input", 0), L"uni", 0);
         },
         L"1", aout + L" не может быть универсальным: так задаёт его модуль"},
        {"a trend line's colour past its byte",
         [](s11n::storage& r) -> s11n::storage& {
             return nth(nth(nth(nth(r, L"mschs", 0), L"msch", 0), L"element", 3), L"colors", 0);
         },
         L"-32769", L"Значение поля \"Цвет тренда\" (-32769) должно быть в диапазоне [-128 .. 127]"},
        {"a banner state's font below its bits",
         [](s11n::storage& r) -> s11n::storage& {
             auto& items = nth(nth(nth(nth(r, L"mschs", 0), L"msch", 0), L"element", 2), L"banner_items", 0);
             return nth(nth(items, L"items", 0), L"font", 0);
         },
         L"-1", L"Значение поля \"Размер шрифта\" (255) должно быть в диапазоне [0 .. 7]"},
    };
    auto errors = [](korda46t const& d) {
        unit::validator v(d);
        d.validate(v);
        std::set<std::wstring> out;
        for (auto const& r : v)
            if (r.type() == unit::validator::record::error)
                out.insert(r.descr());
        return out;
    };
    std::set<std::wstring> const before = errors(rich);
    for (auto const& c : cases) {
        s11n::storage root(nullptr, L"ordik");
        std::istringstream in(document(rich));
        s11n::xml::read(in, root);
        c.node(root).set_value(c.value);
        korda46t d;
        d.load(root);
        std::set<std::wstring> added;
        for (auto const& e : errors(d))
            if (!before.contains(e))
                added.insert(e);
        EXPECT_EQ(added, std::set<std::wstring>{c.error}) << c.what;
    }
}

// What the record writes and verify compares whether the item is in use or not: a disabled signal
// output's board, a disabled trend's scale, a disabled external channel's coefficients, a table's
// set points, rate windows and zero shift, the reals of a current input carrying a contact input. A
// value it cannot keep is refused naming its field.
TEST(korda46t_documents, what_an_item_out_of_use_writes_is_refused_when_no_record_keeps_it)
{
    float const inf = std::numeric_limits<float>::infinity();
    struct {
        char const* what;
        std::function<void(korda46t&)> edit;
        std::wstring error; // a new error record holds this text; none where empty
    } const cases[] = {
        {"a disabled signal output's board",
         [](korda46t& d) {
             d.outs()[5].set_enabled(false);
             d.outs()[5].set_type(out_type(out_type_definition::signal));
             d.outs()[5].set_butt(1000);
         },
         L"Значение поля \"Номер внешнего табло\" должно быть"},
        {"a disabled signal output's first board",
         [](korda46t& d) {
             d.outs()[5].set_enabled(false);
             d.outs()[5].set_type(out_type(out_type_definition::signal));
             d.outs()[5].set_butt(1);
         },
         L""},
        {"a disabled trend's scale",
         [&](korda46t& d) {
             d.trends()[6].set_enabled(false);
             d.trends()[6].set_sc(scale(0.f, inf));
         },
         L"Значение поля \"Верхний предел шкалы\" не является числом"},
        {"a disabled analog external channel's coefficient",
         [](korda46t& d) {
             d.exts()[7].set_enabled(false);
             d.exts()[7].set_type(extern_chan_type_definition::analog);
             d.exts()[7].set_n(-32769);
         },
         L"Поправочный коэффициент n должен быть в диапазоне [-99 .. +99]"},
        {"a table's set point",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(true);
             d.calcs()[15].set_type(calc_type(calc_type_definition::tbl));
             d.calcs()[15].set_lim(limit_kind(limit_definition::H), limit(false, inf));
         },
         L"Значение поля \"Уставка H\" не является числом"},
        {"a table channel's zero shift",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(true);
             d.calcs()[15].set_type(calc_type(calc_type_definition::tbl));
             d.calcs()[15].set_zero_value(inf);
         },
         L"Значение поля \"Смещение нуля\" не является числом"},
        {"a table channel's rise window of no minutes",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(true);
             d.calcs()[15].set_type(calc_type(calc_type_definition::tbl));
             d.calcs()[15].set_lim(limit_kind(limit_definition::HS), limit(true, 1.f));
             d.calcs()[15].set_speed_up(0);
         },
         L"Значение поля \"Скорость роста\" (0) должно быть в диапазоне [1 .. 256]"},
        {"a table channel's rise window of the longest its byte holds",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(true);
             d.calcs()[15].set_type(calc_type(calc_type_definition::tbl));
             d.calcs()[15].set_lim(limit_kind(limit_definition::HS), limit(true, 1.f));
             d.calcs()[15].set_speed_up(256);
         },
         L""},
        // The values of every kind of a calculated channel are written whatever its kind.
        {"a formula channel's table point",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(false);
             d.calcs()[15].set_type(calc_type(calc_type_definition::fml));
             calc_table t = d.calcs()[15].table();
             t.resize(3);
             t[2] = inf;
             d.calcs()[15].set_table(t);
         },
         L"Значение поля \"Значение таблицы\" не является числом"},
        {"a formula channel's list value",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(false);
             d.calcs()[15].set_type(calc_type(calc_type_definition::fml));
             calc_const c = d.calcs()[15].c_const();
             c.resize(2);
             c[1].value = inf;
             d.calcs()[15].set_const(c);
         },
         L"Значение поля \"Значение из списка\" не является числом"},
        {"a formula channel's task value",
         [&](korda46t& d) {
             d.calcs()[15].set_enabled(false);
             d.calcs()[15].set_type(calc_type(calc_type_definition::fml));
             calc_task t = d.calcs()[15].task();
             t.resize(2);
             t[1].value = inf;
             d.calcs()[15].set_task(t);
         },
         L"Значение поля \"Значение задания\" не является числом"},
        {"a discrete external channel's falling rate set point, named by its title",
         [&](korda46t& d) {
             d.exts()[7].set_enabled(false);
             d.exts()[7].set_type(extern_chan_type_definition::discrete);
             d.exts()[7].set_lim(limit_kind(limit_definition::LS), limit(false, inf));
         },
         L"Значение поля \"Уставка V-\" не является числом"},
        {"a current input carrying a contact input: its own set point",
         [&](korda46t& d) {
             static_cast<analog_input&>(*d.inps()[0][2]).set_lim(limit_kind(limit_definition::H), limit(false, inf));
         },
         L"Значение поля \"Уставка H\" не является числом"},
    };
    auto errors = [](korda46t const& d) {
        unit::validator v(d);
        d.validate(v);
        std::vector<std::wstring> out;
        for (auto const& r : v)
            if (r.type() == unit::validator::record::error)
                out.push_back(r.descr());
        return out;
    };
    korda46t const rich = rich_config();
    auto const before = errors(rich);
    for (auto const& c : cases) {
        korda46t d = rich;
        c.edit(d);
        std::vector<std::wstring> added;
        for (auto const& e : errors(d))
            if (std::find(before.begin(), before.end(), e) == before.end())
                added.push_back(e);
        if (c.error.empty()) {
            EXPECT_TRUE(added.empty()) << c.what;
            continue;
        }
        std::string told;
        for (auto const& e : added)
            told += "\n" + platform::sys::wide_to_utf8(e);
        ASSERT_EQ(added.size(), 1u) << c.what << told;
        EXPECT_NE(added[0].find(c.error), std::wstring::npos)
            << c.what << ": " << platform::sys::wide_to_utf8(added[0]);
    }
}

// An input out of use whose record was never written holds FF FF FF FF in its set point or its
// zero offset: the read keeps it, validation warns, and the write gives the same bytes back.
TEST(korda46t_documents, an_unwritten_real_of_an_input_out_of_use_is_kept)
{
    struct row {
        char const* what;
        std::function<void(analog_input&, float)> put;
        char const* warning;
    };
    row const rows[] = {
        {"a set point",
         [](analog_input& in, float v) { in.set_lim(limit_kind(limit_definition::LL), limit(false, v)); },
         "0 3 Значение поля \"Уставка LL\" не является числом"},
        {"the zero offset", [](analog_input& in, float v) { in.set_zero_value(v); },
         "0 3 Значение поля \"Смещение нуля\" не является числом"},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        korda46t d = rich_config();
        auto* in = dynamic_cast<analog_input*>(d.inps()[0][1]);
        ASSERT_NE(in, nullptr);
        in->set_enabled(false);
        r.put(*in, 1234.5f);
        test_doubles::check_unwritten_real(d, 1234.5f, r.warning,
                                           [&] { return sim::memory_controller(d.mod().raw()); });
    }
}

// A hysteresis that is no number (a document's 3.5e38 past the single range) keeps no tenths: the
// input compares with itself, and validation refuses it naming the field.
TEST(korda46t_documents, a_hysteresis_past_the_single_range_compares_and_is_refused)
{
    korda46t d = rich_config();
    auto* in = dynamic_cast<analog_input*>(d.inps()[0][1]);
    ASSERT_NE(in, nullptr);
    in->set_hyster_value(std::numeric_limits<float>::infinity());
    korda46t const copy = d;
    EXPECT_TRUE(copy.inps() == d.inps());
    unit::validator v(d);
    d.validate(v);
    bool const named = std::any_of(v.begin(), v.end(), [&](auto const& r) {
        return r.source() == in && r.descr() == L"Значение поля \"Гистерезис\" не является числом";
    });
    EXPECT_TRUE(named);
}

// A 4-20 mA input's tolerance past its nibble, as a file may give it (2147483648 tenths and more),
// writes the low nibble of its tenths as a small one does, and compares with the input read back.
TEST(korda46t_documents, a_huge_tolerance_writes_the_low_nibble_of_its_tenths)
{
    korda46t d = rich_config();
    auto* in = dynamic_cast<analog_input*>(d.inps()[0][1]);
    ASSERT_NE(in, nullptr);
    in->set_enabled(true);
    in->set_type(analog_type(analog_input_definition::cur));
    in->set_curr_calibr(curr_calibr_definition::m4_20);
    in->set_oversize(scale(0.1f, 2147483648.f));
    EXPECT_EQ(page_walk::write_back(d, page_walk::taken::read_back, true).failed, "");
}

// A read back is compared with the document as trees: a task of two points that reads with one is
// lost where the channel is of the task's kind; the task a channel of another kind keeps for its
// kind chosen back is in no record, and a read gives a new one.
TEST(korda46t_documents, a_task_read_back_with_a_point_fewer_is_lost_only_where_the_channel_runs_it)
{
    using kind = ::korda46t::calc_type_definition;
    ::korda46t::calc_task task;
    task.resize(2);
    task[0] = {{0, 0, 5}, real(1.f)};
    task[1] = {{0, 1, 0}, real(2.f)};
    for (const bool runs : {true, false}) {
        SCOPED_TRACE(runs ? "a task channel" : "a formula channel keeping a task");
        korda46t d;
        d.calcs()[2].set_type(runs ? kind::task : kind::fml);
        d.calcs()[2].set_task(task);
        korda46t fewer = d;
        ::korda46t::calc_task one = task;
        one.resize(1);
        fewer.calcs()[2].set_task(one);
        const s11n::storage tree = sim::tree(d), back = sim::tree(fewer);
        const auto differ = page_walk::tree_parting(tree, back);
        ASSERT_EQ(differ.size(), 1u);
        EXPECT_EQ(page_walk::told(differ[0]), "calcs[1]/calc_input[3]/task[1]: 5 elements → 4 elements");
        EXPECT_EQ(page_walk::held_in_image<korda46t>(tree, back, differ[0], held_image::written(d)), runs);
        const page_walk::read_kept none;
        EXPECT_EQ(page_walk::write_back(d, page_walk::taken::read_back, true, nullptr, nullptr, &none).failed, "");
    }
}

// A record field pads a text with blanks and a read takes them off its end: a name typed with
// blanks after it reads back without them, which is no loss, nor is a name read in letters that
// look alike, which the document takes in the letters the controller keeps; a name read as another
// text is.
TEST(korda46t_documents, a_text_read_back_without_its_end_blanks_is_held_and_another_text_is_lost)
{
    korda46t d;
    d.cmds()[4].set_pos(L"Насос");
    s11n::storage tree = sim::tree(d);
    korda46t other = d;
    other.cmds()[4].set_pos(L"Нас");
    const std::string path = page_walk::tree_parting(tree, sim::tree(other)).at(0).path;
    // The name in the letters the controller keeps, with two blanks after it.
    const std::wstring name(page_walk::node_at(tree, path)->value_view());
    page_walk::node_at(tree, path)->set_value(name + L"  ");
    korda46t held;
    held.load(tree);
    const auto written = held_image::written(held);
    for (const auto& [read, lost] : {std::pair{name, false},
                                     {name.substr(0, 4), true},
                                     {name + L"  x", true},
                                     // Taken at load in the letters the controller keeps.
                                     {std::wstring(L"Насос"), false}}) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(read));
        s11n::storage back = tree;
        page_walk::node_at(back, path)->set_value(read);
        const auto differ = page_walk::tree_parting(tree, back);
        ASSERT_EQ(differ.size(), 1u);
        EXPECT_EQ(page_walk::held_in_image<korda46t>(tree, back, differ[0], written), lost);
    }
    const page_walk::read_kept none;
    EXPECT_EQ(page_walk::write_back(held, page_walk::taken::read_back, true, nullptr, nullptr, &none).failed, "");
}

} // namespace documents_test
} // namespace k46_test
