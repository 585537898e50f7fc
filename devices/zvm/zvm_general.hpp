#pragma once
// The general settings of a ЗВМ-12/24 signalling unit: its connection mode, its address on the
// bus, the loudness of its sound and whether its front panel may configure it.

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "model/field_views.hpp"
#include "zvm/profile.hpp"

#include <cstdint>
#include <utility>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

// The first row is what a value outside the table becomes.
struct net_mode_definition {
    enum value_type { slave = 0, single = 1, master = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct sound_level_definition {
    enum value_type { low = 0, high = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using net_mode = tagged_enum<net_mode_definition>;
using sound_level = tagged_enum<sound_level_definition>;

class zvm_general : public unit {
public:
    explicit zvm_general(signal_profile const& p = signal_map) : profile_(&p) {}

    std::wstring name() const override { return L"Общие настройки"; }

    net_mode mode() const { return mode_; }
    void set_mode(net_mode m) { mode_ = m; }
    std::uint8_t addr() const { return addr_; }
    void set_addr(std::uint8_t a) { addr_ = a; }
    sound_level sound() const { return sound_; }
    void set_sound(sound_level s) { sound_ = s; }
    bool is_conf_enabled() const { return conf_en_; }
    void set_conf_enabled(bool on) { conf_en_ = on; }

    std::array<unsigned char, map.general_record> pack() const;
    void unpack(unsigned char const* img);

    friend bool operator==(zvm_general const& a, zvm_general const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<zvm_general>> field_views();

private:
    friend struct zvm_general_fields;

    void do_validate(validator& v) const override;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    // Into the device's own node.
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    signal_profile const* profile_;
    net_mode mode_{net_mode_definition::single};
    std::uint8_t addr_ = 16;
    sound_level sound_{sound_level_definition::low};
    bool conf_en_ = true;
};

} // namespace zvm
