/*
 * Keeps seven group slots, of which the first count_ are in use, and carries them between the
 * controller, documents and the user's edits. A group occupies a 19-byte record: the name in bytes
 * 0 to 5, the size flag in byte 6 and twelve channel bytes from 7. The count is the top three bits
 * of a byte in the general block, so the general settings, which overwrite that byte, must be
 * written before the groups.
 */
#include "family42/iface_groups.hpp"
#include "common/read_check.hpp"

#include "common/protocol.hpp"
#include "family42/channel.hpp"
#include "family42/general.hpp"
#include "model/bytes.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace kit::family42 {

std::wstring iface_groups::group::name() const
{
    return (boost::wformat(L"Интерфейсная группа %d") % (num() + 1)).str();
}

auto const& iface_groups::group::field_list()
{
    using namespace fields;
    using G = group;
    // The name travels by hand in pack(): the record fills it with blanks.
    auto const put_name = [](s11n::storage& node, wchar_t const* key, std::wstring const& v) {
        node.put(key, v, true);
    };
    auto const get_name = [](s11n::storage const& node, wchar_t const* key, std::wstring& v) {
        if (auto it = node.find(key); it != node.end())
            v = korstr(it->value());
    };
    static auto const list =
        make(field(L"name", &G::pos_).named(L"Наименование").stored(put_name, get_name).eq(text_eq(G::NAME_WIDTH)),
             field(L"is12", &G::full_).at(u8{6}).named(L"Группа из 12 каналов"),
             // Channel values in a byte each.
             repeated(L"item", &G::items_).at(hand{0, 0xFF}).named(L"Канал", 1).listed(L"каналы"));
    return list;
}

std::vector<fields::entry_view<iface_groups::group>> iface_groups::group::field_views()
{
    return fields::views<group>(field_list());
}

void iface_groups::group::pack(unsigned char* r) const
{
    protocol::encode_str(pos_, r, NAME_WIDTH);
    field_list().pack(*this, r);
    // An item has to fit one byte: 256 would go out as 0, which means no channel. All twelve are
    // packed, also when the group shows 5.
    for (unsigned k = 0; k < MAX_ITEMS; ++k)
        r[7 + k] = byte_t(items_[k]);
}

void iface_groups::group::unpack(unsigned char const* r)
{
    pos_ = protocol::decode_str(r, NAME_WIDTH);
    field_list().unpack(*this, r);
    for (unsigned k = 0; k < MAX_ITEMS; ++k)
        items_[k] = r[7 + k];
}

void iface_groups::group::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void iface_groups::group::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void iface_groups::group::do_validate(validator& v) const
{
    if (pos_.empty())
        v.add({validator::record::warning,
               (boost::wformat(L"Не задано наименование для Интерфейсной группы %02d") % (num() + 1)).str(), this, 0});
    // Values that fail this check end the validation here, before they are taken as channel
    // numbers.
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    bool any = false;
    for (unsigned k = 0; k < size(); ++k) {
        // Zero must be skipped before the subtraction: item 8 is channel 7, but 0 - 1 would wrap
        // round. In a group of 5, items 5 to 11 are not looked at.
        if (items_[k] == 0)
            continue;
        any = true;
        channel(int(items_[k] - 1)).check(*this, v, int(k + 1), L"", validator::record::warning, 0);
    }
    if (!any)
        v.add({validator::record::warning, L"Не задано ни одного канала", this, 1});
}

iface_groups::iface_groups(profile const& prof) : prof_(&prof)
{
    renumber();
    // Names such as «Груп 7» just fill the six characters a record holds.
    for (unsigned i = 0; i < MAX_GROUPS; ++i)
        groups_[i].set_pos(L"Груп " + std::to_wstring(i + 1));
}

// Lowering 3 to 1 moves slots 1 and 2 into past and resets them; raising to 3 again restores each
// slot only if it still equals a new group. The stored copy is dropped in either case, so it
// cannot come back later over newer edits.
void iface_groups::set_count(unsigned n, past_groups& past)
{
    const iface_groups fresh(*prof_);
    n = std::min(n, MAX_GROUPS);
    for (unsigned i = n; i < count_; ++i) {
        past[i] = groups_[i];
        groups_[i] = fresh.groups_[i];
    }
    for (unsigned i = count_; i < n; ++i) {
        if (past[i] && groups_[i] == fresh.groups_[i])
            groups_[i] = *past[i];
        past[i].reset();
    }
    resize(n);
}

iface_groups::iface_groups(iface_groups const& o) : unit(o), prof_(o.prof_), groups_(o.groups_), count_(o.count_)
{
    renumber();
}

iface_groups& iface_groups::operator=(iface_groups const& o)
{
    // Copying first makes self-assignment harmless and leaves this object unchanged if the copy
    // throws. The unit base is not assigned.
    iface_groups copy(o);
    std::swap(groups_, copy.groups_);
    count_ = copy.count_;
    prof_ = copy.prof_;
    renumber();
    return *this;
}

void iface_groups::renumber()
{
    for (unsigned i = 0; i < MAX_GROUPS; ++i)
        groups_[i].set_num(i);
}

// Slots past the count are ignored, so leftovers there do not make two units differ.
bool operator==(iface_groups const& a, iface_groups const& b)
{
    if (a.count_ != b.count_)
        return false;
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.groups_[i] == b.groups_[i]))
            return false;
    return true;
}

void iface_groups::do_read(protocol& p)
{
    std::vector<unsigned char> count(1);
    p.read_mem(general::trend_count_addr(*prof_), count);
    // Three bits give 0 to 7, so the count cannot exceed MAX_GROUPS: a byte of 0xA3 means 5
    // groups.
    count_ = count[0] >> COUNT_SHIFT;
    std::vector<unsigned char> table(prof_->iface_groups.size());
    p.read_mem(prof_->iface_groups.addr, table);
    for (unsigned i = 0; i < MAX_GROUPS; ++i)
        groups_[i].unpack(table.data() + i * group::RECORD_SIZE);
}

void iface_groups::do_write(protocol& p) const
{
    unsigned const addr = general::trend_count_addr(*prof_);
    std::vector<unsigned char> count(1);
    p.read_mem(addr, count);
    // The low five bits belong to other units and are kept as read from the controller: 0x45 with
    // a count of 3 becomes 0x65.
    count[0] = byte_t((count[0] & ((1u << COUNT_SHIFT) - 1)) | count_ << COUNT_SHIFT);
    p.write_mem(addr, count);
    std::vector<unsigned char> table(prof_->iface_groups.size(), 0);
    // Past the count a slot is written as a new group: the document keeps none there.
    iface_groups const fresh(*prof_);
    for (unsigned i = 0; i < MAX_GROUPS; ++i) {
        group const& own = i < count_ ? groups_[i] : fresh.groups_[i];
        write_part(own, table.data() + i * group::RECORD_SIZE, group::RECORD_SIZE);
        own.pack(table.data() + i * group::RECORD_SIZE);
    }
    p.write_mem(prof_->iface_groups.addr, table);
}

void iface_groups::do_verify(protocol& p) const
{
    iface_groups there(*prof_);
    there.read(p);
    if (there.count_ != count_)
        throw verify_error(*this, L"Количество интерфейсных групп не совпадает");
    // Slots past the count were written as new groups and are not compared.
    for (unsigned i = 0; i < count_; ++i)
        if (!(groups_[i] == there.groups_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % groups_[i].name()).str());
}

void iface_groups::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < count_; ++i)
        groups_[i].save(node.put_child(L"group"));
}

void iface_groups::do_load(s11n::storage const& node)
{
    // No count is saved in the document; it follows from the group children loaded.
    count_ = load_children(node, L"group", groups_, MAX_GROUPS, *this);
}

void iface_groups::do_validate(validator& v) const
{
    for (unsigned i = 0; i < count_; ++i)
        groups_[i].validate(v);
}

} // namespace kit::family42
