#include "model/modif.hpp"
#include "model/version_storage.hpp"
#include "model/enums.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/module_profile.hpp"
#include "common/read_check.hpp"

#include <boost/format.hpp>

#include <typeinfo>

namespace kit {

modif::version exchanged_version(protocol& p, modif::version const& own)
{
    if (p.dev()) {
        try {
            return model_of(p).mod().ver();
        } catch (std::bad_cast const&) {}
    }
    return own;
}

bool modif::version::is_supported(std::vector<unsigned char> const& raw) const
{
    if (raw.size() < 5 || raw[0] != sign || raw[1] != type)
        return false;
    return raw[2] < major || (raw[2] == major && raw[3] <= minor);
}

modif::invalid_sign::invalid_sign() : exception(L"Несоответствие типа контроллера")
{}
modif::unsupported_version::unsupported_version(version const& v)
    : exception(boost::wformat(L"Неподдерживаемая версия контроллера %s") % v.str())
{}
modif::bad_mod::bad_mod() : exception(L"Недопустимая модификация")
{}
modif::unsupported_board::unsupported_board() : exception(L"Неподдерживаемая плата")
{}
modif::invalid_mod::invalid_mod() : exception(L"Несоответствие модификации")
{}

modif::modif() : modif(module_profile())
{}

modif::modif(channel_profile const& p) : prof_(&p), ver_(p.mod.newest), int_inp_(p.mod.default_board)
{}

bool modif::is_ex() const
{
    return ex_ && !prof_->plain_modif;
}

std::wstring modif::do_str() const
{
    std::wstring s = prof_->mod.designation;
    for (board_suffix const& b : prof_->mod.suffixes)
        if (b.board == int_inp_) {
            s += b.suffix;
            if (is_ex())
                s += L"Ex";
        }
    if (discr_inps_)
        s += L"-Д";
    return s;
}

std::vector<unsigned char> modif::raw(bool) const
{
    std::vector<unsigned char> r(RAW_SIZE, 0);
    r[0] = ver_.sign;
    r[1] = ver_.type;
    r[2] = ver_.major;
    r[3] = ver_.minor;
    r[4] = ex_ || prof_->plain_modif ? 0 : 1;
    r[5] = static_cast<unsigned char>(int_inp_);
    r[6] = discr_inps_ ? 1 : 0;
    r[7] = static_cast<unsigned char>(ext_inp_);
    r[8] = ext_inp_ == ext_input_module_definition::d12 ? prof_->mod.discrete_ext_out : 0;
    return r;
}

bool operator==(modif const& a, modif const& b)
{
    if (!(a.ver_ == b.ver_) || !a.is_same_int(b) || !a.is_same_ex_safe(b))
        return false;
    return !(a.prof_->mod.compare_ext || a.ext_k83_support()) || a.is_same_ext(b);
}

void modif::check_max() const
{
    version const& newest = prof_->mod.newest;
    if (ver_.sign != newest.sign || ver_.type != newest.type)
        throw invalid_sign();
    if (ver_.major > newest.major || ver_.minor > newest.minor)
        throw unsupported_version(ver_);
}

void modif::do_read(protocol& p)
{
    std::vector<unsigned char> const r = p.read_mod();
    if (r.size() < 5)
        throw bad_mod();
    ver_ = version(r[0], r[1], r[2], r[3]);
    check_max();
    if (r.size() < RAW_SIZE)
        throw bad_mod();
    ex_ = r[4] == 0;
    unsigned const board = r[5] & 0x7F;
    bool known = false;
    for (auto e = board_type::table().first; e != board_type::table().second; ++e)
        known = known || unsigned(e->value) == board;
    if (!known)
        throw unsupported_board();
    int_inp_ = board;
    if (prof_->plain_modif)
        return;
    discr_inps_ = r[6] != 0;
    if (!prof_->tables.has_ext_module())
        return;
    unsigned const ext = r[7] == 99 ? 0 : r[7] & 0x7F;
    ext_inp_ = ext_board_type(ext).value();
    // A module the table lacks is read as its first row.
    name_reply_codes(*this, p, r, raw(), {{L"внешний модуль №0", 7, 0x7F, -1, true}});
}

void modif::do_write(protocol& p) const
{
    check_max();
    std::vector<unsigned char> const r = raw();
    if (r.size() < RAW_SIZE)
        throw bad_mod();
    p.write_mem(0, r.data() + 5, 6);
    unsigned char const zero[2] = {0, 0};
    version const v = exchanged_version(p, ver_);
    unsigned const tail =
        prof_->third && !(v < prof_->third->from) ? prof_->third->modif_tail : prof_->modif_tail.addr(prof_->newer(v));
    p.write_mem(tail, zero, 2);
}

void modif::do_verify(protocol& p) const
{
    modif m(*prof_);
    m.read(p);
    if (!(*this == m))
        throw invalid_mod();
}

void modif::do_save(s11n::storage& node) const
{
    save_version(node.put_child(L"version"), ver_);
    for (unsigned i = 0; i < INT_INP_MODULE_CNT; ++i)
        put_enum(node, L"int_inps", board_type(int_inps(i)));
    if (prof_->plain_modif)
        return;
    node.put(L"is_ex", ex_);
    node.put(L"is_discr_inps", discr_inps_);
    if (prof_->tables.has_ext_module())
        put_enum(node, L"ext_inp", ext_board_type(ext_inp_));
}

void modif::do_load(s11n::storage const& node)
{
    ver_ = load_version(node.get_child(L"version"));
    board_type board;
    if (get_enum(node, L"int_inps", board))
        int_inp_ = board.value();
    if (prof_->plain_modif)
        return;
    node.get(L"is_ex", ex_);
    node.get(L"is_discr_inps", discr_inps_);
    if (!prof_->tables.has_ext_module())
        return;
    ext_board_type ext;
    if (get_enum(node, L"ext_inp", ext))
        ext_inp_ = ext.value();
}

} // namespace kit
