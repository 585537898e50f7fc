#include "korda77nf/nf_modif.hpp"
#include "korda77nf/kit_names.hpp"

#include "korda77nf/profile.hpp"

#include "common/protocol.hpp"
#include "common/read_check.hpp"
#include "common/s11n/storage.hpp"
#include "family77/modif_errors.hpp"
#include "model/checks.hpp"
#include "model/enums.hpp"

#include <boost/format.hpp>

#include <iterator>

namespace korda77nf {

std::pair<case_type_definition::entry const*, case_type_definition::entry const*> case_type_definition::all()
{
    static entry const rows[] = {
        {pneumo, {L"pneumo", L"электропневматические, соленоидные и т.п."}},
        {electric, {L"electric", L"электроприводные"}},
    };
    return table_range(rows);
}

std::wstring version::str() const
{
    return (boost::wformat(L"%d.%02d") % unsigned(verpo) % (int(modpo) - 65)).str();
}

bool version::is_supported(std::vector<unsigned char> const& raw) const
{
    return raw.size() > 4 && raw[0] == sign && verpo != 0 && (verpo > 1 || modpo >= raw[1]);
}

void nf_modif::set_ex_board(unsigned n)
{
    if (n > MAX_BOARD)
        throw bad_mod();
    ex_board_ = n;
}

void nf_modif::set_us_board(unsigned n)
{
    if (n > MAX_BOARD)
        throw bad_mod();
    us_board_ = n;
}

std::wstring nf_modif::str() const
{
    std::wstring s =
        std::wstring(device_profile.designation) + (boost::wformat(L"-%d%d") % ex_board_ % us_board_).str();
    if (case_ == case_type_definition::electric)
        s += L"-ЭП";
    return s;
}

std::vector<unsigned char> nf_modif::raw() const
{
    return {ver_.sign, ver_.modpo, (unsigned char)case_.value(), (unsigned char)ex_board_, (unsigned char)us_board_};
}

void nf_modif::check_max() const
{
    family77::check_max(ver_, version::newest);
}

// What the controller's record cannot give back as the document holds it: the controller reports
// no major number (it is 1), its own sign and no letter past the newest, and each board count in
// a byte the read takes up to MAX_BOARD.
void nf_modif::do_validate(validator& v) const
{
    v.check(ver_.sign == version::SIGN, L"Несоответствие типа контроллера", this, 0);
    v.check(ver_.verpo == 1 && ver_.modpo <= version::newest.modpo,
            boost::wformat(L"Неподдерживаемая версия контроллера %s") % ver_.str(), this, 0);
    check_range(ex_board_, 0, MAX_BOARD, *this, v, L"Искробезопасных", 1);
    check_range(us_board_, 0, MAX_BOARD, *this, v, L"Без искрозащиты", 2);
}

// The controller does not report its major number: it is 1. Each field is stored as it passes.
void nf_modif::do_read(protocol& p)
{
    std::vector<unsigned char> const r = p.read_mod();
    if (r.size() < 2)
        throw bad_mod();
    ver_ = version(1, r[1]);
    ver_.sign = r[0];
    check_max();
    if (r.size() < 5)
        throw bad_mod();
    case_ = ::korda77nf::case_type(unsigned(r[2]));
    if (r[3] > MAX_BOARD)
        throw bad_mod();
    ex_board_ = r[3];
    if (r[4] > MAX_BOARD)
        throw bad_mod();
    us_board_ = r[4];
    // An actuator type the table lacks is read as its first row.
    name_reply_codes(*this, p, r, raw(), {{L"тип применямых исполнительных механизмов", 2, 0xFF}});
}

void nf_modif::do_write(protocol& p) const
{
    unsigned char const img[map.modif_written] = {(unsigned char)case_.value(), (unsigned char)ex_board_,
                                                  (unsigned char)us_board_};
    p.write_mem(map.modif_addr, img, map.modif_written);
    p.save_mod();
}

void nf_modif::do_verify(protocol& p) const
{
    nf_modif ctrl;
    ctrl.read(p);
    if (!(ctrl == *this))
        throw invalid_mod();
}

void nf_modif::do_save(s11n::storage& node) const
{
    s11n::storage& v = node.put_child(L"ver");
    v.put(L"sign", unsigned(ver_.sign));
    v.put(L"verpo", unsigned(ver_.verpo));
    v.put(L"modpo", unsigned(ver_.modpo));
    put_enum(node, L"case", case_);
    node.put(L"ex_board", ex_board_);
    node.put(L"us_board", us_board_);
}

// Every key is optional; inside "ver" all three numbers are required. The board counts are kept
// as stored: the device limits the inputs it uses.
void nf_modif::do_load(s11n::storage const& node)
{
    auto const v = node.find(L"ver");
    if (v != node.end()) {
        unsigned sign = 0, verpo = 0, modpo = 0;
        v->get(L"sign", sign, true);
        v->get(L"verpo", verpo, true);
        v->get(L"modpo", modpo, true);
        ver_ = version(std::uint8_t(verpo), std::uint8_t(modpo));
        ver_.sign = std::uint8_t(sign);
    }
    get_enum(node, L"case", case_);
    node.get(L"ex_board", ex_board_);
    node.get(L"us_board", us_board_);
}

} // namespace korda77nf
