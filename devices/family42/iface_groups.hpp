#pragma once
// The interface groups of the vt layout: up to seven screens of the indicator, each
// showing 5 or 12 channels under a name of six characters.

#include "model/text.hpp"
#include "common/unit.hpp"
#include "family42/profile.hpp"
#include "model/field_views.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kit::family42 {

class iface_groups : public unit {
public:
    static constexpr unsigned MAX_GROUPS = 7;

    class group : public unit {
    public:
        static constexpr unsigned MAX_ITEMS = 12, RECORD_SIZE = 19, NAME_WIDTH = 6;

        // "Интерфейсная группа 1" for group 0.
        std::wstring name() const override;

        std::wstring const& pos() const { return pos_; }
        // Stores the name as the controller can show it.
        void set_pos(std::wstring const& text) { pos_ = korstr(text); }
        bool is_full() const { return full_; }
        void set_full(bool on) { full_ = on; }
        // The items shown: 12 when full, else 5.
        unsigned size() const { return full_ ? MAX_ITEMS : 5; }
        // 0 for none, else the channel number plus 1.
        unsigned operator[](unsigned i) const { return items_[i]; }
        unsigned& operator[](unsigned i) { return items_[i]; }

        void pack(unsigned char* r) const;
        void unpack(unsigned char const* r);

        friend bool operator==(group const& a, group const& b)
        {
            return same_text(a.pos_, b.pos_, NAME_WIDTH) && a.full_ == b.full_ && a.items_ == b.items_;
        }

    private:
        void do_read(protocol&) override {}
        void do_write(protocol&) const override {}
        void do_verify(protocol&) const override {}
        void do_save(s11n::storage& node) const override;
        void do_load(s11n::storage const& node) override;
        void do_validate(validator& v) const override;

        static auto const& field_list();

    public:
        // The field list's entries, for tools that walk a unit's fields.
        static std::vector<kit::fields::entry_view<group>> field_views();

    private:
        std::wstring pos_;
        bool full_ = false;
        std::array<unsigned, MAX_ITEMS> items_{};
    };

    explicit iface_groups(profile const& prof);
    iface_groups(iface_groups const& o);
    iface_groups& operator=(iface_groups const& o);

    std::wstring name() const override { return L"Интерфейсные группы"; }
    // The groups in use.
    unsigned size() const { return count_; }
    void resize(unsigned n) { count_ = n < MAX_GROUPS ? n : MAX_GROUPS; }
    // The groups a lowered count took, by slot.
    using past_groups = std::array<std::optional<group>, MAX_GROUPS>;
    // The count set by the user: the groups a lower count leaves are new ones, as a document saves
    // none of them; they wait in `past` and come back, when the count is raised again, to the
    // slots nothing has written since.
    void set_count(unsigned n, past_groups& past);
    void set_count(unsigned n)
    {
        past_groups none;
        set_count(n, none);
    }
    bool empty() const { return count_ == 0; }
    group const& operator[](unsigned i) const { return groups_[i]; }
    group& operator[](unsigned i) { return groups_[i]; }

    friend bool operator==(iface_groups const& a, iface_groups const& b);

    // The byte of the group count, bits 5-7, shared with the general settings and the trends.
    static constexpr unsigned COUNT_SHIFT = 5;

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void renumber();

    profile const* prof_;
    std::array<group, MAX_GROUPS> groups_;
    unsigned count_ = 0;
};

// A device that has interface groups.
class iface_host {
public:
    virtual iface_groups const& ifaces() const = 0;
    virtual iface_groups& ifaces() = 0;

protected:
    ~iface_host() = default;
};

} // namespace kit::family42
