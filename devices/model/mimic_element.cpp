/*
 * Turns one element of a controller's display scheme into its packed record and back, saves and
 * loads it as a document node, compares two elements and works out their size on the display. The
 * field list ties this together: it names each field, says for which element kinds the field
 * counts, and drives saving, loading, checking and the views, while the record's bytes are mostly
 * placed by hand in pack and unpack. A change to a field therefore usually touches the list, pack,
 * unpack and operator== at once. The element kind selects the layout, so it is settled before
 * anything that depends on it. Colours and texts lose detail in the record, and held() gives the
 * element as it looks after that loss.
 */
#include "model/mimic_element.hpp"
#include "common/read_check.hpp"

#include "model/channel.hpp"
#include "model/control_device.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/held_size.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/model_device.hpp"
#include "model/text.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cstring>

namespace kit {

// Squeezes a colour into 16 bits: red in the lowest five, green in the middle six, blue in the top
// five. The low bits of each part are dropped, so 0xFF8000 (blue 255, green 128, red 0) becomes
// 0xFC00.
std::uint16_t pack_color(colorref c)
{
    unsigned const r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return std::uint16_t((r >> 3) | (g >> 2) << 5 | (b >> 3) << 11);
}

// Shifts the parts back to eight bits and restores the values that would otherwise come back
// darker. Full red packs to 31 and returns as 248, so it is lifted to 255. Packing the result
// again gives the same 16 bits, which lets held colours pass through the record any number of
// times without drifting.
colorref unpack_color(std::uint16_t v)
{
    // Five bits turn 172 into 21 and then 168, so 168 is read as 172. Green has six bits and
    // brings 172 back by itself; with this step a grey of 172 survives in all three parts.
    auto fix5 = [](unsigned x) { return x == 248 ? 255u : x == 168 ? 172u : x; };
    unsigned const r = fix5((v & 0x1Fu) << 3);
    unsigned const g0 = ((v >> 5) & 0x3Fu) << 2;
    // Six bits of green end at 63, which shifts back to 252; it is raised to 255 so that white
    // stays white.
    unsigned const g = g0 == 252 ? 255u : g0;
    unsigned const b = fix5(unsigned(v >> 11) << 3);
    return r | g << 8 | b << 16;
}

namespace {

using K = msch_element_definition;

// Height in pixels by font number. Its seven entries also bound the fonts that firm_size accepts
// for values, regulators and state fields.
unsigned const font_heights[] = {10, 14, 18, 26, 38, 42, 44};
// Widths for a number of digits, found at 7 * font + digits. Digits 4 to 10 land on the font's own
// seven entries: font 1 with 5 digits takes index 12, which is 42. The first four entries serve
// font 0 with fewer than 4 digits.
unsigned const digit_widths[] = {
    16,  24,  28,  34, 26,  32,  38,  44,  50,  57,  63,  34,  42,  50,  58,  66,  73,  81,
    50,  62,  74,  86, 98,  105, 117, 62,  78,  94,  110, 126, 137, 153, 86,  110, 134, 158,
    182, 237, 265, 98, 126, 154, 182, 210, 240, 270, 116, 150, 184, 218, 252, 270, 310,
};
// Width and height of one character by font number, used for texts. These heights differ from
// font_heights, which belongs to the numeric fields.
msch_cell const font_cells[] = {{6, 8}, {8, 12}, {12, 16}, {16, 24}, {24, 36}, {28, 40}, {34, 42}};

// Font codes of the record: some kinds exchange 2 and 3.
unsigned font_swap(unsigned f)
{
    // Its own inverse, so the same call serves packing and unpacking of values and regulators.
    return f == 2 ? 3 : f == 3 ? 2 : f;
}
unsigned font_up(unsigned f)
{
    // Writes both 2 and 3 as 3, unlike font_swap; font_down then reads that 3 as 2.
    return f == 2 ? 3 : f;
}
unsigned font_down(unsigned f)
{
    // The reading side of font_up for banners, buttons and channel parameters.
    return f == 3 ? 2 : f;
}

void put_color(byte_t* p, colorref c)
{
    // Takes two bytes of the record, which is why the state colours further down lie two bytes
    // apart.
    pack_u16(p, pack_color(c));
}
colorref get_color(byte_t const* p)
{
    return unpack_color(std::uint16_t(unpack_u16(p)));
}

// A 20-byte text with its terminating zero at `stop` characters.
void put_field(byte_t* p, std::wstring const& text, unsigned stop)
{
    // The text is written first and cut afterwards, so the zero overrides whatever pack_text left
    // at that place. `stop` is an index into the 20 bytes and must stay below 20; the callers cap
    // it before the call.
    pack_text(p, 20, text);
    p[stop] = 0;
}

std::wstring get_field(byte_t const* p)
{
    return unpack_text(p, 20, false);
}

// Sends a text through the record's own packing and unpacking, so characters and length change
// here just as they do on the way to the controller and back.
std::wstring held_field(std::wstring const& text, unsigned stop)
{
    byte_t field[20];
    put_field(field, text, stop);
    return get_field(field);
}

// Banner lines and button texts end at their length, at most MSCH_BANNER_LEN characters.
std::wstring held_line(std::wstring const& text)
{
    return held_field(text, unsigned(std::min<std::size_t>(text.size(), MSCH_BANNER_LEN)));
}

// A pictogram's symbol, an empty one held as one blank, at most 15 characters.
std::wstring held_icon_text(std::wstring const& text)
{
    std::wstring const t = text.empty() ? std::wstring(L" ") : text;
    return held_field(t, unsigned(std::clamp<std::size_t>(t.size(), 1, 15)));
}

colorref held_color(colorref c)
{
    // A colour that already came from a record is returned unchanged, because unpacking and
    // packing again give the same bits.
    return unpack_color(pack_color(c));
}

unsigned first_output()
{
    return unsigned(module_profile().numbers.out);
}

bool is_output(unsigned chan)
{
    // The range is half open: the first output's number belongs to it, the number after the last
    // output does not.
    return chan >= first_output() && chan < first_output() + module_profile().outputs.count;
}
bool is_reg_loop(unsigned chan)
{
    return module_profile().is_reg(int(chan));
}

// The record names a locking output by its place counted from 1, with 0 for no lock. The first
// output gives 1 and the third gives 3; a channel that is not an output also gives 0. Unpack
// reverses this by adding first_output() - 1 to a nonzero code.
unsigned lock_code(unsigned block_chan)
{
    return is_output(block_chan) ? block_chan - first_output() + 1 : 0;
}

} // namespace

// Returns a copy with colours and texts as the record would hand them back, leaving the element
// itself alone. Comparing held copies keeps rounding of colours and cutting of texts from counting
// as a change. The helpers share their limits with pack, so a new limit there has to be repeated
// in them.
msch_element msch_element::held() const
{
    msch_element e(*this);
    e.color_ = held_color(color_);
    e.back_ = held_color(back_);
    e.legend_color_ = held_color(legend_color_);
    e.push_color_ = held_color(push_color_);
    e.push_back_ = held_color(push_back_);
    for (msch_banner_item& b : e.bitems_) {
        b.color = held_color(b.color);
        b.back_color = held_color(b.back_color);
        b.text1 = held_line(b.text1);
        b.text2 = held_line(b.text2);
    }
    // A pictogram's symbol has its own limit and is never empty; the other kinds use the banner
    // length, as pack does for a button.
    e.text_ = type_.value() == K::icon ? held_icon_text(text_) : held_line(text_);
    e.push_text_ = held_line(push_text_);
    // A state field's record holds its drawn size only, not the digits and font it came from.
    if (type_.value() == K::status) {
        e.digits_ = msch_element().digits_;
        e.font_ = msch_element().font_;
    }
    return e;
}

// Gives false for a font number past the table, here 7 and up, and leaves the cell as it was.
// Callers have to test the result before using the cell.
bool msch_font_cell(unsigned font, msch_cell& cell)
{
    if (font >= std::size(font_cells))
        return false;
    cell = font_cells[font];
    return true;
}

bool msch_text_size(unsigned font, unsigned n, msch_element::size& out)
{
    msch_cell c;
    if (!msch_font_cell(font, c))
        return false;
    // Eight pixels of margin are added to the characters, and four more in font 4. Five characters
    // in font 4 take 5 * 24 + 8 + 4 = 132 pixels by 36. On an unknown font `out` stays untouched.
    out = {n * c.width + 8 + (font == 4 ? 4 : 0), c.height};
    return true;
}

std::wstring msch_element::name() const
{
    // Elements are numbered from 0 inside and from 1 in the name a user sees.
    return (boost::wformat(L"%s %d") % type_.title() % (num() + 1)).str();
}

// Tells whether a fan uses the newer record layout, where the record holds a colour pair per state
// and the direction of rotation. Pack and unpack both ask this, and they have to agree for one
// device, since the same bits mean something else in the older layout.
bool msch_element::is_fan_v11(control_device const& dev) const
{
    return icon_.value() == msch_icon_definition::fan && dev.at_least(dev.profile().element_layouts_from);
}

// A valve, or any pictogram on a regulator loop, turned on its side.
bool msch_element::is_turned(unsigned chan) const
{
    // Only left and right count as sideways. Pack and unpack swap width and height on this answer,
    // so both must see the same direction, pictogram and channel.
    bool const dir_side = dir_.value() == msch_dir_definition::right || dir_.value() == msch_dir_definition::left;
    return dir_side && (icon_.value() == msch_icon_definition::valve || is_reg_loop(chan));
}

// Besides channels with a scaled range, an external channel of type 0 counts as analog. The limits
// in lo and hi are asked for only because the call needs somewhere to put them.
bool msch_element::is_analog(control_device const& dev) const
{
    float lo, hi;
    int const c = int(chan_);
    return dev.scaled_range(c, lo, hi) || (channel(c).is_extrn() && dev.extern_type(c) == 0);
}

namespace {

// A sensor is sized on an input the device has: with the four kinds' numbers 0-29 a number that
// names no input gets no size; numbers by slot keep the size for every input number.
bool has_input(control_device const& dev, int chan)
{
    if (!channel(chan).is_inp())
        return false;
    if (!dev.profile().input_ids.empty())
        return true;
    // Looking up the input itself needs the model device. For another kind of device the decision
    // falls to its analog type, where a negative one means none, or to its list of discrete
    // inputs.
    if (auto const* m = dynamic_cast<model_device const*>(&dev))
        return channel(chan).inp(*m) != nullptr;
    return dev.analog_type(chan) >= 0 || dev.is_dsc_input(chan);
}

} // namespace

// The size the controller's firmware gives the element, worked out from kind, font, channel and
// pictogram, not from the stored width and height. An empty size means that the firmware's size is
// not known for this combination: a font or digit count outside the tables, a pictogram that does
// not suit its channel, or a kind not handled here.
msch_element::size msch_element::firm_size(control_device const& dev) const
{
    unsigned const f = font_;
    switch (type_.value()) {
    case K::value:
        // A list of calculated values is as wide as its longest name or value, not as its digit
        // count. In font 1 with a longest entry of 10 characters it is 8 * 10 + 3 = 83 pixels wide
        // and 14 high. Only fonts 0 to 2 have a size here.
        if (dev.is_calc_list(int(chan_))) {
            static float const cell[] = {6, 8, 12};
            if (f >= std::size(cell))
                return {};
            unsigned const n = vitems_.type.value() == msch_list_type_definition::names
                                   ? dev.calc_max_name(int(chan_))
                                   : dev.calc_max_val_len(int(chan_));
            return {unsigned(cell[f] * float(n) + 3.f), font_heights[f]};
        }
        // A value on an ordinary channel is sized by digits, just like a regulator or a state
        // field.
        [[fallthrough]];
    case K::control:
    case K::status: {
        // Both indices are checked, because a valid font can still lead past the widths: font 6
        // with 11 digits gives 53, one beyond the last entry.
        unsigned const i = 7 * f + digits_;
        if (f >= std::size(font_heights) || i >= std::size(digit_widths))
            return {};
        return {digit_widths[i], font_heights[f]};
    }
    case K::icon: {
        bool const big = f != 0;
        int const c = int(chan_);
        auto const pic = icon_.value();
        // Tested first, since a regulator loop takes the valve's box whatever pictogram is chosen,
        // and a valve on an output must not reach the pump and fan tests below.
        if (is_reg_loop(chan_) || ((is_output(chan_) || dev.is_ext_out(c)) && pic == msch_icon_definition::valve))
            return valve_box(f,
                             dir_.value() == msch_dir_definition::right || dir_.value() == msch_dir_definition::down);
        // An input has one box for every pictogram, so the choice of pictogram is not looked at.
        // An external channel counts as an input unless the device uses it as an output.
        if (has_input(dev, c) || (channel(c).is_extrn() && !dev.is_ext_out(c)))
            return sign_box(f);
        // Valves on outputs are already answered above; only pump and fan are left with a known
        // size, and other pictograms fall through to the empty one.
        if (is_output(chan_) || dev.is_ext_out(c)) {
            if (pic == msch_icon_definition::pump)
                return pump_box(f);
            if (pic == msch_icon_definition::fan)
                return big ? size{48, 48} : size{32, 32};
        }
        return {};
    }
    default: return {};
    }
}

namespace {

// Compares the first n states only, since the entries after them are not shown. Backgrounds are
// skipped for a transparent element, where they are not drawn.
bool same_colors(msch_banner_items const& a, msch_banner_items const& b, unsigned n, bool transparent)
{
    for (unsigned i = 0; i < n; ++i)
        if (a[i].color != b[i].color || (!transparent && a[i].back_color != b[i].back_color))
            return false;
    return true;
}

bool is_tumbler(msch_element const& e)
{
    return e.type().value() == msch_element_definition::button
           && e.button_type().value() == msch_button_type_definition::tumbler;
}

bool is_valve(msch_element const& e)
{
    return e.type().value() == msch_element_definition::icon && e.icon().value() == msch_icon_definition::valve;
}

// A tumbler draws its track in the background colours, a valve its sign, whatever the transparency.
bool keeps_back(msch_element const& e)
{
    // Used by operator== and by the gates of the background fields alike, so a background counts
    // in both places under the same condition.
    return !e.transparent() || is_tumbler(e) || is_valve(e);
}

} // namespace

// Two elements are equal when what counts for their kind is equal; leftovers of other kinds are
// ignored. A pump's animation state, for example, does not make a difference, nor does a trend's
// element channel. A state field's digits and font do count here, although held() resets them.
// Every condition has its counterpart in the gates of field_list, and the two have to change
// together.
bool operator==(msch_element const& a, msch_element const& b)
{
    auto const k = a.type_.value();
    if (a.type_ != b.type_ || (k != K::trend && a.chan_ != b.chan_) || a.left_ != b.left_ || a.top_ != b.top_)
        return false;
    // Pictograms settle their colours in their own case below, because a fan has one pair per
    // state. Banners, stages and commands also keep colours per state.
    if (k != K::icon && k != K::banner && k != K::cyclestage && k != K::command) {
        if (a.color_ != b.color_ || a.transparent_ != b.transparent_ || (keeps_back(a) && a.back_ != b.back_))
            return false;
    }
    // Used only by the kinds where a stored size counts. Values, pictograms, regulators, state
    // fields, complex bars, stages and commands leave it out, so a difference in their width or
    // height alone does not make them unequal.
    bool const wh = a.width_ == b.width_ && a.height_ == b.height_;
    switch (k) {
    case K::value:
        return a.digits_ == b.digits_ && a.font_ == b.font_ && a.is_edit_ == b.is_edit_
               && a.block_chan_ == b.block_chan_ && a.vitems_ == b.vitems_;
    case K::icon: {
        if (a.transparent_ != b.transparent_ || a.font_ != b.font_ || a.icon_ != b.icon_)
            return false;
        if (a.icon_.value() != msch_icon_definition::pump && a.status_ != b.status_)
            return false;
        // The direction turns the pictogram; the symbol counts as the controller keeps it.
        if (a.dir_ != b.dir_ || held_icon_text(a.text_) != held_icon_text(b.text_))
            return false;
        // Returns before the valve type and the element's own colours are compared, because a fan
        // uses neither.
        if (a.icon_.value() == msch_icon_definition::fan)
            return same_colors(a.bitems_, b.bitems_, MSCH_FAN_STATES, a.transparent_) && a.clockwise_ == b.clockwise_;
        return a.invers_ == b.invers_ && a.color_ == b.color_ && (!keeps_back(a) || a.back_ == b.back_);
    }
    case K::banner: return wh && a.bitems_ == b.bitems_;
    case K::bar: return wh && a.color_limits_ == b.color_limits_ && a.dir_ == b.dir_;
    case K::gauge: return wh;
    case K::stream:
        return wh && a.status_ == b.status_ && a.dir_ == b.dir_ && a.static_transparent_ == b.static_transparent_;
    case K::trend: return wh && a.tr_ == b.tr_;
    case K::control: return a.font_ == b.font_ && a.is_edit_ == b.is_edit_;
    case K::status: return a.digits_ == b.digits_ && a.font_ == b.font_ && a.size_mode_ == b.size_mode_;
    case K::complex_bar:
        return a.dir_ex_ == b.dir_ex_ && a.color_limits_ == b.color_limits_ && a.legend_color_ == b.legend_color_;
    case K::button:
        return wh && a.font_ == b.font_ && a.button_type_ == b.button_type_ && a.text_ == b.text_
               && a.push_text_ == b.push_text_ && a.move_button_ == b.move_button_
               && a.butt_move_num_ == b.butt_move_num_ && a.butt_move_mode_ == b.butt_move_mode_
               && a.is_edit_ == b.is_edit_ && a.block_chan_ == b.block_chan_ && a.push_color_ == b.push_color_
               && (!keeps_back(a) || a.push_back_ == b.push_back_);
    case K::chan_param: return wh && a.font_ == b.font_ && a.chan_param_ == b.chan_param_;
    case K::cyclestage:
    case K::command:
        // A stage shows four states and a command three. The record carries colours for more
        // states than a command shows, but those do not count.
        return a.font_ == b.font_ && a.is_edit_ == b.is_edit_ && a.transparent_ == b.transparent_
               && same_colors(a.bitems_, b.bitems_, k == K::cyclestage ? 4 : 3, a.transparent_);
    default: return true;
    }
}

// Storage ----------------------------------------------------------------------------------------

namespace {

// Writes every entry, shown or not, because an entry is recognised on loading by its position
// alone. Leaving one out would shift the colours of the states behind it.
void save_banner_items(s11n::storage& node, msch_banner_items const& items)
{
    s11n::storage& bi = node.put_child(L"banner_items");
    for (msch_banner_item const& b : items) {
        s11n::storage& it = bi.put_child(L"items");
        it.put(L"lims", b.lims);
        it.put(L"status_type", b.status_type);
        it.put(L"color", b.color);
        it.put(L"back_color", b.back_color);
        it.put(L"is_transparent", b.is_transparent);
        it.put(L"text1", b.text1, true);
        it.put(L"text2", b.text2, true);
        it.put(L"font", int(b.font));
        it.put(L"is_break", b.is_break);
    }
}

// Fills the entries in the order they stand in the document. Without a list the entries keep their
// values, a key that is missing leaves its member alone, and entries beyond the array are ignored.
void load_banner_items(s11n::storage const& node, msch_banner_items& items)
{
    auto bi = node.find(L"banner_items");
    if (bi == node.end())
        return;
    unsigned i = 0;
    for (auto it = bi->begin(); it != bi->end() && i < items.size(); ++it) {
        // Children of another name are passed over without using up a place in the array.
        if (it->name() != L"items")
            continue;
        msch_banner_item& b = items[i++];
        it->get(L"lims", b.lims);
        it->get(L"status_type", b.status_type);
        it->get(L"color", b.color);
        it->get(L"back_color", b.back_color);
        it->get(L"is_transparent", b.is_transparent);
        it->get(L"text1", b.text1);
        it->get(L"text2", b.text2);
        // The font is a byte in the entry but a plain number in the document, so it goes through
        // an int that starts at the present value.
        int font = b.font;
        if (it->get(L"font", font))
            b.font = std::uint8_t(font);
        it->get(L"is_break", b.is_break);
    }
}

// Needed for regulators only; a value element reads the same settings through its part of the
// field list.
void load_value_items(s11n::storage const& node, msch_value_items& v)
{
    auto vi = node.find(L"value_items");
    if (vi == node.end())
        return;
    vi->get(L"ban_hand_inp", v.ban_hand_inp);
    vi->get(L"ban_arrow_inp", v.ban_arrow_inp);
    vi->get(L"type", v.type);
}

// Up to n children named key, in order, into the values.
void get_values(s11n::storage const& node, std::wstring_view key, unsigned* values, unsigned n)
{
    // A document with fewer children than n leaves the remaining values as they were, and one with
    // more has its surplus ignored.
    unsigned i = 0;
    for (auto it = node.begin(); it != node.end() && i < n; ++it)
        if (it->name_view() == key)
            s11n::storage::get(it, values[i++]);
}

} // namespace

// The fields common to every kind, then each kind's own, in document order. The record is packed
// by hand: its layout is the kind's. Equality is hand-written (operator==); the gates mirror it.
auto const& msch_element::field_list()
{
    using namespace fields;
    using E = msch_element;
    using B = msch_banner_item;
    // Builds a test that is true when the element is of any of the listed kinds. The gates below
    // are made from it.
    auto is = [](auto... ks) { return [=](E const& e) { return ((e.type_.value() == ks) || ...); }; };
    auto is_fan = [](E const& e) { return e.type_.value() == K::icon && e.icon_.value() == msch_icon_definition::fan; };
    // Colours of their own: every kind but those whose state entries hold them.
    auto own_colors = [=](E const& e) { return !is(K::banner, K::cyclestage, K::command)(e) && !is_fan(e); };
    // For fields that stay in the list, and so in the document, but have no say in what the
    // element is.
    auto never = [](auto const&) { return false; };
    // Kept through "back" below.
    auto by_back = [](s11n::storage&, wchar_t const*, auto const&) {};
    // These two do nothing on purpose: transparency and background stay named fields with a gate,
    // while one "back" key written by hand carries both in the document.
    auto from_back = [](s11n::storage const&, wchar_t const*, auto&) {};
    auto font8 = [](s11n::storage& node, wchar_t const* key, std::uint8_t v) { node.put(key, unsigned(v)); };
    auto get_font8 = [](s11n::storage const& node, wchar_t const* key, std::uint8_t& v) {
        unsigned f = v;
        if (node.get(key, f))
            v = std::uint8_t(f);
    };
    // The record keeps the font in three bits, a pictogram's in one.
    auto font = [=](wchar_t const* key) {
        // The key decides the range: "size" belongs to a pictogram with its one-bit font, so 0 to
        // 1, and "font" to the rest, so 0 to 7. Comparing through a string view compares the
        // characters; comparing the two pointers would not.
        return field(key, &E::font_)
            .stored(font8, get_font8)
            .at(hand{0, key == std::wstring_view(L"size") ? 1 : 7})
            .named(L"Размер шрифта");
    };
    // Places and sizes in two bytes, places signed; an element has a size.
    auto width = field(L"width", &E::width_).at(hand{1, 0xFFFF}).named(L"Ширина");
    auto height = field(L"height", &E::height_).at(hand{1, 0xFFFF}).named(L"Высота");
    auto edit = field(L"is_edit", &E::is_edit_).named(L"Запретить редактирование");
    auto block = field(L"block_chan", &E::block_chan_).named(L"Блокировка редактирования");
    auto dir = field(L"direction", &E::dir_).named(L"Направление");
    auto status = field(L"status", &E::status_).named(L"Анимировать");
    auto climits = field(L"climits", &E::color_limits_).named(L"Показывать срабатывание уставок цветом");
    // State entries that only lend their colours are kept by hand; a banner's by its entries.
    auto state_colors = by_hand([](E const& e, s11n::storage& node) { save_banner_items(node, e.bitems_); },
                                [](E& e, s11n::storage const& node) { load_banner_items(node, e.bitems_); });
    auto banner_items =
        child(L"banner_items", false,
              items(L"items", &E::bitems_, 0, 0, field(L"lims", &B::lims).named(L"Уставки"),
                    field(L"status_type", &B::status_type).named(L"Вид состояния"),
                    field(L"color", &B::color).named(L"Цвет"), field(L"back_color", &B::back_color).named(L"Цвет фона"),
                    field(L"is_transparent", &B::is_transparent).named(L"Прозрачность"),
                    field(L"text1", &B::text1).named(L"Текст 1"), field(L"text2", &B::text2).named(L"Текст 2"),
                    field(L"font", &B::font)
                        .stored([](s11n::storage& node, wchar_t const* key, std::uint8_t v) { node.put(key, int(v)); },
                                [](s11n::storage const& node, wchar_t const* key, std::uint8_t& v) {
                                    int f = v;
                                    if (node.get(key, f))
                                        v = std::uint8_t(f);
                                })
                        .at(hand{0, 7})
                        .named(L"Размер шрифта"),
                    field(L"is_break", &B::is_break).named(L"Обрыв")));

    // Built at the first call and shared by all elements from then on, so nothing in it may depend
    // on one element; the lambdas get the element as an argument. The kind stands first because
    // the gates after it ask for it.
    static auto const list = make(
        field(L"type", &E::type_)
            .at(as(
                u8{2}, [](auto const& t) { return code_of(t); },
                [](unsigned code) { return enum_of_code<msch_element_definition>(code); }))
            .named(L"Тип элемента"),
        field(L"chan", &E::chan_).named(L"Канал").when([](E const& e) { return e.type_.value() != K::trend; }),
        field(L"color", &E::color_).named(L"Цвет").when(own_colors),
        field(L"transparent", &E::transparent_).named(L"Прозрачность").stored(by_back, from_back).when([](E const& e) {
            return e.type_.value() != K::banner;
        }),
        field(L"back", &E::back_).named(L"Цвет фона").stored(by_back, from_back).when([=](E const& e) {
            return own_colors(e) && keeps_back(e);
        }),
        by_hand(
            [](E const& e, s11n::storage& node) {
                // The presence of the key is the transparency itself: an opaque element writes
                // "back", a transparent one writes nothing. On loading, a failed read of "back"
                // marks the element transparent and leaves the colour as it was, so writing the
                // key for a transparent element would turn it opaque.
                if (!e.transparent_)
                    node.put(L"back", e.back_);
            },
            [](E& e, s11n::storage const& node) { e.transparent_ = !node.get(L"back", e.back_); }),
        // The record keeps a transparent element's background too: one other than a new element's
        // is kept apart (a valve's and a tumbler's below).
        by_hand(
            [=](E const& e, s11n::storage& node) {
                // Left out when the background equals a new element's, since loading into a new
                // element gives that colour anyway. Fans, banners, stages and commands are
                // excluded because their backgrounds belong to the states.
                if (e.transparent_ && own_colors(e) && !is_valve(e) && !is_tumbler(e) && e.back_ != E().back_)
                    node.put(L"transparent_back", e.back_);
            },
            [](E& e, s11n::storage const& node) {
                // Relies on the "back" step having run already, as that is what sets the
                // transparency tested here.
                if (e.transparent_)
                    node.get(L"transparent_back", e.back_);
            }),
        field(L"left", &E::left_).at(hand{-0x8000, 0x7FFF}).named(L"X"),
        field(L"top", &E::top_).at(hand{-0x8000, 0x7FFF}).named(L"Y"),
        only(L"value", is(K::value), field(L"width", &E::digits_).at(hand{0, 0xFFFF}).named(L"Количество цифр"),
             font(L"font"), edit,
             part(L"value_items", &E::vitems_, 0,
                  field(L"ban_hand_inp", &msch_value_items::ban_hand_inp)
                      .named(L"Запретить редактирование вводом значения"),
                  field(L"ban_arrow_inp", &msch_value_items::ban_arrow_inp)
                      .named(L"Запретить редактирование кнопками +/-"),
                  field(L"type", &msch_value_items::type).at(bits{5, 3, 2}).named(L"Вид списка")),
             block),
        only(L"icon", is(K::icon), font(L"size"), field(L"icon", &E::icon_).named(L"Вид"),
             field(L"text", &E::text_).named(L"Текст").eq([](std::wstring const& a, std::wstring const& b) {
                 // An empty symbol and a single blank are the same to the controller, so they
                 // count as equal; operator== compares them the same way.
                 return held_icon_text(a) == held_icon_text(b);
             }),
             status.when([](E const& e) { return e.icon_.value() != msch_icon_definition::pump; }),
             field(L"invers", &E::invers_).named(L"Тип клапана").when([=](E const& e) { return !is_fan(e); }), dir,
             field(L"clockwise", &E::clockwise_).named(L"Направление вращения").when(is_fan), state_colors,
             // "back" marks an opaque element, so a transparent valve keeps its sign's colour apart.
             by_hand(
                 [](E const& e, s11n::storage& node) {
                     // Written only when transparent, because an opaque valve already has its
                     // colour under "back". Loading needs no test: where the key is absent the
                     // colour read before stays.
                     if (e.transparent_ && is_valve(e))
                         node.put(L"valve_back", e.back_);
                 },
                 [](E& e, s11n::storage const& node) { node.get(L"valve_back", e.back_); })),
        only(L"banner", is(K::banner), width, height, banner_items),
        only(L"bar", is(K::bar), width, height, climits, dir),
        // A gauge's animation state is kept in documents only; the page never sets it.
        only(L"gauge", is(K::gauge), width, height, status.when(never)),
        only(L"stream", is(K::stream), width, height, status, dir,
             field(L"static_transparent", &E::static_transparent_).named(L"Не отображать в статике")),
        only(L"trend", is(K::trend), width, height,
             by_hand([](E const&, s11n::storage&) {},
                     [](E&, s11n::storage const& node) {
                         // A trend element has its trend settings.
                         (void)node.get_child(L"trend");
                     }),
             part(L"trend", &E::tr_, 0, field(L"period", &msch_trend::period).named(L"Дискретность"),
                  field(L"is_show_legend", &msch_trend::is_show_legend).named(L"Показывать легенду"),
                  field(L"is_thick_trend", &msch_trend::is_thick_trend).named(L"Тренды увеличенной толщины")),
             by_hand(
                 [](E const& e, s11n::storage& node) {
                     // Channels and colours are written as repeated keys on the element's own
                     // node, not inside "trend". Their order tells which line they belong to, so
                     // every line is written.
                     for (unsigned c : e.tr_.chans)
                         node.put(L"chans", c);
                     for (unsigned c : e.tr_.colors)
                         node.put(L"colors", c);
                 },
                 [](E& e, s11n::storage const& node) {
                     get_values(node, L"chans", e.tr_.chans.data(), msch_trend::LINES);
                     get_values(node, L"colors", e.tr_.colors.data(), msch_trend::LINES);
                 })),
        // A regulator is drawn with 5 digits whatever the document says; older documents may hold
        // a value's input settings on it.
        only(L"control", is(K::control), field(L"width", &E::digits_).named(L"Количество цифр").when(never),
             font(L"font"), edit,
             by_hand([](E const&, s11n::storage&) {},
                     [](E& e, s11n::storage const& node) {
                         load_value_items(node, e.vitems_);
                         node.get(L"block_chan", e.block_chan_);
                     })),
        only(L"status", is(K::status), field(L"width", &E::digits_).named(L"Количество цифр"),
             field(L"font", &E::font_).named(L"Размер шрифта").stored(font8, get_font8),
             field(L"size_mode", &E::size_mode_).named(L"Вид интерфейса")),
        only(L"complex_bar", is(K::complex_bar), climits, field(L"direction_ex", &E::dir_ex_).named(L"Направление"),
             field(L"legend_color", &E::legend_color_).named(L"Цвет легенды")),
        only(L"button", is(K::button), width, height, field(L"button_type", &E::button_type_).named(L"Внешний вид"),
             font(L"font"), field(L"text", &E::text_).named(L"Текст"),
             field(L"move_button", &E::move_button_).named(L"Кнопка перехода"),
             field(L"butt_move_num", &E::butt_move_num_).named(L"Номер группы перехода"),
             field(L"butt_move_mode", &E::butt_move_mode_).named(L"Режим перехода"), edit,
             field(L"push_color", &E::push_color_).named(L"Цвет при нажатии"),
             field(L"push_back", &E::push_back_).named(L"Фон при нажатии").when(keeps_back),
             field(L"push_text", &E::push_text_).named(L"Текст при нажатии"), block,
             // "back" marks an opaque element, so a transparent tumbler keeps its background apart.
             by_hand(
                 [](E const& e, s11n::storage& node) {
                     if (e.transparent_ && is_tumbler(e))
                         node.put(L"tumbler_back", e.back_);
                 },
                 [](E& e, s11n::storage const& node) { node.get(L"tumbler_back", e.back_); })),
        only(L"chan_param", is(K::chan_param), width, height,
             field(L"chan_param", &E::chan_param_).named(L"Тип параметра"), font(L"font")),
        // Fitted to their font: the page never sizes them by hand.
        only(L"state", is(K::cyclestage, K::command), width.when(never), height.when(never), font(L"font"), edit,
             state_colors),
        // A size the controller held apart from the look's.
        ::kit::fields::size_held_apart(&E::held_size_, &E::width_, &E::height_));
    return list;
}

// Writes the record in layers: cleared bytes, then the fields the list can place, then the parts
// common to the kinds, then those of the one kind. Later layers deliberately replace earlier ones,
// as where a trend puts its first line's channel over the element's, so the order has to stay.
void msch_element::pack(byte_t* r, unsigned, control_device const& dev) const
{
    write_part(*this, r, RECORD_SIZE);
    // Bytes the kind does not use have to read as zero, so clearing comes before the first write.
    std::memset(r, 0, RECORD_SIZE);
    unsigned const k = checked(type_);
    // Places what the list gives a position in the record, among them the element's kind and a
    // value's list type. Neither is written again by hand below.
    field_list().pack(*this, r);
    pack_u16(r, chan_);
    put_bit(r[4], 7, transparent_);
    // A position left of or above the display is negative and is kept in two bytes as a signed
    // number: -5 is stored as 0xFFFB, and unpack turns it back through a 16-bit signed type.
    pack_u16(r + 8, unsigned(left_));
    pack_u16(r + 10, unsigned(top_));
    pack_u16(r + 12, width_);
    pack_u16(r + 14, height_);
    put_color(r + 16, color_);
    put_color(r + 24, back_);

    switch (k) {
    case K::value: {
        put_bits(r[4], 0, 3, font_swap(font_));
        put_bit(r[4], 3, is_edit_);
        put_bit(r[4], 4, vitems_.ban_hand_inp);
        put_bit(r[4], 5, vitems_.ban_arrow_inp);
        // Bytes 12 and 13 hold the digit count for a value, in place of the width written above.
        // For a list of calculated values this is the longest name or value the device has at this
        // moment, so the record can change without any change to the element.
        unsigned digits = digits_;
        if (dev.is_calc_list(int(chan_)))
            digits = vitems_.type.value() == msch_list_type_definition::names ? dev.calc_max_name(int(chan_))
                                                                              : dev.calc_max_val_len(int(chan_));
        pack_u16(r + 12, digits);
        r[192] = byte_t(lock_code(block_chan_));
        break;
    }
    case K::icon: {
        bool const fan = is_fan_v11(dev);
        put_bit(r[4], 0, font_ & 1);
        // One bit with two meanings: the rotation for a fan in the newer layout, the valve type
        // otherwise.
        put_bit(r[4], 1, fan ? checked(clockwise_) != 0 : checked(invers_) != 0);
        put_bits(r[4], 2, 2, checked(dir_));
        put_bits(r[4], 4, 2, checked(icon_));
        // The sense is reversed for a fan in the newer layout, where the bit is set for the normal
        // state; elsewhere it is set for a nonzero one. Unpack has the matching negation.
        put_bit(r[4], 6, fan ? checked(status_) == msch_status_definition::normal : checked(status_) != 0);
        // The record keeps the size of the upright pictogram. An element 40 wide and 20 high that
        // lies on its side is stored as 20 by 40, and unpack swaps it back.
        if (is_turned(chan_)) {
            pack_u16(r + 12, height_);
            pack_u16(r + 14, width_);
        }
        // Replaces the single colour pair written above, because the first state's colours lie at
        // the same offsets 16 and 24.
        if (fan)
            for (unsigned i = 0; i < MSCH_BANNER_STATES; ++i) {
                put_color(r + 16 + 2 * i, bitems_[i].color);
                put_color(r + 24 + 2 * i, bitems_[i].back_color);
            }
        std::wstring const t = text_.empty() ? std::wstring(L" ") : text_;
        put_field(r + 32, t, unsigned(std::clamp<std::size_t>(t.size(), 1, 15)));
        break;
    }
    case K::banner:
        // Each state has a flag byte, a colour, a background, 40 bytes for two texts and a byte of
        // limits. Four states just fit: the last one's second text runs from 172 to 191, and the
        // limits begin at 192.
        for (unsigned i = 0; i < MSCH_BANNER_STATES; ++i) {
            msch_banner_item const& b = bitems_[i];
            byte_t& f = r[4 + i];
            put_bits(f, 0, 3, font_up(b.font));
            put_bit(f, 3, checked(b.status_type) != 0);
            put_bit(f, 6, b.is_break);
            // For the first state this is the same bit as the element's transparency written
            // above, so a banner's own setting gives way to its first state's.
            put_bit(f, 7, b.is_transparent);
            put_color(r + 16 + 2 * i, b.color);
            put_color(r + 24 + 2 * i, b.back_color);
            put_field(r + 32 + 40 * i, b.text1, unsigned(std::min<std::size_t>(b.text1.size(), MSCH_BANNER_LEN)));
            put_field(r + 52 + 40 * i, b.text2, unsigned(std::min<std::size_t>(b.text2.size(), MSCH_BANNER_LEN)));
            r[192 + i] = byte_t(b.lims);
        }
        break;
    case K::bar:
        put_bits(r[4], 0, 2, checked(dir_));
        put_bit(r[4], 2, color_limits_);
        break;
    case K::gauge: break;
    case K::stream:
        put_bits(r[4], 0, 2, checked(dir_));
        put_bit(r[4], 2, checked(status_) != 0);
        // Written only for devices with the newer layouts; for older ones the bit stays zero, and
        // unpack does not read it.
        put_bit(r[4], 3, dev.at_least(dev.profile().element_layouts_from) && static_transparent_);
        break;
    case K::trend:
        // A trend has no channel of its own, so its first line's channel takes that place. The
        // others follow from byte 32, the second line at 30 + 2 * 1.
        pack_u16(r, tr_.chans[0]);
        put_bits(r[4], 0, 3, checked(tr_.period));
        put_bit(r[4], 4, tr_.is_show_legend);
        put_bit(r[4], 5, tr_.is_thick_trend);
        for (unsigned i = 1; i < msch_trend::LINES; ++i)
            pack_u16(r + 30 + 2 * i, tr_.chans[i]);
        for (unsigned i = 0; i < msch_trend::LINES; ++i)
            r[52 + i] = byte_t(tr_.colors[i]);
        break;
    case K::control:
        // Regulator channels are stored relative to 118, so 120 becomes 2. A lower number cannot
        // be expressed and is stored as 0, which reads back as 118.
        pack_u16(r, chan_ >= 118 ? chan_ - 118 : 0);
        put_bits(r[4], 0, 3, font_swap(font_));
        put_bit(r[4], 3, is_edit_);
        pack_u16(r + 12, 5);
        break;
    // Digits and font have no place in this record; the drawn width and height written above stand
    // for them.
    case K::status: put_bit(r[4], 0, checked(size_mode_) != 0); break;
    case K::complex_bar:
        put_bit(r[4], 0, checked(dir_ex_) != 0);
        put_bit(r[4], 2, color_limits_);
        // The legend's colour takes the two bytes after the element's own colour at 16.
        put_color(r + 18, legend_color_);
        break;
    case K::button:
        put_bits(r[4], 0, 3, font_up(font_));
        put_bits(r[4], 3, 2, checked(button_type_));
        put_bit(r[4], 5, is_edit_);
        put_bit(r[5], 0, move_button_);
        put_bits(r[5], 1, 7, code_of(butt_move_mode_));
        // The group is counted from 1 in the element and from 0 in the record, so group 1 is
        // stored as 0.
        r[6] = byte_t(butt_move_num_ - 1);
        // The pressed look follows the normal one: its colour at 18 after 16, its background at 26
        // after 24.
        put_color(r + 18, push_color_);
        put_color(r + 26, push_back_);
        put_field(r + 32, text_, unsigned(std::min<std::size_t>(text_.size(), MSCH_BANNER_LEN)));
        put_field(r + 52, push_text_, unsigned(std::min<std::size_t>(push_text_.size(), MSCH_BANNER_LEN)));
        r[192] = byte_t(lock_code(block_chan_));
        break;
    case K::chan_param:
        put_bits(r[4], 0, 3, font_up(font_));
        put_bits(r[4], 3, 2, checked(chan_param_));
        break;
    case K::cyclestage:
    case K::command:
        put_bits(r[4], 0, 3, font_up(font_));
        put_bit(r[4], 3, is_edit_);
        // Replaces the element's own colours at 16 and 24, which these kinds do not use. All
        // states are written, including those a command does not show.
        for (unsigned i = 0; i < MSCH_BANNER_STATES; ++i) {
            put_color(r + 16 + 2 * i, bitems_[i].color);
            put_color(r + 24 + 2 * i, bitems_[i].back_color);
        }
        break;
    default: break;
    }
}

// Reads the record into a new element and replaces this one at the end, so whatever the record
// does not hold gets a new element's value instead of keeping an old one. The device must be the
// one the record belongs to, since its profile decides between the layouts.
void msch_element::unpack(byte_t const* r, unsigned size, control_device const& dev)
{
    msch_element e;
    // Goes first because it reads the kind, which selects the case below.
    field_list().unpack(e, r);
    e.chan_ = unpack_u16(r);
    e.transparent_ = get_bit(r[4], 7);
    e.left_ = std::int16_t(unpack_u16(r + 8));
    e.top_ = std::int16_t(unpack_u16(r + 10));
    e.width_ = unpack_u16(r + 12);
    e.height_ = unpack_u16(r + 14);
    e.color_ = get_color(r + 16);
    e.back_ = get_color(r + 24);

    switch (e.type_.value()) {
    case K::value:
        e.font_ = std::uint8_t(font_swap(get_bits(r[4], 0, 3)));
        e.is_edit_ = get_bit(r[4], 3);
        e.vitems_.ban_hand_inp = get_bit(r[4], 4);
        e.vitems_.ban_arrow_inp = get_bit(r[4], 5);
        // For a list of calculated values the record holds the longest entry, not a digit count
        // chosen for the element, so a fixed 4 is taken.
        e.digits_ = dev.is_calc_list(int(e.chan_)) ? 4 : unpack_u16(r + 12);
        // The place of the width held the digits, so the pixel width read from it above is
        // replaced.
        e.width_ = 30;
        // The reverse of lock_code: 1 stands for the first output, and 0 means no lock, which must
        // not be turned into the channel before the first output.
        e.block_chan_ = r[192] ? r[192] + first_output() - 1 : 0u;
        break;
    case K::icon: {
        e.font_ = std::uint8_t(get_bit(r[4], 0));
        // Direction and pictogram are read before the rest because is_fan_v11 and is_turned look
        // at them in this same element.
        e.dir_ = enum_of<msch_dir_definition>(get_bits(r[4], 2, 2));
        e.icon_ = enum_of<msch_icon_definition>(get_bits(r[4], 4, 2));
        if (e.icon_.value() == msch_icon_definition::fan) {
            // A fan has no colours of its own the document keeps: under the older layout the
            // record's are told and written as a new fan's; from the newer one the first state's
            // colours stand there.
            e.color_ = msch_element().color_;
            e.back_ = msch_element().back_;
        }
        if (e.is_fan_v11(dev)) {
            e.clockwise_ = enum_of<msch_clockwise_definition>(unsigned(get_bit(r[4], 1)));
            for (unsigned i = 0; i < MSCH_BANNER_STATES; ++i) {
                e.bitems_[i].color = get_color(r + 16 + 2 * i);
                e.bitems_[i].back_color = get_color(r + 24 + 2 * i);
            }
            // Negated to match pack, where a set bit means the normal state for this layout.
            e.status_ = enum_of<msch_status_definition>(unsigned(!get_bit(r[4], 6)));
        } else {
            e.invers_ = enum_of<msch_invers_definition>(unsigned(get_bit(r[4], 1)));
            e.status_ = enum_of<msch_status_definition>(unsigned(get_bit(r[4], 6)));
        }
        // Undoes the swap made when packing; direction and pictogram must already be set.
        if (e.is_turned(e.chan_))
            std::swap(e.width_, e.height_);
        e.text_ = get_field(r + 32);
        break;
    }
    case K::banner:
        for (unsigned i = 0; i < MSCH_BANNER_STATES; ++i) {
            msch_banner_item& b = e.bitems_[i];
            byte_t const f = r[4 + i];
            b.font = std::uint8_t(font_down(get_bits(f, 0, 3)));
            b.status_type = enum_of<msch_banner_state_definition>(unsigned(get_bit(f, 3)));
            b.is_break = get_bit(f, 6);
            b.is_transparent = get_bit(f, 7);
            b.color = get_color(r + 16 + 2 * i);
            b.back_color = get_color(r + 24 + 2 * i);
            b.text1 = get_field(r + 32 + 40 * i);
            b.text2 = get_field(r + 52 + 40 * i);
            b.lims = r[192 + i];
        }
        // The first state decides, as it shares its bit with the element's transparency.
        e.transparent_ = e.bitems_[0].is_transparent;
        break;
    case K::bar:
        e.dir_ = enum_of<msch_dir_definition>(get_bits(r[4], 0, 2));
        e.color_limits_ = get_bit(r[4], 2);
        break;
    case K::stream:
        e.dir_ = enum_of<msch_dir_definition>(get_bits(r[4], 0, 2));
        e.status_ = enum_of<msch_status_definition>(unsigned(get_bit(r[4], 2)));
        if (dev.at_least(dev.profile().element_layouts_from))
            e.static_transparent_ = get_bit(r[4], 3);
        break;
    case K::trend:
        // The first line's channel stands where another element's channel does: a trend has none.
        e.tr_.chans[0] = e.chan_;
        e.chan_ = msch_element().chan_;
        e.tr_.period = enum_of<trend_period_definition>(get_bits(r[4], 0, 3));
        e.tr_.is_show_legend = get_bit(r[4], 4);
        e.tr_.is_thick_trend = get_bit(r[4], 5);
        for (unsigned i = 1; i < msch_trend::LINES; ++i)
            e.tr_.chans[i] = unpack_u16(r + 30 + 2 * i);
        // The byte is signed: 255 becomes -1 and then the largest unsigned value. Packing cuts it
        // to one byte again and gives 255, so the value survives the round trip.
        for (unsigned i = 0; i < msch_trend::LINES; ++i)
            e.tr_.colors[i] = unsigned(int(std::int8_t(r[52 + i])));
        break;
    case K::control:
        // Adds back the 118 that pack subtracts.
        e.chan_ += 118;
        e.font_ = std::uint8_t(font_swap(get_bits(r[4], 0, 3)));
        e.is_edit_ = get_bit(r[4], 3);
        e.digits_ = unpack_u16(r + 12);
        e.width_ = 30;
        break;
    case K::status: e.size_mode_ = enum_of<msch_status_size_mode>(unsigned(get_bit(r[4], 0))); break;
    case K::complex_bar:
        e.dir_ex_ = enum_of<msch_compl_dir_definition>(unsigned(get_bit(r[4], 0)));
        e.color_limits_ = get_bit(r[4], 2);
        e.legend_color_ = get_color(r + 18);
        break;
    case K::button:
        e.font_ = std::uint8_t(font_down(get_bits(r[4], 0, 3)));
        e.button_type_ = enum_of<msch_button_type_definition>(get_bits(r[4], 3, 2));
        e.is_edit_ = get_bit(r[4], 5);
        e.move_button_ = get_bit(r[5], 0);
        e.butt_move_mode_ = enum_of_code<msch_button_move_mode_definition>(get_bits(r[5], 1, 7));
        // Group numbers start at 1 again here, so a stored 0 becomes group 1.
        e.butt_move_num_ = r[6] + 1u;
        e.push_color_ = get_color(r + 18);
        e.push_back_ = get_color(r + 26);
        e.text_ = get_field(r + 32);
        e.push_text_ = get_field(r + 52);
        e.block_chan_ = r[192] ? r[192] + first_output() - 1 : 0u;
        break;
    case K::chan_param:
        e.font_ = std::uint8_t(font_down(get_bits(r[4], 0, 3)));
        e.chan_param_ = enum_of<msch_chan_param_type_definition>(get_bits(r[4], 3, 2));
        break;
    case K::cyclestage:
    case K::command:
        e.font_ = std::uint8_t(font_swap(get_bits(r[4], 0, 3)));
        e.is_edit_ = get_bit(r[4], 3);
        // Every state's colours are taken over, even those the kind does not show, so packing
        // again writes the same colours back.
        for (unsigned i = 0; i < MSCH_BANNER_STATES; ++i) {
            e.bitems_[i].color = get_color(r + 16 + 2 * i);
            e.bitems_[i].back_color = get_color(r + 24 + 2 * i);
        }
        break;
    default: break;
    }
    // An element of no kind keeps its size in a file only as held apart.
    if (e.type_.value() == K::none)
        e.held_size_ = e.width_ != msch_element().width_ || e.height_ != msch_element().height_;
    *this = e;
    // Comes after the assignment because it packs this element anew, which has to be the one just
    // read.
    name_unkept(r, size, dev);
}

void msch_element::name_unkept(byte_t const* slot, unsigned size, control_device const& dev) const
{
    // Passes along the slot's bytes and a way to pack the element again for the same device, so
    // the result can be held against what was read.
    fields::name_unkept(*this, field_list(), *this, slot, size, [&](byte_t* again) { pack(again, size, dev); });
}

bool msch_element::check_held(unit const& owner, validator& v, int cause) const
{
    return fields::check_held(field_list(), *this, owner, v, cause);
}

// Starts from the views of the field list and adds entries for what the list stores by hand and so
// cannot describe field by field: the colours of the states and the lines of a trend.
std::vector<fields::entry_view<msch_element>> msch_element::field_views()
{
    using E = msch_element;
    using fields::entry_view;
    auto out = fields::views<E>(field_list());
    auto whole = [&out](std::wstring key, std::function<bool(E const&)> counts, auto get) {
        entry_view<E> v;
        v.key = std::move(key);
        v.kind = fields::entry_kind::whole;
        v.counts = std::move(counts);
        using M = std::remove_cvref_t<decltype(get(std::declval<E&>()))>;
        // One accessor returning a reference serves both directions. Reading has to cast the const
        // away to call it, but only copies the value out; writing assigns through it. An accessor
        // given here must therefore not change the element.
        fields::view_detail::value_access<M>(
            v, [get](E const& e) { return get(const_cast<E&>(e)); }, [get](E& e, M const& m) { get(e) = m; });
        out.push_back(std::move(v));
    };
    // The colours of the states a fan, a stage or a command shows, and the background behind them
    // where the element is opaque.
    auto states = [](E const& e) -> unsigned {
        // The numbers of states are those operator== compares; if they differed, a change could
        // count in one place and go unnoticed in the other.
        switch (e.type_.value()) {
        case K::icon: return e.icon_.value() == msch_icon_definition::fan ? MSCH_FAN_STATES : 0;
        case K::cyclestage: return 4;
        case K::command: return 3;
        default: return 0;
        }
    };
    // Entries are made for four states whatever the element is, since the list of views does not
    // depend on an element. The test decides later: for a command, k = 3 is not below 3, so
    // "states/4/color" does not count.
    for (unsigned k = 0; k < 4; ++k) {
        std::wstring const at = L"states/" + std::to_wstring(k + 1) + L"/";
        whole(
            at + L"color", [states, k](E const& e) { return k < states(e); },
            [k](E& e) -> colorref& { return e.bitems_[k].color; });
        // A transparent element shows no state backgrounds, so they do not count, just as in
        // same_colors.
        whole(
            at + L"back_color", [states, k](E const& e) { return k < states(e) && !e.transparent_; },
            [k](E& e) -> colorref& { return e.bitems_[k].back_color; });
    }
    // A trend's lines: each one's channel and colour.
    for (unsigned k = 0; k < msch_trend::LINES; ++k) {
        auto const trend = [](E const& e) { return e.type_.value() == K::trend; };
        // Lines are numbered from 1 in the key and from 0 in the arrays, so "trend/chans/1" is the
        // channel that stands in the record's first two bytes.
        whole(L"trend/chans/" + std::to_wstring(k + 1), trend, [k](E& e) -> unsigned& { return e.tr_.chans[k]; });
        whole(L"trend/colors/" + std::to_wstring(k + 1), trend, [k](E& e) -> unsigned& { return e.tr_.colors[k]; });
    }
    return out;
}

void msch_element::do_save(s11n::storage& node) const
{
    // Saving and loading go through the same list, so a field added there is handled in both
    // directions.
    field_list().save(*this, node);
}

void msch_element::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

} // namespace kit
