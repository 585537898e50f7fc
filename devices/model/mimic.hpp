#pragma once
// Mimic schemes: the pictures of the controller's display, with their elements, background
// colours and pictures, and the list of them that a device holds.

#include "model/mimic_element.hpp"
#include "common/unit.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class control_device;

// The memory budget of the background pictures.
class msch_back_mem {
public:
    virtual ~msch_back_mem() = default;
    // Picture bytes still free.
    virtual unsigned free_back_mem() const = 0;
};

class msch : public unit {
public:
    using element = msch_element;
    using trend = msch_trend;
    using value_items = msch_value_items;
    using banner_item = msch_banner_item;
    using banner_items = msch_banner_items;

    static constexpr unsigned MAX_ELEMENTS_SMALL = 50;
    static constexpr unsigned MAX_ELEMENTS_LARGE = 100;
    static constexpr unsigned MAX_NAME_LEN = 16;
    static constexpr unsigned MAX_BANNER_LEN = MSCH_BANNER_LEN;
    static constexpr unsigned BANNER_STATE_COUNT = MSCH_BANNER_STATES;
    static constexpr unsigned BUTTON_STATE_COUNT = MSCH_BUTTON_STATES;
    static constexpr unsigned FAN_STATE_COUNT = MSCH_FAN_STATES;
    static constexpr unsigned RECORD_SIZE = 9818;
    // Largest picture of one scheme.
    static constexpr unsigned MAX_BACK_SIZE = 0x30000;

    msch();
    msch(msch const& o);
    msch& operator=(msch const& o);

    std::wstring name() const override;

    std::wstring const& pos() const { return pos_; }
    void set_pos(std::wstring const& text) { pos_ = korstr(text); }
    colorref color() const { return color_; }
    void set_color(colorref c) { color_ = c; }
    std::vector<std::uint8_t> const& back() const { return back_; }
    // Refused with an exception when the picture exceeds its own limit or the free budget.
    void set_back(std::vector<std::uint8_t> const& bytes);
    void set_back_mem(msch_back_mem const* budget) { back_mem_ = budget; }
    msch_back_mem const* back_mem() const { return back_mem_; }

    unsigned size() const { return count_; }
    void resize(unsigned n) { count_ = n < MAX_ELEMENTS_LARGE ? n : MAX_ELEMENTS_LARGE; }
    void push_back(element const& e);
    void erase(unsigned i);
    element& operator[](unsigned i) { return elements_[i]; }
    element const& operator[](unsigned i) const { return elements_[i]; }

    static unsigned max_elements(control_device const& dev);

    // The scheme record; in the large layout elements from 50 lie four records further.
    void pack(std::uint8_t* rec, unsigned size, control_device const& dev) const;
    void unpack(std::uint8_t const* rec, unsigned size, control_device const& dev);

    // The scheme as its record gives it back: colours in RGB565, texts cut to their fields.
    msch held() const;
    // Also the digits of values on list channels, which the controller reads as 4.
    msch held(control_device const& dev) const;

    friend bool operator==(msch const& a, msch const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<msch>> field_views();

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();
    void number();

    std::wstring pos_;
    std::array<element, MAX_ELEMENTS_LARGE> elements_;
    unsigned count_ = 0;
    colorref color_ = 0xFFFFFF;
    std::vector<std::uint8_t> back_;
    msch_back_mem const* back_mem_ = nullptr;
};

class msch_list : public unit, public msch_back_mem {
public:
    static constexpr unsigned MAX_MSCH_SMALL = 8;
    static constexpr unsigned MAX_MSCH_LARGE = 4;
    // All pictures of the schemes in use together.
    static constexpr unsigned MAX_BACK_TOTAL = 0x50000;
    static constexpr unsigned BACK_TABLE_ADDR = 0x30000;

    msch_list();
    msch_list(msch_list const& o);
    msch_list& operator=(msch_list const& o);

    std::wstring name() const override { return L"Мнемосхемы"; }

    unsigned size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void resize(unsigned n);
    void erase(unsigned i);
    msch& operator[](unsigned i) { return slots_[i]; }
    msch const& operator[](unsigned i) const { return slots_[i]; }

    // Throws when the schemes do not fit the controller's layout: more schemes or elements than it
    // holds, or pictures beyond their room; no record of one would land on another or on the stages.
    void check_fits(control_device const& dev) const;
    static unsigned max_size(control_device const& dev);
    // The schemes the module's controller holds in small mode.
    static unsigned capacity();
    unsigned free_back_mem() const override;
    // Summed picture sizes of the schemes in use.
    unsigned long long back_total() const;

    friend bool operator==(msch_list const& a, msch_list const& b);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void bind();
    msch empty_scheme(unsigned i) const;

    std::array<msch, MAX_MSCH_SMALL> slots_;
    unsigned count_ = 0;
};

} // namespace kit
