#include "family77/timers.hpp"

#include "common/device.hpp"

#include "model/bytes.hpp"
#include "model/enums.hpp"

namespace kit::family77 {

std::pair<timer_type_definition::entry const*, timer_type_definition::entry const*> timer_type_definition::all()
{
    static entry const rows[] = {
        {impulse, {L"0", L"0 - включающий импульс"}},
        {follow, {L"1", L"1 - следящий"}},
        {inverse, {L"2", L"2 - обратный следящему"}},
        {single, {L"3", L"3 - независимый"}},
    };
    return table_range(rows);
}

void timer::pack(unsigned char* r) const
{
    // Both must be values of their tables.
    timer_kind::find_tag(type_);
    limit_kind::find_tag(chlim_);
    r[0] = byte_t((unsigned(type_.value()) & 3) | (unsigned(chlim_.value()) & 3) << 2 | unsigned(front_) << 4
                  | unsigned(force_display_) << 5 | unsigned(len_.is_coarse()) << 6 | unsigned(enabled_) << 7);
    r[1] = byte_t(chnum_);
    r[2] = len_.count();
}

void timer::unpack(unsigned char const* r)
{
    type_ = timer_kind(unsigned(r[0] & 3));
    chlim_ = limit_kind(unsigned(r[0] >> 2 & 3));
    front_ = r[0] >> 4 & 1;
    force_display_ = r[0] >> 5 & 1;
    len_ = delay(r[2], r[0] >> 6 & 1);
    enabled_ = r[0] >> 7 & 1;
    chnum_ = r[1];
}

bool operator==(timer const& a, timer const& b)
{
    return a.enabled_ == b.enabled_ && a.force_display_ == b.force_display_ && a.type_ == b.type_
           && a.chnum_ == b.chnum_ && a.chlim_ == b.chlim_ && a.len_.count() == b.len_.count()
           && a.len_.is_coarse() == b.len_.is_coarse() && a.front_ == b.front_;
}

void timer::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"force_display", force_display_);
    node.put(L"type", type_);
    node.put(L"chnum", chnum_);
    node.put(L"chlim", chlim_);
    len_.save(node.put_child(L"len"));
    node.put(L"front", front_);
}

void timer::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"force_display", force_display_);
    node.get(L"type", type_);
    node.get(L"chnum", chnum_);
    node.get(L"chlim", chlim_);
    if (auto it = node.find(L"len"); it != node.end())
        len_.load(*it);
    node.get(L"front", front_);
}

void timer::do_validate(validator& v) const
{
    if (enabled_)
        dynamic_cast<timer_host const&>(v.dev()).check_start(*this, v);
}

} // namespace kit::family77
