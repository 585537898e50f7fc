#include "modif.hpp"
#include "korda77lm/kit_names.hpp"

#include "profile.hpp"
#include "common/read_check.hpp"
#include "family77/modif_errors.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/storage.hpp"
#include "model/version_storage.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77lm {

namespace {

struct too_many_boards : exception {
    too_many_boards() : exception(L"Число входных плат не должно превышать 4") {}
};

} // namespace

modif::modif() : kit::modif(channels)
{}

void modif::set_ex_boards(unsigned n)
{
    if (n > INT_INP_MODULE_CNT || n + us_boards_ > INT_INP_MODULE_CNT)
        throw too_many_boards();
    ex_boards_ = n;
}

void modif::set_us_boards(unsigned n)
{
    if (n > INT_INP_MODULE_CNT || n + ex_boards_ > INT_INP_MODULE_CNT)
        throw too_many_boards();
    us_boards_ = n;
}

bool modif::is_same_ext(modif const& o) const
{
    return std::equal(std::begin(ext_inp_), std::end(ext_inp_), std::begin(o.ext_inp_));
}

std::wstring modif::do_str() const
{
    return (boost::wformat(L"%s-%d%d") % profile().mod.designation % ex_boards_ % us_boards_).str();
}

std::vector<unsigned char> modif::raw(bool) const
{
    std::vector<unsigned char> r(RAW_SIZE, 0);
    r[0] = ver().sign;
    r[1] = ver().type;
    r[2] = ver().major;
    r[3] = ver().minor;
    for (unsigned i = 0; i < INT_INP_MODULE_CNT; ++i)
        r[5 + i] = i < ex_boards_ ? 1 : i < ex_boards_ + us_boards_ ? 2 : 0;
    for (unsigned i = 0; i < EXT_INP_MODULE_CNT; ++i)
        r[9 + i] = static_cast<unsigned char>(checked(ext_inp_[i]));
    return r;
}

void modif::check_max() const
{
    family77::check_max(ver(), channels.mod.newest);
}

void modif::do_read(protocol& p)
{
    std::vector<unsigned char> const r = p.read_mod();
    if (r.size() < 5)
        throw family77::bad_mod();
    set_ver(version(r[0], r[1], r[2], r[3]));
    check_max();
    if (r.size() < RAW_SIZE)
        throw family77::bad_mod();
    unsigned ex = 0, us = 0;
    for (unsigned i = 0; i < INT_INP_MODULE_CNT; ++i) {
        ex += r[5 + i] == 1 ? 1 : 0;
        us += r[5 + i] == 2 ? 1 : 0;
    }
    ex_boards_ = ex;
    us_boards_ = us;
    for (unsigned i = 0; i < EXT_INP_MODULE_CNT; ++i)
        ext_inp_[i] = enum_of<ext_input_module_definition>(r[9 + i] == 99 ? 0u : r[9 + i] & 0x7Fu);
    // The boards are read as counts and written back in order, the intrinsically safe ones first; a
    // board byte of neither kind is read as no board, a module the table lacks as its first row.
    std::vector<reply_code> codes;
    for (unsigned i = 0; i < INT_INP_MODULE_CNT; ++i)
        codes.push_back({(boost::wformat(L"собственный входной модуль №%u") % i).str(), 5 + i, 0xFF});
    for (unsigned i = 0; i < EXT_INP_MODULE_CNT; ++i)
        codes.push_back({(boost::wformat(L"внешний автономный модуль №%u") % i).str(), 9 + i, 0x7F, -1, true});
    name_reply_codes(*this, p, r, raw(), codes);
}

void modif::do_write(protocol& p) const
{
    check_max();
    std::vector<unsigned char> const r = raw();
    if (r.size() < RAW_SIZE)
        throw family77::bad_mod();
    p.write_mem(0, r.data() + map.modif_written, RAW_SIZE - map.modif_written);
    unsigned char const zero[2] = {0, 0};
    p.write_mem(channels.modif_tail.old_addr, zero, 2);
}

void modif::do_verify(protocol& p) const
{
    modif m;
    m.read(p);
    if (!(m == *this))
        throw family77::invalid_mod();
}

void modif::do_save(s11n::storage& node) const
{
    save_version(node.put_child(L"version"), ver());
    node.put(L"ex_boards_", ex_boards_);
    node.put(L"us_boards", us_boards_);
    for (auto const& kind : ext_inp_)
        put_enum(node, L"ext_inp", kind);
}

void modif::do_load(s11n::storage const& node)
{
    set_ver(load_version(node.get_child(L"version")));
    unsigned ex = ex_boards_, us = us_boards_;
    node.get(L"ex_boards_", ex);
    node.get(L"us_boards", us);
    if (ex > INT_INP_MODULE_CNT || us > INT_INP_MODULE_CNT - std::min(ex, INT_INP_MODULE_CNT))
        throw too_many_boards();
    ex_boards_ = ex;
    us_boards_ = us;
    unsigned i = 0;
    for (auto it = node.begin(); it != node.end() && i < EXT_INP_MODULE_CNT; ++it)
        if (it->name() == L"ext_inp")
            ext_inp_[i++] = ext_board_type::from_tag(it->value());
    note_list_count(node, L"ext_inp", EXT_INP_MODULE_CNT, L"Модификация, модули шины расширения");
}

} // namespace korda77lm
