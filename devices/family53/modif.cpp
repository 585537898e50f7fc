#include "family53/modif.hpp"
#include "family53/family_device.hpp"

#include "common/read_check.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <typeinfo>
#include <vector>

namespace kit::family53 {

auto input_module_definition::all() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {contact8, {L"1", L"1 - 8 контактных", L"Д"}},
        {dd16, {L"1а", L"1а - 16 контактных (ДД)", L"ДД"}},
        {pulse8, {L"1и", L"1и - 8 импульсных (И)", L"И"}},
        {tc8, {L"2", L"2 - 8 термопарных (П)", L"П"}},
        {rtd3, {L"3", L"3 - 8 термосопр. 3-х провод. (С)", L"С"}},
        {rtd4, {L"4", L"4 - 8 термосопр. 4-х провод. (С1)", L"С1"}},
        {univ8, {L"5", L"5 - 8 универсальных (У1)", L"У1"}},
        {pt7, {L"7", L"7 - 8 комбинированных (ПТ)", L"ПТ"}},
        {pt7a, {L"7а", L"7а - 8 комбинированных (ПТ)", L"ПТ"}},
        {pt7b, {L"7б", L"7б - 8 комбинированных (ПТ)", L"ПТ"}},
        {pt7c, {L"7в", L"7в - 8 комбинированных (ПТ)", L"ПТ"}},
        {st8, {L"8", L"8 - 8 комбинированных (СТ)", L"СТ"}},
        {st8a, {L"8а", L"8а - 8 комбинированных (СТ)", L"СТ"}},
        {st8b, {L"8б", L"8б - 8 комбинированных (СТ)", L"СТ"}},
        {st8c, {L"8в", L"8в - 8 комбинированных (СТ)", L"СТ"}},
        {cur9, {L"9", L"9, 9а - 8 токовых (Т, ТА)", L"Т, ТА"}},
        {cur9n, {L"9н", L"9н - 8 токовых/напряжения (ТН)", L"ТН"}},
        {ex_v, {L"V", L"V - 4 токовых Ех выхода 4—20 мА", L"Т"}},
        {ex_vv, {L"VV", L"VV - 8 токовых Ех выходов 4—20 мА", L"Т"}},
        {none, {L"0", L"0 - нет модуля", L""}},
    };
    // A layout leaves out the boards it lacks: "VV", both Ex boards, the pulse board and the
    // current/voltage board; one table per combination, in the same order.
    using rows_t = std::vector<tagged_enum_entry<value_type, board_tag_type>>;
    static auto const tables = [] {
        std::array<rows_t, 8> t;
        for (unsigned mask = 0; mask < t.size(); ++mask)
            std::copy_if(std::begin(rows), std::end(rows), std::back_inserter(t[mask]), [mask](auto const& e) {
                bool const ex = e.value == ex_v || e.value == ex_vv;
                return !((mask & 1) && e.value == ex_vv) && !((mask & 2) && ex)
                       && !((mask & 4) && (e.value == pulse8 || e.value == cur9n));
            });
        return t;
    }();
    family_profile const& p = module_profile();
    rows_t const& r = tables[(p.vv_board ? 0 : 1) | (p.v_board ? 0 : 2) | (p.pulse_board ? 0 : 4)];
    return {r.data(), r.data() + r.size()};
}

auto output_module_definition::all() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {relay5, {L"1", L"1 - 5 реле", L"1"}},
        {relay2_triac8, {L"2", L"2 - 2 реле, 8 симисторов", L"2"}},
        {relay10, {L"3", L"3 - 10 реле", L"3"}},
        {current8, {L"4", L"4 - 8 токовых выходов", L"4"}},
        {transistor10, {L"5", L"5 - 10 транзисторов", L"5"}},
        {t9b, {L"9б", L"9б - 8 токовых обыкновенных входов (ТО)", L"ТА"}},
        {none, {L"0", L"0 - нет модуля", L""}},
    };
    static tagged_enum_entry<value_type, board_tag_type> const few[] = {rows[0], rows[3], rows[5], rows[6]};
    if (module_profile().few_output_boards)
        return table_range(few);
    return table_range(rows);
}

auto ext_input_module_definition::all() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {d1, {L"1", L"КОРДА-30.111, КОРДА-83.1/1б", L"Д1, Д1Н"}},
        {p2, {L"2", L"КОРДА-30.122, КОРДА-83.2", L"П"}},
        {s3, {L"3", L"КОРДА-83.3", L"С"}},
        {s4, {L"4", L"КОРДА-83.4", L"С1"}},
        {dt6, {L"6", L"КОРДА-83.6", L"ДТ"}},
        {pt7, {L"7", L"КОРДА-83.7", L"ПТ"}},
        {pt7a, {L"7а", L"КОРДА-83.7а", L"ПТ"}},
        {pt7b, {L"7б", L"КОРДА-83.7б", L"ПТ"}},
        {pt7c, {L"7в", L"КОРДА-83.7в", L"ПТ"}},
        {st8, {L"8", L"КОРДА-83.8", L"СТ"}},
        {st8a, {L"8а", L"КОРДА-83.8а", L"СТ"}},
        {st8b, {L"8б", L"КОРДА-83.8б", L"СТ"}},
        {st8c, {L"8в", L"КОРДА-83.8в", L"СТ"}},
        {ta9, {L"9а", L"КОРДА-30.191/193, КОРДА-83.9а", L"ТА"}},
        {pn4, {L"44", L"КОРДА-МТ.44, КОРДА-83.44", L"ПН4"}},
        {pn8, {L"48", L"КОРДА-МТ.48, КОРДА-83.48", L"ПН8"}},
        {none, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

auto ext_input_module_definition::dsc() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {d1, {L"1", L"КОРДА-30.111, КОРДА-83.1/1б", L"Д1, Д1Н"}},
        {none, {L"0", L"0 - нет модуля", L""}},
    };
    static tagged_enum_entry<value_type, board_tag_type> const parens[] = {
        {d1, {L"1", L"КОРДА-30.111, КОРДА-83.1/1б", L"(Д1, Д1Н)"}},
        rows[1],
    };
    if (module_profile().dsc_note_parens)
        return table_range(parens);
    return table_range(rows);
}

auto ext_output_module_definition::all() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {m1, {L"1", L"1 - 5 реле", L"1"}},
        {m2, {L"2", L"2 - 10 реле", L"2"}},
        {m3, {L"3", L"3 - 2 реле, 8 симисторов", L"3"}},
        {m4, {L"4", L"4 - 4 реле, 16 симисторов", L"4"}},
        {m5, {L"5", L"5 - 7 реле, 8 симисторов", L"5"}},
        {m6, {L"6", L"6 - 6 реле", L"6"}},
        {none, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

auto ext_etu_module_definition::all() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {fitted, {L"1", L"1 - есть", L"1"}},
        {none, {L"0", L"0 - нет", L"0"}},
    };
    return table_range(rows);
}

auto analog_output_module_definition::all() -> board_rows<value_type>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {none, {L"0", L"0 - нет", L"0"}},
        {v, {L"V", L"V - 4 токовых Ех выхода 4—20 мА", L"Т"}},
        {vv, {L"VV", L"VV - 8 токовых Ех выходов 4—20 мА", L"Т"}},
        {v8, {L"V8", L"V8 - 8 токовых выходов", L"V8"}},
    };
    return table_range(rows);
}

unsigned analog_output_module_definition::count(value_type code)
{
    switch (code) {
    case v: return 4;
    case vv:
    case v8: return 8;
    default: return 0;
    }
}

modif::invalid_sign::invalid_sign() : exception(L"Несоответствие типа контроллера")
{}
modif::unsupported_version::unsupported_version(version const& v)
    : exception(boost::wformat(L"Неподдерживаемая версия контроллера %s") % v.str())
{}
modif::bad_mod::bad_mod() : exception(L"Недопустимая модификация")
{}
modif::invalid_mod::invalid_mod() : exception(L"Несоответствие модификации")
{}

modif::modif(family_profile const& profile) : profile_(&profile), ver_(profile.newest)
{
    int_inps_.fill(input_module_definition::univ8);
    int_outs_.fill(output_module_definition::none);
    int_outs_[0] = output_module_definition::relay5;
    ext_inps_.fill(ext_input_module_definition::none);
    ext_outs_.fill(ext_output_module_definition::none);
    ext_etu_.fill(ext_etu_module_definition::none);
}

bool modif::can_ext_modbus() const
{
    return ver_.is_from(profile_->gates.ext_modbus);
}

bool operator==(modif const& a, modif const& b)
{
    return a.ver_ == b.ver_ && a.box_ == b.box_ && a.int_inps_ == b.int_inps_ && a.int_outs_ == b.int_outs_
           && a.ext_inps_ == b.ext_inps_ && a.ext_outs_ == b.ext_outs_ && a.ext_etu_ == b.ext_etu_;
}

std::vector<unsigned char> modif::raw(bool reply_order) const
{
    auto const type = static_cast<unsigned char>(box_ ? ver_.type | 0x80 : ver_.type);
    std::vector<unsigned char> r{ver_.sign, type, ver_.major, ver_.minor};
    r.reserve(image_size());
    auto add = [&r](auto const& slots, unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            r.push_back(static_cast<unsigned char>(slots[i].value()));
    };
    add(int_inps_, INT_INP_MODULE_CNT);
    add(int_outs_, INT_OUT_MODULE_CNT);
    add(ext_inps_, ext_inp_count());
    if (reply_order) {
        add(ext_etu_, etu_count());
        add(ext_outs_, ext_out_count());
    } else {
        add(ext_outs_, ext_out_count());
        add(ext_etu_, etu_count());
    }
    r.resize(image_size(), 0);
    return r;
}

std::wstring modif::str() const
{
    std::wstring s = profile_->designation ? profile_->designation : profile_->descr;
    s += L"-";
    for (auto const& k : int_inps_)
        s += k.tag();
    s += L"-";
    for (unsigned i = 1; i < INT_OUT_MODULE_CNT; ++i)
        s += int_outs_[i].tag();
    for (unsigned i = 0; i < ext_inp_count(); ++i) {
        s += i == 0 ? L" " : i < 5 ? L"." : i == 5 ? L"-" : L"";
        s += ext_inps_[i].tag();
    }
    auto group = [&s](auto const& slots, unsigned count) {
        if (count == 0)
            return;
        s += L"-";
        for (unsigned i = 0; i < count; ++i)
            s += slots[i].tag();
    };
    group(ext_outs_, ext_out_count());
    group(ext_etu_, etu_count());
    return s;
}

void modif::check_max() const
{
    version const& newest = profile_->newest;
    if (ver_.sign != newest.sign || ver_.type != newest.type)
        throw invalid_sign();
    bool const too_new = profile_->parts_apart ? ver_.major > newest.major || ver_.minor > newest.minor : newest < ver_;
    if (too_new || ver_.major < profile_->lowest_major) {
        version shown = ver_;
        shown.major = static_cast<std::uint8_t>(shown.major + profile_->major_shown);
        // A controller of the older line is named by that line's major number.
        if (ver_.major < profile_->lowest_major && profile_->refused_major != 0)
            shown.major = static_cast<std::uint8_t>(profile_->refused_major);
        throw unsupported_version(shown);
    }
}

std::wstring modif::ver_str() const
{
    version shown = ver_;
    shown.major = static_cast<std::uint8_t>(shown.major + profile_->major_shown);
    return shown.str();
}

bool modif::is_supported(std::vector<unsigned char> const& raw) const
{
    if (!profile_->box_variant || raw.size() < 2)
        return ver_.is_supported(raw);
    std::vector<unsigned char> r = raw;
    r[1] &= 0x7F;
    return ver_.is_supported(r);
}

namespace {

// Input sequence pair (a, b) of own input boards.
bool input_pair_in_order(unsigned a, unsigned b)
{
    using d = input_module_definition;
    if (a == d::none)
        return b == d::none || b == d::ex_v || b == d::ex_vv;
    if (b == d::none)
        return true;
    if (a == d::pulse8)
        return b >= 2;
    if (b == d::pulse8)
        return a <= 1;
    return b >= a;
}

bool output_pair_in_order(unsigned a, unsigned b)
{
    using d = output_module_definition;
    if (b == d::current8)
        return true;
    if (a == d::none)
        return b == d::none;
    if (b == d::none)
        return a != d::current8;
    return b >= a;
}

template <class Seq, class Pred>
bool in_order(Seq const& seq, Pred pred)
{
    for (std::size_t i = 0; i + 1 < seq.size(); ++i)
        if (!pred(seq[i], seq[i + 1]))
            return false;
    return true;
}

} // namespace

bool modif::check_modules_order() const
{
    std::vector<unsigned> inps, outs;
    if (is_t9a_used()) {
        inps = {unsigned(int_inps_[0]), unsigned(int_inps_[2])};
        outs = {unsigned(int_outs_[0]), unsigned(int_outs_[2]), unsigned(int_outs_[2])};
    } else {
        for (auto const& k : int_inps_)
            inps.push_back(unsigned(k));
        for (auto const& k : int_outs_)
            outs.push_back(unsigned(k));
    }
    return in_order(inps, input_pair_in_order) && in_order(outs, output_pair_in_order);
}

unsigned modif::powered_inputs() const
{
    unsigned n = 0;
    for (auto const& k : int_inps_) {
        switch (unsigned(k)) {
        case 5:
        case 15:
        case 20:
        case 82: n += 8; break;
        case 7:
        case 11:
        case 81: n += 4; break;
        case 8:
        case 12: n += 3; break;
        case 9:
        case 13: n += 2; break;
        case 10:
        case 14: n += 1; break;
        default: break;
        }
    }
    for (auto const& k : int_outs_)
        if (k == output_module_definition::current8 || k == output_module_definition::t9b)
            n += 8;
    return n;
}

firmware_version served_version(protocol& p, firmware_version const& own)
{
    if (p.dev()) {
        try {
            return family_of(p).ver();
        } catch (std::bad_cast const&) {}
    }
    return own;
}

void modif::do_read(protocol& p)
{
    std::vector<unsigned char> const r = p.read_mod();
    if (r.size() < 4)
        throw bad_mod();
    bool const box = profile_->box_variant && (r[1] & 0x80) != 0;
    ver_ = version(r[0], box ? r[1] & 0x7F : r[1], r[2], r[3]);
    box_ = box;
    check_max();
    if (r.size() < image_size())
        throw bad_mod();
    unsigned missing = 0;
    // A bus byte: 99 is no module.
    auto bus = [&](unsigned i) {
        unsigned const code = r[i] & 0x7F;
        if (code == 99) {
            ++missing;
            return 0u;
        }
        return code;
    };
    for (unsigned i = 0; i < INT_INP_MODULE_CNT; ++i)
        int_inps_[i] = input_module_kind(unsigned(r[4 + i] & 0x7F));
    for (unsigned i = 0; i < INT_OUT_MODULE_CNT; ++i)
        int_outs_[i] = output_module_kind(unsigned(r[7 + i] & 0x7F));
    unsigned at = 11;
    for (unsigned i = 0; i < ext_inp_count(); ++i)
        ext_inps_[i] = ext_input_module_kind(bus(at++));
    for (unsigned i = 0; i < etu_count(); ++i)
        ext_etu_[i] = ext_etu_module_kind(bus(at++));
    for (unsigned i = 0; i < ext_out_count(); ++i)
        ext_outs_[i] = ext_output_module_kind(bus(at++));
    ext_modbus_ = can_ext_modbus() && missing == ext_inp_count() + etu_count() + ext_out_count();
    absent_marks_ = missing;
    // A code a table lacks is read as its first row.
    std::vector<reply_code> codes;
    auto const named = [&](std::wstring label, unsigned at, bool bus) {
        codes.push_back({std::move(label), at, 0x7F, -1, bus});
    };
    for (unsigned i = 0; i < INT_INP_MODULE_CNT; ++i)
        named((boost::wformat(L"ВХ%u") % (i + 1)).str(), 4 + i, false);
    static constexpr wchar_t const* outs[INT_OUT_MODULE_CNT] = {L"ВЫХ1", L"ВЫХ2", L"ВЫХ5", L"ВЫХ6"};
    for (unsigned i = 0; i < INT_OUT_MODULE_CNT; ++i)
        named(outs[i], 7 + i, false);
    at = 11;
    for (unsigned i = 0; i < ext_inp_count(); ++i)
        named((boost::wformat(L"внешний входной модуль №%u") % i).str(), at++, true);
    for (unsigned i = 0; i < etu_count(); ++i)
        named((boost::wformat(L"сетевой №%u") % (25 + i)).str(), at++, true);
    for (unsigned i = 0; i < ext_out_count(); ++i)
        named((boost::wformat(L"внешний выходной модуль №%u") % i).str(), at++, true);
    name_reply_codes(*this, p, r, raw(true), codes);
}

void modif::do_write(protocol& p) const
{
    check_max();
    std::vector<unsigned char> const r = raw(false);
    if (r.size() < image_size())
        throw bad_mod();
    firmware_version const v = served_version(p, ver_);
    p.write_mem(profile_->addr(profile_->memory.modif, v), r.data() + 4, record_size());
    p.write_mem(profile_->addr(profile_->memory.modif_tail, v), profile_->modif_tail_bytes.data(), 2);
}

void modif::do_verify(protocol& p) const
{
    modif m(*profile_);
    m.read(p);
    if (!(*this == m))
        throw invalid_mod();
}

void modif::do_save(s11n::storage& node) const
{
    s11n::storage& v = node.put_child(L"version");
    v.put(L"sign", unsigned(ver_.sign));
    v.put(L"type", unsigned(ver_.type));
    v.put(L"verpo", unsigned(ver_.major));
    v.put(L"modpo", unsigned(ver_.minor));
    if (profile_->box_variant)
        node.put(L"is_box", box_);
    auto put = [&node](wchar_t const* key, auto const& slots, unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            node.put(key, slots[i]);
    };
    put(L"int_inps", int_inps_, INT_INP_MODULE_CNT);
    put(L"int_outs", int_outs_, INT_OUT_MODULE_CNT);
    put(L"ext_inps", ext_inps_, ext_inp_count());
    put(L"ext_outs", ext_outs_, ext_out_count());
    put(L"ext_etu", ext_etu_, etu_count());
}

void modif::do_load(s11n::storage const& node)
{
    s11n::storage const& v = node.get_child(L"version");
    unsigned sign = 0, type = 0, major = 0, minor = 0;
    v.get(L"sign", sign, true);
    v.get(L"type", type, true);
    v.get(L"verpo", major, true);
    v.get(L"modpo", minor, true);
    ver_ = version(std::uint8_t(sign), std::uint8_t(type), std::uint8_t(major), std::uint8_t(minor));
    if (profile_->box_variant)
        node.get(L"is_box", box_);
    // Children of one name fill the slots in document order; surplus ones are ignored.
    auto get = [&node](wchar_t const* key, auto& slots, unsigned count) {
        unsigned i = 0;
        for (auto it = node.begin(); it != node.end() && i < count; ++it)
            if (it->name() == key)
                s11n::storage::get(it, slots[i++]);
    };
    get(L"int_inps", int_inps_, INT_INP_MODULE_CNT);
    get(L"int_outs", int_outs_, INT_OUT_MODULE_CNT);
    get(L"ext_inps", ext_inps_, ext_inp_count());
    get(L"ext_outs", ext_outs_, ext_out_count());
    get(L"ext_etu", ext_etu_, etu_count());
    // The positions past the analog ones have room for contact records only.
    for (unsigned i = profile_->ext_analog_modules; i < ext_inp_count(); ++i) {
        auto const k = ext_inps_[i].value();
        if (k != ext_input_module_definition::none && k != ext_input_module_definition::d1)
            throw exception(boost::wformat(L"Внешний модуль %d: в этой позиции допускается только модуль \"%s\", "
                                           L"а не \"%s\"")
                            % (i + 1) % ext_input_module_kind(ext_input_module_definition::d1).tag()
                            % ext_inps_[i].tag());
    }
}

void modif::do_validate(validator& v) const
{
    check(v, check_modules_order(), L"Модификация некорректна", 0);
    check(v, check_powered_inputs(),
          L"Если число пассивных токовых каналов превышает 16, то требуется корпус с вентиляционными отверстиями", 0,
          validator::record::warning);
}

} // namespace kit::family53
