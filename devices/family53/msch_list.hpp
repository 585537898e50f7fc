#pragma once
// Mimic schemes of the front display: up to 8 schemes of 50 elements (or 4 of
// 100), their 1571-byte records with 31-byte element slots, and the background
// pictures.

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/output_modules.hpp"
#include "family53/version.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/field_views.hpp"
#include "model/mimic_box.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::family53 {

class family_device;

using colorref = std::uint32_t;

#define ORDIK_ENUM_TABLE                                   \
    using tag_type = default_tag_type;                     \
    using entry = tagged_enum_entry<value_type, tag_type>; \
    using range = std::pair<entry const*, entry const*>;   \
    static range all();

struct msch_element_definition {
    enum value_type { none, value, icon, banner, bar, gauge, stream, trend, control };
    ORDIK_ENUM_TABLE
};
struct msch_icon_definition {
    enum value_type { pump = 0, valve = 2 };
    ORDIK_ENUM_TABLE
};
struct msch_dir_definition {
    enum value_type { up, right, down, left };
    ORDIK_ENUM_TABLE
};
struct msch_status_definition {
    enum value_type { normal, work };
    ORDIK_ENUM_TABLE
};
struct msch_invers_definition {
    enum value_type { normal, invers };
    ORDIK_ENUM_TABLE
};

#undef ORDIK_ENUM_TABLE

class msch : public unit {
public:
    static constexpr unsigned MAX_ELEMENTS_SMALL = 50;
    static constexpr unsigned MAX_ELEMENTS_LARGE = 100;
    static constexpr unsigned RECORD_SIZE = 1571;
    static constexpr unsigned TITLE_SIZE = 19;
    static constexpr unsigned MAX_BACK = 0x8000;

    struct trend {
        static constexpr unsigned LINES = 4;
        tagged_enum<trend_period_definition> period;
        bool is_show_legend = true;
        bool is_thick_trend = false;
        // Channel number + 1 of each line, 0 for none.
        std::array<unsigned, LINES> chans{};
        friend bool operator==(trend const&, trend const&) = default;
    };

    class element : public unit {
    public:
        static constexpr unsigned MAX_TEXT = 14;
        static constexpr unsigned SLOT_SIZE = 31;

        using kind = msch_element_definition;
        using size = msch_box;

        std::wstring name() const override;

        unsigned chan() const { return chan_; }
        void set_chan(unsigned v) { chan_ = v; }
        tagged_enum<kind> type() const { return type_; }
        void set_type(tagged_enum<kind> v) { type_ = v; }
        // Output kind of the channel, kept for the page only.
        tagged_enum<out_type_definition> type_el() const { return type_el_; }
        void set_type_el(tagged_enum<out_type_definition> v) { type_el_ = v; }
        int left() const { return left_; }
        void set_left(int v) { left_ = v; }
        int top() const { return top_; }
        void set_top(int v) { top_ = v; }
        unsigned width() const { return width_; }
        void set_width(unsigned v) { width_ = v; }
        unsigned height() const { return height_; }
        void set_height(unsigned v) { height_ = v; }
        colorref color() const { return color_; }
        void set_color(colorref c) { color_ = c; }
        colorref back() const { return back_; }
        void set_back(colorref c) { back_ = c; }
        bool transparent() const { return transparent_; }
        void set_transparent(bool on) { transparent_ = on; }
        unsigned digits() const { return digits_; }
        void set_digits(unsigned v) { digits_ = v; }
        tagged_enum<msch_icon_definition> icon() const { return icon_; }
        void set_icon(tagged_enum<msch_icon_definition> v) { icon_ = v; }
        std::wstring const& text() const { return text_; }
        void set_text(std::wstring const& t) { text_ = korstr(t); }
        std::uint8_t font() const { return font_; }
        void set_font(std::uint8_t v) { font_ = v; }
        std::uint8_t limits() const { return limits_; }
        void set_limits(std::uint8_t v) { limits_ = v; }
        bool color_limits() const { return color_limits_; }
        void set_color_limits(bool on) { color_limits_ = on; }
        tagged_enum<msch_dir_definition> dir() const { return dir_; }
        void set_dir(tagged_enum<msch_dir_definition> v) { dir_ = v; }
        tagged_enum<msch_status_definition> status() const { return status_; }
        void set_status(tagged_enum<msch_status_definition> v) { status_ = v; }
        tagged_enum<msch_invers_definition> invers() const { return invers_; }
        void set_invers(tagged_enum<msch_invers_definition> v) { invers_ = v; }
        trend const& tr() const { return tr_; }
        trend& tr() { return tr_; }
        bool is_edit() const { return edit_; }
        void set_edit(bool on) { edit_ = on; }
        // The size is the one a controller held apart from the look's, kept as held.
        bool held_size() const { return held_size_; }
        void set_held_size(bool on) { held_size_ = on; }

        // One 31-byte slot.
        void pack(void* slot, unsigned len, family_device const& dev) const;
        void unpack(void const* slot, unsigned len, family_device const& dev);
        // Where a read runs, names what the slot `r` holds that the element does not give back.
        void name_unkept(byte_t const* r, family_device const& dev) const;

        // The channel is a scaled input or an analog external channel.
        bool is_analog(family_device const& dev) const;
        // The size at which the controller draws the element.
        size firm_size(family_device const& dev) const;

        // The element as its slot gives it back: colours in RGB565, a banner's limits and state as
        // the kind of its channel reads them.
        element held(family_device const& dev) const;

        friend bool operator==(element const& a, element const& b);

        // The field list's entries, for tools that walk a unit's fields.
        static std::vector<kit::fields::entry_view<element>> field_views();

        // Records of owner (the scheme) with `cause` for each value the element's record cannot
        // hold; true when it holds them all.
        bool check_held(unit const& owner, validator& v, int cause) const;

    protected:
        void do_read(protocol&) override {}
        void do_write(protocol&) const override {}
        void do_verify(protocol&) const override {}
        void do_save(s11n::storage& node) const override;
        void do_load(s11n::storage const& node) override;
        void do_validate(validator&) const override {}

    private:
        static auto const& field_list();
        // A valve, or a pictogram on a regulator, lying to the right or the left.
        bool is_turned(family_device const& dev) const;

        unsigned chan_ = 0;
        tagged_enum<kind> type_;
        tagged_enum<out_type_definition> type_el_;
        int left_ = 10;
        int top_ = 10;
        unsigned width_ = 30;
        unsigned height_ = 20;
        colorref color_ = 0;
        colorref back_ = 0;
        bool transparent_ = true;
        unsigned digits_ = 5;
        tagged_enum<msch_icon_definition> icon_;
        std::wstring text_;
        std::uint8_t font_ = 0;
        std::uint8_t limits_ = 0;
        bool color_limits_ = false;
        tagged_enum<msch_dir_definition> dir_;
        tagged_enum<msch_status_definition> status_;
        tagged_enum<msch_invers_definition> invers_;
        trend tr_;
        bool edit_ = false;
        // The size a controller held apart from the one the element's look gives.
        bool held_size_ = false;
    };

    msch();
    msch(msch const& o);
    msch& operator=(msch const& o);

    std::wstring name() const override { return L"Мнемосхема " + std::to_wstring(num() + 1); }

    std::wstring const& pos() const { return pos_; }
    void set_pos(std::wstring const& t) { pos_ = korstr(t); }
    colorref color() const { return color_; }
    void set_color(colorref c) { color_ = c; }
    std::vector<unsigned char> const& back() const { return back_; }
    // Refuses a picture of more than 32768 bytes, keeping the old one.
    void set_back(std::vector<unsigned char> const& bytes);
    // Throws the message of a picture larger than 32768 bytes.
    static void check_back_size(std::size_t size);
    // The message of a picture of `size` bytes, more than 32768.
    static std::wstring back_size_text(std::size_t size);

    unsigned size() const { return count_; }
    void resize(unsigned n);
    element& operator[](unsigned i) { return elements_[i]; }
    element const& operator[](unsigned i) const { return elements_[i]; }
    // The caller keeps the count within max_elements.
    void push_back(element const& e);
    void erase(unsigned pos);

    static unsigned max_elements(family_device const& dev);

    // One scheme record; with the double layout elements 50-99 go into the record
    // 4 places on.
    void pack(void* record, unsigned len, family_device const& dev) const;
    void unpack(void const* record, unsigned len, family_device const& dev);

    // The scheme as its record gives its elements back.
    msch held(family_device const& dev) const;

    // The title, the colour and the picture, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<msch>> field_views();

    friend bool operator==(msch const& a, msch const& b);

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void number();

    std::wstring pos_;
    std::array<element, MAX_ELEMENTS_LARGE> elements_;
    unsigned count_ = 0;
    colorref color_ = 0xFFFFFF;
    std::vector<unsigned char> back_;
};

class msch_list : public unit {
public:
    static constexpr unsigned MAX_MSCH_SMALL = 8;
    static constexpr unsigned MAX_MSCH_LARGE = 4;
    // The byte of the general settings block that holds the number of schemes.
    static constexpr unsigned BACK_SIZES_ADDR = 0x20000;
    static constexpr unsigned BACK_ADDR = 0x20020;

    msch_list();
    msch_list(msch_list const& o);
    msch_list& operator=(msch_list const& o);

    std::wstring name() const override { return L"Мнемосхемы"; }

    unsigned size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Newly counted schemes start afresh.
    void resize(unsigned n);
    // The later schemes move down one place, taking the places' numbers; the freed place starts
    // afresh.
    void erase(unsigned i);
    msch& operator[](unsigned i) { return items_[i]; }
    msch const& operator[](unsigned i) const { return items_[i]; }

    // With `titles` every scheme's title becomes its name.
    void init(bool titles);

    static unsigned max_size(family_device const& dev);
    static unsigned count_addr(family_device const& dev);

    friend bool operator==(msch_list const& a, msch_list const& b);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    std::array<msch, MAX_MSCH_SMALL> items_;
    unsigned count_ = 0;
};

// Enlarges every element of the scheme to the size its kind needs on the device and brings it into
// the display area (family53/msch_geometry.hpp).
void fit_elements(family_device const& dev, msch& scheme);

} // namespace kit::family53
