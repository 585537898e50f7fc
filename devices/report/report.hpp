#pragma once
// Building blocks of the configuration report: the document frame, headings, rows, lists and
// tables, and the text forms of values. Every text is escaped: a configuration never puts
// markup into the report.

#include "common/exporter.hpp"
#include "common/protocol_params.hpp"
#include "model/delay.hpp"
#include "model/scale.hpp"

#include <boost/format.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class unit;

namespace kit {

// The text with "&", "<" and ">" replaced by their character references.
std::wstring html_text(std::wstring const& text);

// An element holding the escaped text.
void text_tag(std::ostream& out, char const* name, std::wstring const& text);

// Real settings rounded to the model's step; plain floats as they are; both in the "%g" form.
std::wstring real_str(float v);
std::wstring float_str(float v);
std::wstring scale_str(scale const& s);
// Count x step of a delay, rounded as a real.
template <class Traits>
std::wstring delay_str(basic_delay<Traits> const& d)
{
    return real_str(d.seconds());
}
// "hh:mm:ss", each field at least two digits.
std::wstring time_str(long hours, long minutes, long seconds);
// The exchange parameters as the program shows them, without their own "Протокол: " label, which
// the row already has.
std::wstring protocol_text(protocol::params const& p);
// Some of the five user units of measure (numbers 17 to 21 of the unit list) is not empty.
template <class General>
bool has_extra_eu(General const& g)
{
    for (unsigned i = 17; i <= 21; ++i)
        if (!g.eu(i).empty())
            return true;
    return false;
}
// The ASCII text of an address or a number as a wide text.
inline std::wstring ascii_text(std::string const& s)
{
    return std::wstring(s.begin(), s.end());
}

template <class... Args>
std::wstring fmt(wchar_t const* format, Args const&... args)
{
    boost::wformat f(format);
    if constexpr (sizeof...(Args) > 0)
        (f % ... % args);
    return f.str();
}

template <class... Args>
void row(std::ostream& out, wchar_t const* format, Args const&... args)
{
    text_tag(out, "p", fmt(format, args...));
}

void h2(std::ostream& out, std::wstring const& text);
void h3(std::ostream& out, std::wstring const& text);
void h4(std::ostream& out, std::wstring const& text);

// A row whose text is already markup: only texts escaped with html_text may enter it.
void markup_row(std::ostream& out, std::wstring const& html);

// An indented block; rows and headings written while it lives are nested in it.
class indent {
public:
    explicit indent(std::ostream& out);
    ~indent();
    indent(indent const&) = delete;
    indent& operator=(indent const&) = delete;

private:
    std::ostream& out_;
    int unwinding_;
};
// A row with the title, then the items in a "ul".
void list(std::ostream& out, std::wstring const& title, std::vector<std::wstring> const& items);
void item(std::ostream& out, std::wstring const& text);

// "Уставки" and the list of the set points in the order of their table: each by its caption, with
// its value or "отключена".
template <class Kind, class Scaled>
void export_set_points(std::ostream& out, Scaled const& in)
{
    text_tag(out, "p", L"Уставки");
    exporter::open_tag(out, "ul");
    for (auto e = Kind::table().first; e != Kind::table().second; ++e) {
        limit const& l = in.lim(e->value);
        item(out, fmt(L"%s: %s", std::wstring(e->record.title), l.is_enabled() ? real_str(l.value()) : L"отключена"));
    }
    exporter::close_tag(out, "ul");
}

// The special algorithm of a regulator and its coefficients: the caption of `alg()`, then the
// coefficients the algorithm uses.
template <class Regulator>
std::wstring regulator_coeffs_str(Regulator const& r)
{
    std::wstring s = r.alg().title() + L"; Коэффициенты: ";
    auto const& k = r.alg_coeff();
    unsigned const alg = unsigned(r.alg().value());
    if (alg == 1 || alg == 2)
        s += fmt(L"D1 = %1%; D2 = %2%; Кп = %3%; Ти = %4% c", real_str(k.D1), real_str(k.D2), real_str(k.Kp),
                 real_str(k.Ti));
    else if (alg == 3)
        s += fmt(L"Ко = %1%", real_str(k.Ko));
    return s;
}

// A block or table left by an exception is not closed: the report stops where the error arose.

// A table: the header row, then rows whose first cell is the ordinal from 1.
class table {
public:
    table(std::ostream& out, std::vector<std::wstring> const& header);
    ~table();
    table(table const&) = delete;
    table& operator=(table const&) = delete;

    void begin_row();
    // A row whose first cell is `number` instead of the next ordinal.
    void begin_row(unsigned number);
    void text_cell(std::wstring const& text);
    void number_cell(std::wstring const& text);
    void end_row();

private:
    std::ostream& out_;
    unsigned rows_ = 0;
    int unwinding_;
};

// "Таблица переходов" of a cyclogram stage: one row per jump with a cause, numbered by the jump,
// with the cause's channel and the stage the jump leads to ("нет" beyond the stages); nothing for
// a stage without jumps.
template <class Cycle, class Stage, class ChanName>
void export_jump_table(std::ostream& out, Cycle const& cycle, Stage const& s, ChanName chan_name)
{
    if (s.is_jumps_empty())
        return;
    h4(out, L"Таблица переходов");
    table t(out, {L"№", L"Условие", L"Стадия"});
    for (unsigned j = 0; j < s.jumps().size(); ++j) {
        auto const& jump = s.jumps()[j];
        if (jump.cause == 0)
            continue;
        t.begin_row(j + 1);
        t.text_cell(chan_name(int(jump.cause - 1)));
        t.text_cell(jump.stage < cycle.size() ? cycle[jump.stage].name() : std::wstring(L"нет"));
        t.end_row();
    }
}

// The additional units of measure, when one is set, and the table of the input delays.
template <class General>
void export_units_and_delays(std::ostream& out, General const& g)
{
    if (has_extra_eu(g)) {
        h2(out, L"Дополнительные единицы измерения");
        exporter::open_tag(out, "ol");
        for (unsigned i = 17; i <= 21; ++i)
            item(out, g.eu(i));
        exporter::close_tag(out, "ol");
    }
    h2(out, L"Задержки срабатывания входов");
    table t(out, {L"№", L"Время включения, с", L"Время отключения, с"});
    for (unsigned i = 0; i < g.delays_on().size(); ++i) {
        t.begin_row();
        t.number_cell(delay_str(g.delays_on()[i]));
        t.number_cell(delay_str(g.delays_off()[i]));
        t.end_row();
    }
}

struct report_section {
    unit const* part;
    std::function<void(std::ostream&)> write;
};

// The first rule of the style sheet; a family whose tables take their own width leaves the width out.
inline constexpr wchar_t const* wide_tables = L"table.bord { border-spacing: 0px; width: max-intrinsic; }";
inline constexpr wchar_t const* natural_tables = L"table.bord { border-spacing: 0px; }";

// The whole document (which is the device) or the section of one unit (nothing for another unit).
void write_frame(std::ostream& out, unit const& dev, unit const* which, std::vector<report_section> const& sections,
                 wchar_t const* table_rule = wide_tables);

} // namespace kit
