/*
 * Reads, writes, verifies, validates and stores the controller's modification: two input module
 * counts and the lamp type. In the identification record these follow the signature, and a read
 * accepts them only after every check has passed. The limits come from the signal_profile. Each
 * setter checks its own value alone, so check_total is the separate test for the sum of the
 * counts.
 */
#include "korda77l/signal_modif.hpp"
#include "korda77l/kit_names.hpp"

#include "korda77l/profile.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "family77/modif_errors.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77l {

// The fields of the modification, in the order documents keep them.
struct signal_modif_fields {
    static auto const& list()
    {
        using namespace fields;
        // Offsets 4, 5 and 6 are the bytes after the signature, in the order raw() appends them
        // and do_read takes them.
        static auto const l = make(field(L"ex_boards", &signal_modif::ex_boards_).at(u8{4}).named(L"Искробезопасных"),
                                   field(L"us_boards", &signal_modif::us_boards_).at(u8{5}).named(L"Без искрозащиты"),
                                   field(L"lamp_type", &signal_modif::lamp_type_).at(u8{6}).named(L"Исполнение"));
        return l;
    }
};

std::vector<fields::entry_view<signal_modif>> signal_modif::field_views()
{
    auto v = fields::views<signal_modif>(signal_modif_fields::list());
    // The upper bound for an edited value: 1 for the lamp type, 2 for either module count.
    for (auto& e : v)
        e.high = e.key == L"lamp_type" ? 1 : 2;
    return v;
}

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
    // The setters cannot test this, since changing both counts one after the other may pass
    // through a sum that is too large.
    if (ex_boards_ + us_boards_ > profile_->max_boards_total)
        throw bad_mod();
}

unsigned signal_modif::lamp_count() const
{
    return lamp_type_ == 1 ? profile_->large_lamps : profile_->small_lamps;
}

std::wstring signal_modif::str() const
{
    // For 12 lamps, one ex board and no us boards the suffix is "-12-10"; the two counts stand
    // side by side without a separator.
    return std::wstring(device_profile.designation)
           + (boost::wformat(L"-%d-%d%d") % lamp_count() % ex_boards_ % us_boards_).str();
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
    // The signature is judged before the full length, so a short record of another device gives
    // invalid_sign, and only one with the right signature but under 7 bytes gives bad_mod here.
    if (r.size() < 4)
        throw bad_mod();
    if (!is_supported(r))
        throw invalid_sign();
    if (r.size() < 7)
        throw bad_mod();
    // The top bit of each count byte is a fault flag and is masked off: 0x81 is a count of 1 with
    // the flag set.
    unsigned const ex = r[4] & 0x7Fu, us = r[5] & 0x7Fu;
    if (ex > profile_->max_boards || us > profile_->max_boards || ex + us > profile_->max_boards_total || r[6] > 1)
        throw bad_mod();
    // Tested after the limits, so a record with both a count out of range and a fault flag is
    // reported as bad_mod.
    if ((r[4] | r[5]) & 0x80u)
        throw error_mod();
    ex_boards_ = ex;
    us_boards_ = us;
    lamp_type_ = r[6];
}

void signal_modif::do_write(protocol& p) const
{
    // Only the three variable bytes are written, in record order and without the signature;
    // save_mod follows once they are in place.
    unsigned char const img[3] = {(unsigned char)ex_boards_, (unsigned char)us_boards_, (unsigned char)lamp_type_};
    p.write_mem(profile_->modif_addr, img, 3);
    p.save_mod();
}

void signal_modif::do_verify(protocol& p) const
{
    // Reads into a separate object so this one is not altered; errors of the read itself pass
    // through, and a mere difference gives invalid_mod.
    signal_modif ctrl(*profile_);
    ctrl.read(p);
    if (!(ctrl == *this))
        throw invalid_mod();
}

// A document may hold a lamp type the page never gives; the controller refuses it.
void signal_modif::do_validate(validator& v) const
{
    // Causes 0 and 1 tell the lamp type from the module counts.
    v.check(lamp_type_ <= 1, L"Неизвестное исполнение контроллера: выберите 12 или 24 лампы", this, 0);
    v.check(ex_boards_ + us_boards_ <= profile_->max_boards_total && ex_boards_ <= profile_->max_boards
                && us_boards_ <= profile_->max_boards,
            boost::wformat(L"Входных модулей не может быть больше %d") % profile_->max_boards_total, this, 1);
}

void signal_modif::do_save(s11n::storage& node) const
{
    signal_modif_fields::list().save(*this, node);
}

// A missing key keeps its value; more input modules than the controller holds refuse the
// document before anything changes.
void signal_modif::do_load(s11n::storage const& node)
{
    // Loading into a copy keeps this object whole if a key fails to load or the counts are
    // refused. The lamp type is not tested here but left to do_validate.
    signal_modif m = *this;
    signal_modif_fields::list().load(m, node);
    if (m.ex_boards_ + m.us_boards_ > profile_->max_boards_total || m.ex_boards_ > profile_->max_boards
        || m.us_boards_ > profile_->max_boards)
        throw bad_mod();
    *this = m;
}

} // namespace korda77l
