#include "zvm/zvm_modif.hpp"
#include "zvm/kit_names.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "family77/modif_errors.hpp"

#include <boost/format.hpp>

#include <cstdint>

namespace zvm {

namespace {

constexpr unsigned max_lamp_type = map.max_lamp_type;

// A stored count taken as the byte the unit keeps.
unsigned stored_byte(s11n::storage const& node, std::wstring_view key)
{
    unsigned v = 0;
    node.get(key, v, true);
    return std::uint8_t(v);
}

} // namespace

void zvm_modif::set_lamp_type(type_t t)
{
    if (t > max_lamp_type)
        throw bad_mod();
    lamp_type_ = t;
}

void zvm_modif::set_inp_boards(unsigned n)
{
    if (n > profile_->max_boards)
        throw bad_mod();
    inp_boards_ = n;
}

std::wstring zvm_modif::str() const
{
    std::wstring s =
        std::wstring(device_profile.designation) + (boost::wformat(L"-%dБ.Ж-%d") % lamp_count() % inp_boards_).str();
    if (lamp_type_ == 2)
        s += L"-Ф";
    return s;
}

std::vector<unsigned char> zvm_modif::raw() const
{
    std::vector<unsigned char> r(profile_->signature.begin(), profile_->signature.end());
    r.push_back((unsigned char)inp_boards_);
    r.push_back((unsigned char)lamp_type_);
    return r;
}

bool zvm_modif::is_supported(std::vector<unsigned char> const& raw) const
{
    return has_signature(*profile_, raw);
}

// Both bytes are checked before either changes.
void zvm_modif::do_read(protocol& p)
{
    std::vector<unsigned char> const r = p.read_mod();
    if (r.size() < 4)
        throw bad_mod();
    if (!is_supported(r))
        throw invalid_sign();
    if (r.size() < 6 || r[5] > max_lamp_type || r[4] > profile_->max_boards)
        throw bad_mod();
    lamp_type_ = r[5];
    inp_boards_ = r[4];
}

void zvm_modif::do_write(protocol& p) const
{
    unsigned char const img[2] = {(unsigned char)inp_boards_, (unsigned char)lamp_type_};
    p.write_mem(profile_->modif_addr, img, 2);
    p.save_mod();
}

void zvm_modif::do_verify(protocol& p) const
{
    zvm_modif ctrl(*profile_);
    ctrl.read(p);
    if (!(ctrl == *this))
        throw invalid_mod();
}

void zvm_modif::do_save(s11n::storage& node) const
{
    node.put(L"inp_boards", inp_boards_);
    node.put(L"lamp_type", lamp_type_);
}

// Both keys are required; nothing changes unless both are valid.
void zvm_modif::do_load(s11n::storage const& node)
{
    unsigned const boards = stored_byte(node, L"inp_boards");
    if (boards > profile_->max_boards)
        throw bad_mod();
    unsigned const type = stored_byte(node, L"lamp_type");
    if (type > max_lamp_type)
        throw bad_mod();
    inp_boards_ = boards;
    lamp_type_ = type;
}

} // namespace zvm
