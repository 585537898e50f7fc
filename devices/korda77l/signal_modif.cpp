#include "korda77l/signal_modif.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "family77/modif_errors.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

void signal_modif::set_lamp_type(type_t t)
{
    if (t > 1)
        throw bad_mod();
    lamp_type_ = t;
}

void signal_modif::set_ex_boards(unsigned n)
{
    if (n > profile_->max_boards)
        throw bad_mod();
    ex_boards_ = n;
}

void signal_modif::set_us_boards(unsigned n)
{
    if (n > profile_->max_boards)
        throw bad_mod();
    us_boards_ = n;
}

void signal_modif::check_total() const
{
    if (ex_boards_ + us_boards_ > profile_->max_boards_total)
        throw bad_mod();
}

unsigned signal_modif::lamp_count() const
{
    return lamp_type_ == 1 ? profile_->large_lamps : profile_->small_lamps;
}

std::wstring signal_modif::str() const
{
    return (boost::wformat(L"КОРДА-77.М-%d-%d%d") % lamp_count() % ex_boards_ % us_boards_).str();
}

std::vector<unsigned char> signal_modif::raw() const
{
    std::vector<unsigned char> r(profile_->signature.begin(), profile_->signature.end());
    r.push_back((unsigned char)ex_boards_);
    r.push_back((unsigned char)us_boards_);
    r.push_back((unsigned char)lamp_type_);
    return r;
}

bool signal_modif::is_supported(std::vector<unsigned char> const& raw) const
{
    return has_signature(*profile_, raw);
}

// The whole record is checked before a field changes: a fault flag after valid counts still
// changes nothing.
void signal_modif::do_read(protocol& p)
{
    std::vector<unsigned char> const r = p.read_mod();
    if (r.size() < 4)
        throw bad_mod();
    if (!is_supported(r))
        throw invalid_sign();
    if (r.size() < 7)
        throw bad_mod();
    unsigned const ex = r[4] & 0x7Fu, us = r[5] & 0x7Fu;
    if (ex > profile_->max_boards || us > profile_->max_boards || ex + us > profile_->max_boards_total || r[6] > 1)
        throw bad_mod();
    if ((r[4] | r[5]) & 0x80u)
        throw error_mod();
    ex_boards_ = ex;
    us_boards_ = us;
    lamp_type_ = r[6];
}

void signal_modif::do_write(protocol& p) const
{
    unsigned char const img[3] = {(unsigned char)ex_boards_, (unsigned char)us_boards_, (unsigned char)lamp_type_};
    p.write_mem(profile_->modif_addr, img, 3);
    p.save_mod();
}

void signal_modif::do_verify(protocol& p) const
{
    signal_modif ctrl(*profile_);
    ctrl.read(p);
    if (!(ctrl == *this))
        throw invalid_mod();
}

void signal_modif::do_save(s11n::storage& node) const
{
    node.put(L"ex_boards", ex_boards_);
    node.put(L"us_boards", us_boards_);
    node.put(L"lamp_type", lamp_type_);
}

// A missing key keeps its value; more input modules than the controller holds refuse the
// document before anything changes.
void signal_modif::do_load(s11n::storage const& node)
{
    unsigned ex = ex_boards_, us = us_boards_, type = lamp_type_;
    node.get(L"ex_boards", ex);
    node.get(L"us_boards", us);
    node.get(L"lamp_type", type);
    if (ex + us > profile_->max_boards_total || ex > profile_->max_boards || us > profile_->max_boards)
        throw bad_mod();
    ex_boards_ = ex;
    us_boards_ = us;
    lamp_type_ = type;
}

} // namespace korda77l
