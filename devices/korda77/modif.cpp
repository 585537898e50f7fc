/*
 * Holds the modification of a controller: version, mount, case, and the modules fitted inside and
 * on the expansion bus. The tables list the values each choice may take, with their tags and
 * titles. One byte record links the object to the controller: raw builds it, writing sends its
 * tail, and reading decodes it, with extra memory reads where a code does not settle the module.
 * Validation limits the number of boards and outputs, and storage keeps the modules as repeated
 * children in slot order.
 */
#include "modif.hpp"
#include "profile.hpp"

#include "common/read_check.hpp"
#include "family77/modif_errors.hpp"
#include "model/checks.hpp"
#include "model/enums.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <iterator>

namespace korda77 {

using family77::bad_mod;
using family77::invalid_mod;

module_rows ext_input_module_definition::all()
{
    // Kinds 701-703 and 801-803 exist only on this side; the controller's record knows them as 7
    // and 8. The first row also serves as the fallback for an unknown code, so the order of rows
    // matters.
    static family42::module_row const rows[] = {
        {1, {L"1", L"1, 1б - 12 двухпозиционных (Д1, Д1Н)", L"Д1, Д1Н"}},
        {2, {L"2", L"2 - 8 термопарных (П)", L"П"}},
        {3, {L"3", L"3 - 7 термосопр. 3-х провод. (С)", L"С"}},
        {4, {L"4", L"4 - 5 термосопр. 4-х провод. (С1)", L"С1"}},
        {6, {L"6", L"6 - 8 дискретно-токовых (ДТ)", L"ДТ"}},
        {7, {L"7", L"7 - 8 комбинированных (ПТ)", L"ПТ"}},
        {701, {L"7A", L"7а - 8 комбинированных (ПТ)", L"ПТ"}},
        {702, {L"7B", L"7б - 8 комбинированных (ПТ)", L"ПТ"}},
        {703, {L"7C", L"7в - 8 комбинированных (ПТ)", L"ПТ"}},
        {8, {L"8", L"8 - 7 комбинированных (СТ)", L"СТ"}},
        {801, {L"8A", L"8а - 7 комбинированных (СТ)", L"СТ"}},
        {802, {L"8B", L"8б - 7 комбинированных (СТ)", L"СТ"}},
        {803, {L"8C", L"8в - 7 комбинированных (СТ)", L"СТ"}},
        {9, {L"9", L"9, 9а - 8 токовых (Т, ТА)", L"Т, ТА"}},
        {44, {L"44", L"44 - 4 пневматических (ПН4)", L"ПН4"}},
        {48, {L"48", L"48 - 8 пневматических (ПН8)", L"ПН8"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

module_rows ext_input_module_definition::dsc()
{
    static family42::module_row const rows[] = {
        {0, {L"0", L"0     - нет модуля", L""}},
    };
    return table_range(rows);
}

std::pair<module_row const*, module_row const*> output_module_definition::all()
{
    // The last number is how many outputs the module adds, which outputs_count sums: kind 2 has 2
    // relays and 8 triacs, so 10.
    static module_row const rows[] = {
        {1, {L"1", L"1  - 5 реле", L"1", 5}},
        {2, {L"2", L"2  - 2 реле, 8 симисторов", L"2", 10}},
        {3, {L"3", L"3  - 10 реле", L"3", 10}},
        {0, {L"0", L"0 - нет модуля", L"", 0}},
    };
    return table_range(rows);
}

std::pair<module_row const*, module_row const*> ext_output_module_definition::all()
{
    static module_row const rows[] = {
        {1, {L"1", L"1 - 5 реле", L"1", 5}},
        {2, {L"2", L"2 - 10 реле", L"2", 10}},
        {3, {L"3", L"3 - 2 реле, 8 симисторов", L"3", 10}},
        {4, {L"4", L"4 - 4 реле, 16 симисторов", L"4", 20}},
        {5, {L"5", L"5 - 7 реле, 8 симисторов", L"5", 15}},
        {6, {L"6", L"6 - 6 реле", L"6", 12}},
        {0, {L"0", L"0 - нет модуля", L"", 0}},
    };
    return table_range(rows);
}

std::pair<case_type_definition::entry const*, case_type_definition::entry const*> case_type_definition::all()
{
    static entry const rows[] = {
        {large, {L"large", L"Широкий"}},
        {small, {L"small", L"Узкий"}},
    };
    return table_range(rows);
}

std::pair<mount_type_definition::entry const*, mount_type_definition::entry const*> mount_type_definition::all()
{
    static entry const rows[] = {
        {board, {L"board", L"Щитовой"}},
        {box, {L"box", L"Шкафной"}},
    };
    return table_range(rows);
}

std::wstring version::str() const
{
    // The minor version is a letter: 'A' prints as 00, 'B' as 02 and 'E' as 05, so 3 with 'E'
    // gives "3.05".
    unsigned const m = minor == 'A' ? 0 : unsigned(minor) - 64;
    std::wstring const text = (boost::wformat(L"%d.%02d") % unsigned(major) % m).str();
    // Two versions are shown under other names than their numbers give, so this text cannot be
    // turned back into a version by parsing it.
    if (text == L"3.02")
        return L"3.01/3.02";
    if (text == L"4.05")
        return L"3.05";
    return text;
}

bool version::is_supported(std::vector<unsigned char> const& raw) const
{
    // The top bit of the second byte carries the mount and is masked off before the type is
    // compared.
    if (raw.size() < 4 || raw[0] != sign || (raw[1] & 0x7F) != type)
        return false;
    // A controller of the same or an older version is accepted: 3 'E' takes 3 'C' and 2 'F', but
    // not 4 'A'.
    return major > raw[2] || (major == raw[2] && minor >= raw[3]);
}

// A new modification takes the last entry of versions, the same one that check_max uses as the
// limit, so that table must end with the newest.
modif::modif() : ver_(std::end(versions)[-1])
{}

bool modif::is_same_int(modif const& o) const
{
    // Own and bus boards are compared separately because korda77::do_same_bus throws for the
    // former but only returns false for the latter.
    return ex_boards_ == o.ex_boards_ && us_boards_ == o.us_boards_ && int_dsc_ == o.int_dsc_;
}

bool modif::is_same_ext(modif const& o) const
{
    return std::equal(std::begin(ext_inp_), std::end(ext_inp_), std::begin(o.ext_inp_));
}

bool operator==(modif const& a, modif const& b)
{
    // do_verify relies on this comparison, so a new field has to be added here to be verified.
    return a.ver_ == b.ver_ && a.mount_ == b.mount_ && a.case_ == b.case_ && a.is_same_int(b) && a.is_same_ext(b)
           && std::equal(std::begin(a.int_out_), std::end(a.int_out_), std::begin(b.int_out_))
           && std::equal(std::begin(a.ext_out_), std::end(a.ext_out_), std::begin(b.ext_out_));
}

// Counts the outputs of the first n modules, own modules before external ones; ~0u takes them all.
unsigned modif::outputs_count(unsigned n) const
{
    unsigned total = 0;
    for (unsigned i = 0; i < INT_OUT_MODULE_CNT && i < n; ++i)
        total += int_out_[i].record().count;
    // Written as a sum because n - INT_OUT_MODULE_CNT would wrap around for a small n.
    for (unsigned i = 0; i < EXT_OUT_MODULE_CNT && i + INT_OUT_MODULE_CNT < n; ++i)
        total += ext_out_[i].record().count;
    return total;
}

// Returns the running total at the first module that passes 45, or 0 if none does. Own modules of
// 5, 10, 10 and 10 outputs make 35; an external one of 20 then gives 55.
unsigned modif::warn_count() const
{
    for (unsigned i = 1; i <= INT_OUT_MODULE_CNT + EXT_OUT_MODULE_CNT; ++i)
        if (outputs_count(i) > 45)
            return outputs_count(i);
    return 0;
}

std::wstring modif::str() const
{
    std::wstring out = std::wstring(korda77_profile.designation) + L".";
    switch (case_.value()) {
    case case_type_definition::large:
        // Own output module 0 is left out of the name, being the same in every valid modification.
        // The narrow case names just one module and has no suffix for the mount.
        out += (boost::wformat(L"%d%d-%d%d%d") % ex_boards_ % us_boards_ % int_out(1) % int_out(2) % int_out(3)).str();
        if (mount_ == mount_type_definition::box)
            out += L"-Ш";
        break;
    case case_type_definition::small:
        out += (boost::wformat(L"У-%d%d-%d") % ex_boards_ % us_boards_ % int_out(1)).str();
        break;
    }
    return out;
}

namespace {

// The value of a table row as a byte; std::out_of_range for a value missing from the table.
template <class E>
unsigned char code(E e)
{
    E::find_tag(e);
    return (unsigned char)(unsigned(e.value()));
}

// The controller's code of an expansion module: the variants of 7 and 8 as their base kind.
unsigned char ext_code(ext_inp_module m)
{
    ext_inp_module::find_tag(m);
    unsigned const v = m.value();
    // Integer division drops the variant: 703 becomes 7 and 802 becomes 8, while 44 and 48 pass
    // unchanged.
    return (unsigned char)(v > 700 ? v / 100 : v);
}

} // namespace

std::vector<unsigned char> modif::raw() const
{
    std::vector<unsigned char> r(RAW_SIZE, 0);
    r[0] = ver_.sign;
    // The type takes the low seven bits and the mount the top one.
    r[1] = (unsigned char)((ver_.type & 0x7F) | code(mount_) << 7);
    r[2] = ver_.major;
    r[3] = ver_.minor;
    r[4] = code(case_);
    r[5] = (unsigned char)ex_boards_;
    r[6] = (unsigned char)us_boards_;
    // Starts from 1, so module 1 lands in byte 7; module 0 has no place in the record.
    for (unsigned i = 1; i < INT_OUT_MODULE_CNT; ++i)
        r[6 + i] = code(int_out_[i]);
    for (unsigned i = 0; i < EXT_INP_MODULE_CNT; ++i)
        r[10 + i] = ext_code(ext_inp_[i]);
    // The count is spread over two flags, the first board's in byte 14: one board gives 0 and 1,
    // two boards give 1 and 1. do_read adds them up again.
    r[13] = int_dsc_ > 1 ? 1 : 0;
    r[14] = int_dsc_ > 0 ? 1 : 0;
    for (unsigned i = 0; i < EXT_OUT_MODULE_CNT; ++i)
        r[15 + i] = code(ext_out_[i]);
    return r;
}

void modif::check_max() const
{
    family77::check_max(ver_, std::end(versions)[-1]);
}

void modif::do_write(protocol& p) const
{
    check_max();
    std::vector<unsigned char> const r = raw();
    if (r.size() < RAW_SIZE)
        throw bad_mod();
    // The first four bytes, which hold sign, type with mount, and version, are not sent; the write
    // begins at the case type.
    p.write_mem(ADDR, r.data() + 4, WRITTEN);
}

namespace {

// 7 and 8 told apart by the kinds of the module's first eight inputs.
unsigned ext_variant(protocol& p, unsigned slot, unsigned code)
{
    // Only these two codes have variants, so other modules cost no extra reads.
    if (code != 7 && code != 8)
        return code;
    unsigned const wanted = code == 7 ? 0 : 1; // thermocouples, three-wire thermometers
    unsigned count = 0;
    for (unsigned i = 0; i < 8; ++i) {
        unsigned char b = 0;
        p.read_mem(903 + 320 * slot + 40 * i, &b, 1);
        // The top three bits of the byte give the input's type, and inputs of the wanted type are
        // counted.
        count += (b >> 5) == wanted;
    }
    // The smallest count that marks a variant: 701 has five thermocouples, 801 four three-wire
    // thermometers.
    unsigned const first = code == 7 ? 5 : 4;
    // Any count outside the three variants, such as the four thermocouples of a plain 7, keeps the
    // base code.
    if (count < first || count > first + 2)
        return code;
    // For code 7 with six thermocouples: 700 + 1 + (6 - 5) = 702.
    return code * 100 + 1 + (count - first);
}

} // namespace

// Fields are overwritten while the reply is decoded, so an exception can leave the object partly
// changed; the callers in korda77 read into a temporary for that reason.
void modif::do_read(protocol& p)
{
    std::vector<unsigned char> r = p.read_mod();
    // Sign, type and version need four bytes; a shorter reply cannot even be identified.
    if (r.size() < 4)
        throw bad_mod();
    ver_.sign = r[0];
    ver_.type = r[1] & 0x7F;
    ver_.major = r[2];
    ver_.minor = r[3];
    mount_ = mount_type(unsigned(r[1] >> 7));
    // The version is checked before the rest, as the later bytes are decoded by the layout known
    // here.
    check_max();
    // A short reply is filled up with zeros, so the fixed indices below stay within the vector.
    r.resize(RAW_SIZE, 0);
    case_ = case_type(unsigned(r[4]));
    ex_boards_ = r[5];
    us_boards_ = r[6];
    int_dsc_ = unsigned(r[13]) + r[14];
    for (unsigned i = 1; i < INT_OUT_MODULE_CNT; ++i)
        int_out_[i] = out_module(unsigned(r[6 + i] & 0x7F));
    // The module's memory may be read here too, so the connection has to stay usable after the
    // record itself has arrived.
    for (unsigned k = 0; k < EXT_INP_MODULE_CNT; ++k)
        ext_inp_[k] = ext_inp_module(ext_variant(p, k, r[10 + k] & 0x7F));
    for (unsigned i = 0; i < EXT_OUT_MODULE_CNT; ++i)
        ext_out_[i] = ext_out_module(unsigned(r[15 + i] & 0x7F));
    // A code a table lacks is read as its first row.
    std::vector<reply_code> codes{{L"тип корпуса", 4, 0xFF}};
    auto const numbered = [&](wchar_t const* what, unsigned i, unsigned at) {
        codes.push_back({(boost::wformat(L"%s №%u") % what % i).str(), at});
    };
    for (unsigned i = 1; i < INT_OUT_MODULE_CNT; ++i)
        numbered(L"собственный выходной модуль", i, 6 + i);
    for (unsigned i = 0; i < EXT_INP_MODULE_CNT; ++i)
        numbered(L"внешний входной модуль", i, 10 + i);
    for (unsigned i = 0; i < EXT_OUT_MODULE_CNT; ++i)
        numbered(L"внешний выходной модуль", i, 15 + i);
    // The two flags of the КОРДА-83 boards are read as their sum and written back as a count.
    codes.push_back({L"ШР 83.1 (Д1), второй модуль", 13, 0xFF});
    codes.push_back({L"ШР 83.1 (Д1), первый модуль", 14, 0xFF});
    name_reply_codes(*this, p, r, raw(), codes);
}

void modif::do_verify(protocol& p) const
{
    // The controller's state goes into a separate object, and this configuration is only compared
    // with it.
    modif there;
    there.read(p);
    if (!(there == *this))
        throw invalid_mod();
}

void modif::do_validate(validator& v) const
{
    // The case has four places for its own input boards, the КОРДА-83 boards among them; these
    // travel as two flags.
    kit::check_range(int_dsc_, 0, MAX_SELF_K83_CNT, *this, v,
                     L"Число модулей КОРДА-83, установленных вместо собственных", 0);
    // Summed as long long so that huge counts from a stored document cannot wrap round to a small
    // total.
    long long const boards = (long long)ex_boards_ + us_boards_ + int_dsc_;
    if (boards > INT_INP_MODULE_CNT)
        v.add({validator::record::error,
               (boost::wformat(L"Число собственных входных модулей (%d) должно быть не больше %d") % boards
                % INT_INP_MODULE_CNT)
                   .str(),
               this, 0});
    // The first module of the case is not in the record: the controller always has it.
    if (int_out_[0].value() != 1)
        v.add({validator::record::error,
               (boost::wformat(L"Собственный выходной модуль №0 должен быть «%s»") % out_module(1u).title()).str(),
               this, 0});
    unsigned const warn = warn_count();
    if (warn == 0)
        return;
    // If modules after the one that passed 45 add still more outputs, it is an error; otherwise a
    // warning. A total of 55 reached by the last module warns, but a further module of 5 makes 60
    // and an error.
    auto const type = outputs_count(~0u) != warn ? validator::record::error : validator::record::warning;
    v.add({type, (boost::wformat(L"Общее число выходов должно быть в диапазоне [%d..%d]") % 0 % 45).str(), this, 0});
}

void modif::do_save(s11n::storage& node) const
{
    s11n::storage& v = node.put_child(L"version");
    v.put(L"sign", unsigned(ver_.sign));
    v.put(L"type", unsigned(ver_.type));
    v.put(L"verpo", unsigned(ver_.major));
    v.put(L"modpo", unsigned(ver_.minor));
    node.put(L"mount", mount_);
    node.put(L"case_type", case_);
    node.put(L"ex_boards", ex_boards_);
    node.put(L"us_boards", us_boards_);
    node.put(L"int_dsc", int_dsc_);
    // Every slot is saved, empty ones too: load_slots goes by order alone, and a skipped slot
    // would shift those after it.
    for (auto const& m : int_out_)
        node.put(L"int_out", m);
    for (auto const& m : ext_inp_)
        node.put(L"ext_inp", m);
    for (auto const& m : ext_out_)
        node.put(L"ext_out", m);
}

namespace {

// The children of that name in document order into the slots, at most N of them.
template <class T, std::size_t N>
void load_slots(s11n::storage const& node, wchar_t const* name, T (&slots)[N])
{
    std::size_t n = 0;
    // Slots without a child keep their former value, and children beyond N are ignored.
    for (auto it = node.begin(); it != node.end() && n < N; ++it)
        if (it->name() == name)
            s11n::storage::get(it, slots[n++]);
}

} // namespace

void modif::do_load(s11n::storage const& node)
{
    // Without a version node the present version stays; the numbers are read as unsigned and then
    // narrowed to the bytes they are held in.
    if (auto it = node.find(L"version"); it != node.end()) {
        unsigned sign = 0, type = 0, major = 0, minor = 0;
        it->get(L"sign", sign, true);
        it->get(L"type", type, true);
        it->get(L"verpo", major, true);
        it->get(L"modpo", minor, true);
        ver_.sign = std::uint8_t(sign);
        ver_.type = std::uint8_t(type);
        ver_.major = std::uint8_t(major);
        ver_.minor = std::uint8_t(minor);
    }
    node.get(L"mount", mount_);
    node.get(L"case_type", case_);
    node.get(L"ex_boards", ex_boards_);
    node.get(L"us_boards", us_boards_);
    node.get(L"int_dsc", int_dsc_);
    load_slots(node, L"int_out", int_out_);
    load_slots(node, L"ext_inp", ext_inp_);
    load_slots(node, L"ext_out", ext_out_);
}

} // namespace korda77
