#pragma once
// What every set of signal outputs of the КОРДА-77 group does alike: set[i] is lamp i below
// set.size() − 1 and the sound output last; each kind brings its own records.

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "model/storage.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <cstdint>
#include <vector>

namespace kit::family77 {

// The first output of `doc` that differs from the one read from the controller fails.
template <class Set>
void verify_lamp_set(unit const& owner, Set const& doc, Set const& ctrl)
{
    for (unsigned i = 0; i < doc.size(); ++i)
        if (!(ctrl[i] == doc[i]))
            throw unit::verify_error(owner, doc[i].name() + L" не совпадает");
}

// A child "lamp" for each lamp in use, then "sound".
template <class Set>
void save_lamp_set(Set const& set, s11n::storage& node)
{
    for (unsigned i = 0; i + 1 < set.size(); ++i)
        set[i].save(node.put_child(L"lamp"));
    set[set.size() - 1].save(node.put_child(L"sound"));
}

// The "lamp" children in order into the lamps in use, a file with another number told as the
// set's; "sound" when there is one.
template <class Lamps, class Sound, class Name>
void load_lamp_set(s11n::storage const& node, Lamps& lamps, unsigned count, Sound& sound, Name const& set)
{
    load_list(node, L"lamp", lamps, count, set);
    load_child(node, L"sound", sound);
}

// A formula of a lamp's priority that its record gives back otherwise (a term on a channel the
// record has no place or kind for, after the boards or the bus changed): an error named by the
// priority, which leads to the formula. `held` is the lamp as its record gives it back.
template <class Lamp>
void check_held_formula(Lamp const& lamp, Lamp const& held, unsigned p, unit::validator& v)
{
    v.check(lamp.fml(p) == held.fml(p),
            L"Приоритет " + std::to_wstring(p + 1)
                + L": формула ссылается на канал, который не может храниться в контроллере",
            &lamp, int(p));
}

template <class Set>
void validate_lamp_set(Set const& set, unit::validator& v)
{
    for (unsigned i = 0; i < set.size(); ++i)
        set[i].validate(v);
}

// A set of up to 24 lamps and the sound output over the records `Records` describes:
//   Records::record_size;
//   Records::context(protocol&) — what the device tells the records (layout, mode);
//   Records::pack(Lamp const&, std::uint8_t*, context), Records::unpack(Lamp&, std::uint8_t const*, context).
//   Records::empty_write — whether a set without lamps still exchanges their empty block.
// The lamps in use lie one after another from `lamps_addr`, the sound record at `sound_addr`.
// `Set` is the set's own class, which a verification reads afresh.
template <class Set, class Lamp, class Records>
class lamp_set : public unit {
public:
    static constexpr unsigned MAX_LAMPS = 24;

    unsigned size() const { return count_ + 1; }
    Lamp& operator[](unsigned i) { return i < count_ ? lamps_[i] : sound_; }
    Lamp const& operator[](unsigned i) const { return i < count_ ? lamps_[i] : sound_; }
    unsigned lamp_count() const { return count_; }
    Lamp const& sound() const { return sound_; }

protected:
    lamp_set(unsigned lamps_addr, unsigned sound_addr) : lamps_addr_(lamps_addr), sound_addr_(sound_addr) {}
    // A copy keeps what the lamps hold and their numbers.
    lamp_set(lamp_set const& o) : unit(o) { assign(o); }
    lamp_set& operator=(lamp_set const& o)
    {
        assign(o);
        return *this;
    }

    void set_count(unsigned n) { count_ = std::min(n, MAX_LAMPS); }

    void do_write(protocol& p) const override
    {
        auto const& ctx = Records::context(p);
        std::vector<std::uint8_t> buf(count_ * Records::record_size, 0);
        for (unsigned i = 0; i < count_; ++i)
            Records::pack(lamps_[i], buf.data() + Records::record_size * i, ctx);
        if (count_ || Records::empty_write)
            p.write_mem(lamps_addr_, buf);
        std::vector<std::uint8_t> sound(Records::record_size, 0);
        Records::pack(sound_, sound.data(), ctx);
        p.write_mem(sound_addr_, sound);
    }

    void do_read(protocol& p) override
    {
        auto const& ctx = Records::context(p);
        std::vector<std::uint8_t> buf(count_ * Records::record_size, 0);
        if (count_ || Records::empty_write)
            p.read_mem(lamps_addr_, buf);
        for (unsigned i = 0; i < count_; ++i)
            Records::unpack(lamps_[i], buf.data() + Records::record_size * i, ctx);
        std::vector<std::uint8_t> sound(Records::record_size, 0);
        p.read_mem(sound_addr_, sound);
        Records::unpack(sound_, sound.data(), ctx);
    }

    // A copy read from the controller; its first output that differs fails.
    void do_verify(protocol& p) const override
    {
        Set ctrl(static_cast<Set const&>(*this));
        ctrl.read(p);
        verify_lamp_set(*this, static_cast<Set const&>(*this), ctrl);
    }

    void do_save(s11n::storage& node) const override { save_lamp_set(*this, node); }
    void do_load(s11n::storage const& node) override { load_lamp_set(node, lamps_, count_, sound_, *this); }
    void do_validate(validator& v) const override { validate_lamp_set(*this, v); }

    std::array<Lamp, MAX_LAMPS> lamps_;
    Lamp sound_;

private:
    void assign(lamp_set const& o)
    {
        lamps_addr_ = o.lamps_addr_;
        sound_addr_ = o.sound_addr_;
        count_ = o.count_;
        for (unsigned i = 0; i < MAX_LAMPS; ++i) {
            lamps_[i] = o.lamps_[i];
            lamps_[i].set_num(o.lamps_[i].num());
        }
        sound_ = o.sound_;
        sound_.set_num(o.sound_.num());
    }

    unsigned lamps_addr_, sound_addr_;
    unsigned count_ = 0;
};

} // namespace kit::family77
