#pragma once
// One item of a mimic scheme: its kinds, fields, 196-byte controller record and storage.

#include "model/module_profile.hpp"
#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/mimic_box.hpp"
#include "common/unit.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class control_device;

using colorref = std::uint32_t;

// COLORREF (red in the low byte) to RGB565 and back; white and 0xACACAC survive a round trip.
std::uint16_t pack_color(colorref c);
colorref unpack_color(std::uint16_t v);

inline constexpr unsigned MSCH_BANNER_LEN = 17;
inline constexpr unsigned MSCH_BANNER_STATES = 4;
inline constexpr unsigned MSCH_BUTTON_STATES = 2;
inline constexpr unsigned MSCH_FAN_STATES = 2;

struct msch_trend {
    static constexpr unsigned LINES = 4;
    tagged_enum<trend_period_definition> period;
    bool is_show_legend = true;
    bool is_thick_trend = false;
    // Channel number + 1 of each line, 0 for a line not in use.
    std::array<unsigned, LINES> chans{};
    // Palette indexes of the lines.
    std::array<unsigned, LINES> colors{0, 1, 2, 3};

    friend bool operator==(msch_trend const&, msch_trend const&) = default;
};

struct msch_value_items {
    bool ban_hand_inp = false;
    bool ban_arrow_inp = false;
    tagged_enum<msch_list_type_definition> type{module_profile().new_list_type};

    friend bool operator==(msch_value_items const&, msch_value_items const&) = default;
};

struct msch_banner_item {
    // Conditions of the channel that select the entry: set points 0-7, or on (bit 0) and off (bit 1).
    int lims = 0;
    tagged_enum<msch_banner_state_definition> status_type{msch_banner_state_definition::true_state};
    colorref color = 0;
    colorref back_color = 0xFFFFFF;
    bool is_transparent = true;
    bool is_break = false;
    std::wstring text1;
    std::wstring text2;
    std::uint8_t font = 0;

    friend bool operator==(msch_banner_item const&, msch_banner_item const&) = default;
};

using msch_banner_items = std::array<msch_banner_item, MSCH_BANNER_STATES>;

class msch_element : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 196;

    using kind_t = tagged_enum<msch_element_definition>;
    using kind = msch_element_definition;

    using size = msch_box;

    msch_element() = default;
    msch_element(msch_element const& o) = default;
    msch_element& operator=(msch_element const& o) = default;

    std::wstring name() const override;

    kind_t type() const { return type_; }
    void set_type(kind_t t) { type_ = t; }
    unsigned chan() const { return chan_; }
    void set_chan(unsigned v) { chan_ = v; }
    unsigned block_chan() const { return block_chan_; }
    void set_block_chan(unsigned v) { block_chan_ = v; }
    int left() const { return left_; }
    void set_left(int v) { left_ = v; }
    int top() const { return top_; }
    void set_top(int v) { top_ = v; }
    unsigned width() const { return width_; }
    void set_width(unsigned v) { width_ = v; }
    unsigned height() const { return height_; }
    void set_height(unsigned v) { height_ = v; }
    // A size a controller gave an element of a kind whose size its look gives, other than that
    // one: kept as read, by a file too, until the element is fitted again.
    bool held_size() const { return held_size_; }
    void set_held_size(bool on) { held_size_ = on; }
    colorref color() const { return color_; }
    void set_color(colorref c) { color_ = c; }
    colorref back() const { return back_; }
    void set_back(colorref c) { back_ = c; }
    colorref legend_color() const { return legend_color_; }
    void set_legend_color(colorref c) { legend_color_ = c; }
    bool transparent() const { return transparent_; }
    void set_transparent(bool on) { transparent_ = on; }
    unsigned digits() const { return digits_; }
    void set_digits(unsigned v) { digits_ = v; }
    std::uint8_t font() const { return font_; }
    void set_font(std::uint8_t v) { font_ = v; }
    tagged_enum<msch_icon_definition> icon() const { return icon_; }
    void set_icon(tagged_enum<msch_icon_definition> v) { icon_ = v; }
    std::wstring const& text() const { return text_; }
    void set_text(std::wstring const& t) { text_ = korstr(t); }
    bool color_limits() const { return color_limits_; }
    void set_color_limits(bool on) { color_limits_ = on; }
    tagged_enum<msch_dir_definition> dir() const { return dir_; }
    void set_dir(tagged_enum<msch_dir_definition> v) { dir_ = v; }
    tagged_enum<msch_status_definition> status() const { return status_; }
    void set_status(tagged_enum<msch_status_definition> v) { status_ = v; }
    tagged_enum<msch_invers_definition> invers() const { return invers_; }
    void set_invers(tagged_enum<msch_invers_definition> v) { invers_ = v; }
    colorref push_color() const { return push_color_; }
    void set_push_color(colorref c) { push_color_ = c; }
    colorref push_back() const { return push_back_; }
    void set_push_back(colorref c) { push_back_ = c; }
    std::wstring const& push_text() const { return push_text_; }
    void set_push_text(std::wstring const& t) { push_text_ = korstr(t); }
    msch_trend const& tr() const { return tr_; }
    msch_trend& tr() { return tr_; }
    bool is_edit() const { return is_edit_; }
    void set_edit(bool on) { is_edit_ = on; }
    bool move_button() const { return move_button_; }
    void set_move_button(bool on) { move_button_ = on; }
    bool static_transparent() const { return static_transparent_; }
    void set_static_transparent(bool on) { static_transparent_ = on; }
    unsigned butt_move_num() const { return butt_move_num_; }
    void set_butt_move_num(unsigned v) { butt_move_num_ = v; }
    tagged_enum<msch_button_move_mode_definition> butt_move_mode() const { return butt_move_mode_; }
    void set_butt_move_mode(tagged_enum<msch_button_move_mode_definition> v) { butt_move_mode_ = v; }
    tagged_enum<msch_status_size_mode> size_mode() const { return size_mode_; }
    void set_size_mode(tagged_enum<msch_status_size_mode> v) { size_mode_ = v; }
    tagged_enum<msch_compl_dir_definition> dir_ex() const { return dir_ex_; }
    void set_dir_ex(tagged_enum<msch_compl_dir_definition> v) { dir_ex_ = v; }
    tagged_enum<msch_button_type_definition> button_type() const { return button_type_; }
    void set_button_type(tagged_enum<msch_button_type_definition> v) { button_type_ = v; }
    tagged_enum<msch_chan_param_type_definition> chan_param() const { return chan_param_; }
    void set_chan_param(tagged_enum<msch_chan_param_type_definition> v) { chan_param_ = v; }
    msch_value_items const& vitems() const { return vitems_; }
    msch_value_items& vitems() { return vitems_; }
    msch_banner_items const& bitems() const { return bitems_; }
    msch_banner_items& bitems() { return bitems_; }
    tagged_enum<msch_clockwise_definition> clockwise() const { return clockwise_; }
    void set_clockwise(tagged_enum<msch_clockwise_definition> v) { clockwise_ = v; }
    // Preview state of the canvas; neither stored, transferred nor compared.
    unsigned state_counter() const { return state_counter_; }
    void set_state_counter(unsigned v) { state_counter_ = v; }

    // The 196-byte record; the device gives the firmware version and the channels.
    void pack(byte_t* slot, unsigned size, control_device const& dev) const;
    void unpack(byte_t const* slot, unsigned size, control_device const& dev);

    // The size at which the controller draws the element.
    size firm_size(control_device const& dev) const;
    // The channel is a scaled input or an analog external channel.
    bool is_analog(control_device const& dev) const;

    // The element as its record gives it back: colours in RGB565, texts cut to their fields.
    msch_element held() const;

    friend bool operator==(msch_element const& a, msch_element const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<msch_element>> field_views();

    // Records of owner (the scheme) with `cause` for each value the element's record cannot hold;
    // true when it holds them all.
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
    // Names in the read's notes what the element read from `slot` does not give back.
    void name_unkept(byte_t const* slot, unsigned size, control_device const& dev) const;
    bool is_fan_v11(control_device const& dev) const;
    bool is_turned(unsigned chan) const;

    unsigned chan_ = module_profile().new_channel;
    unsigned block_chan_ = 0;
    kind_t type_;
    int left_ = 10;
    int top_ = 10;
    unsigned width_ = 30;
    unsigned height_ = 20;
    bool held_size_ = false;
    colorref color_ = 0;
    colorref back_ = 0xFFFFFF;
    colorref legend_color_ = 0;
    bool transparent_ = true;
    unsigned digits_ = 7;
    std::uint8_t font_ = 0;
    tagged_enum<msch_icon_definition> icon_;
    std::wstring text_;
    bool color_limits_ = false;
    tagged_enum<msch_dir_definition> dir_;
    tagged_enum<msch_status_definition> status_;
    tagged_enum<msch_invers_definition> invers_;
    colorref push_color_ = 0;
    colorref push_back_ = 0xFFFFFF;
    std::wstring push_text_;
    msch_trend tr_;
    bool is_edit_ = false;
    bool move_button_ = false;
    bool static_transparent_ = false;
    unsigned butt_move_num_ = 1;
    tagged_enum<msch_button_move_mode_definition> butt_move_mode_;
    tagged_enum<msch_status_size_mode> size_mode_;
    tagged_enum<msch_compl_dir_definition> dir_ex_;
    tagged_enum<msch_button_type_definition> button_type_;
    tagged_enum<msch_chan_param_type_definition> chan_param_;
    msch_value_items vitems_;
    msch_banner_items bitems_;
    tagged_enum<msch_clockwise_definition> clockwise_;
    unsigned state_counter_ = 0;
};

// Scheme fonts 0-6: cell width and height in pixels.
struct msch_cell {
    unsigned width;
    unsigned height;
};
bool msch_font_cell(unsigned font, msch_cell& cell);
// The box of n characters of a scheme font: n x cell width + 8 (+4 for font 4) by the cell height;
// false for a font beyond the table.
bool msch_text_size(unsigned font, unsigned n, msch_element::size& out);

} // namespace kit
