/*
 * Carries schemes and their elements between the controller's records and documents, and checks
 * them. An element's field_list drives saving, loading, comparison and the plain part of packing;
 * pack and unpack then handle by hand what depends on the kind, with channel numbers mapped and
 * colours narrowed. A scheme lays its elements out in one record or in two that lie apart, and the
 * list writes the count, the records, the pictures and last the picture sizes. A verify reads a
 * second list and compares it with held copies, which carry the changes packing makes to colours
 * and banner states. Sizes that follow from the look are settled by the geometry functions after
 * unpack, not in it.
 */
#include "family53/msch_list.hpp"
#include "common/read_check.hpp"

#include "family53/channel.hpp"
#include "family53/device_access.hpp"
#include "family53/msch_geometry.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/held_size.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/mimic_element.hpp"
#include "model/storage.hpp"
#include "family53/record_text.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace kit::family53 {

namespace {

// The layout's limits, refused by a write and reported by validation.
std::wstring too_many_schemes(unsigned count, unsigned max)
{
    return (boost::wformat(L"Количество мнемосхем (%d) больше допустимого (%d)") % count % max).str();
}

std::wstring too_many_elements(msch const& s, unsigned max)
{
    return (boost::wformat(L"%s: количество элементов (%d) больше допустимого (%d)") % s.name() % s.size() % max).str();
}

} // namespace

// Defines def::all() over a static table, so the range it returns stays valid after the call. The
// entries come as variadic arguments because braces do not keep the preprocessor from splitting at
// commas; d is the short class name they are written with.
#define ORDIK_TABLE(def, ...)                       \
    def::range def::all()                           \
    {                                               \
        using d = def;                              \
        static entry const table[] = {__VA_ARGS__}; \
        return table_range(table);                  \
    }

// A layout without regulators has no regulator faceplate: the table ends before it.
msch_element_definition::range msch_element_definition::all()
{
    using d = msch_element_definition;
    static entry const table[] = {{d::none, {L"none", L"нет"}},
                                  {d::value, {L"value", L"Значение"}},
                                  {d::icon, {L"icon", L"Пиктограмма"}},
                                  {d::banner, {L"banner", L"Транспарант"}},
                                  {d::bar, {L"bar", L"Барграф"}},
                                  {d::gauge, {L"gauge", L"Стрелочный индикатор"}},
                                  {d::stream, {L"stream", L"Анимированная линия"}},
                                  {d::trend, {L"trend", L"Тренд"}},
                                  {d::control, {L"control", L"Регулятор"}}};
    // The regulator kind is dropped by shortening the range by one, so its row must stay the last:
    // a kind added after it would be cut off in its place.
    range const all = table_range(table);
    if (!module_profile().has_regulators())
        return {all.first, all.second - 1};
    return all;
}
ORDIK_TABLE(msch_icon_definition, {d::pump, {L"pump", L"Насос/Компрессор"}}, {d::valve, {L"valve", L"Клапан"}})
ORDIK_TABLE(msch_dir_definition, {d::up, {L"up", L"Вверх"}}, {d::right, {L"right", L"Вправо"}},
            {d::down, {L"down", L"Вниз"}}, {d::left, {L"left", L"Влево"}})
ORDIK_TABLE(msch_status_definition, {d::normal, {L"normal", L"Нормальный"}}, {d::work, {L"work", L"Сработавший"}})
ORDIK_TABLE(msch_invers_definition, {d::normal, {L"normal", L"Нормально открытый"}},
            {d::invers, {L"invers", L"Нормально закрытый"}})

#undef ORDIK_TABLE

namespace {

using K = msch_element_definition;
using element = msch::element;

bool is_regulator_ref(family_device const& dev, unsigned c)
{
    return is_regulator_chan(dev, int(c));
}

// Channel numbers of value and pictogram slots from the regulators on, and of bar-graph slots, are
// kept lower by the layout's shifts.
unsigned shift_of(family_device const& dev, K::value_type k)
{
    family_profile const& p = dev.profile();
    return k == K::value || k == K::icon ? p.msch_value_shift : k == K::bar ? p.msch_bar_shift : 0;
}

// With regulators from 100 and a shift of 10, channel 105 is kept as 95, and chan_in gives 105
// back because 95 + 10 reaches 100. Channels 90 to 99 would come back as 100 to 109, so
// do_validate sends each channel both ways and refuses one that changes.
unsigned chan_out(family_device const& dev, K::value_type k, unsigned c)
{
    unsigned const from = unsigned(dev.profile().codes.regulators.first);
    return c >= from ? c - shift_of(dev, k) : c;
}

unsigned chan_in(family_device const& dev, K::value_type k, unsigned s)
{
    unsigned const shift = shift_of(dev, k);
    return s + shift >= unsigned(dev.profile().codes.regulators.first) ? s + shift : s;
}

// A slot holding a channel + 1 (0 for none) in the controller's numbering, and back.
unsigned slot_out(family_device const& dev, unsigned s)
{
    // The zero is tested first because s - 1 on an unsigned 0 would wrap to the largest number.
    return s == 0 ? 0 : to_old_chan(s - 1, dev) + 1;
}
unsigned slot_in(family_device const& dev, unsigned s)
{
    return s == 0 ? 0 : from_old_chan(s - 1, dev) + 1;
}

// Font codes 2 and 3 of value slots are exchanged.
unsigned font_swap(unsigned f)
{
    // The exchange undoes itself, so pack and unpack share this one function.
    return f == 2 ? 3 : f == 3 ? 2 : f;
}

// Packing narrows a colour to 16 bits, so close shades may become one. A colour read back can
// differ from the one set, and comparisons with a controller have to allow for it.
void put_color(byte_t* p, colorref c)
{
    pack_u16(p, pack_color(c));
}
colorref get_color(byte_t const* p)
{
    return unpack_color(std::uint16_t(unpack_u16(p)));
}
// Colours equal as the controller keeps them.
bool same_color(colorref a, colorref b)
{
    return pack_color(a) == pack_color(b);
}

// The text takes 15 bytes from byte 16 of the slot. A trend lays its second and later pens over
// the same bytes, two bytes for each.
constexpr unsigned TEXT_AT = 16, TEXT_FIELD = 15;

// The flag byte of a slot: the bits each kind keeps there (kind none: every kind), under the key
// and caption a read names them by. The pack, the unpack and the read rule take the places from here.
constexpr unsigned FLAGS_AT = 3;
// The place is a first bit and a number of bits: a pictogram's direction, 2 and 2, takes bits 2
// and 3.
struct flag_place {
    K::value_type kind;
    wchar_t const* key;
    int first;
    int width;
    wchar_t const* caption;
};
// Places of one kind must not overlap, nor reach bit 7, which belongs to every kind. A banner
// already fills the byte: bit 0 for the font, bit 1 for the state, bits 2 to 6 for the limits.
flag_place const flag_places[] = {
    {K::none, L"transparent", 7, 1, L"Прозрачный фон"},
    {K::value, L"font", 0, 3, L"Размер шрифта"},
    {K::value, L"is_edit", 3, 1, L"Редактирование"},
    {K::control, L"font", 0, 3, L"Размер шрифта"},
    {K::control, L"is_edit", 3, 1, L"Редактирование"},
    {K::icon, L"icon/size", 0, 1, L"Размер шрифта"},
    {K::icon, L"icon/invers", 1, 1, L"Инверсия"},
    {K::icon, L"icon/direction", 2, 2, L"Направление"},
    {K::icon, L"icon/icon", 4, 2, L"Пиктограмма"},
    {K::icon, L"icon/status", 6, 1, L"Состояние"},
    {K::banner, L"banner/font", 0, 1, L"Размер шрифта"},
    {K::banner, L"banner/status", 1, 1, L"Состояние"},
    {K::banner, L"banner/limits", 2, 5, L"Условия транспаранта"},
    {K::bar, L"bar/direction", 0, 2, L"Направление"},
    {K::bar, L"bar/climits", 2, 1, L"Цветовые границы"},
    {K::stream, L"stream/direction", 0, 2, L"Направление"},
    {K::stream, L"stream/status", 2, 1, L"Состояние"},
    {K::trend, L"trend/period", 0, 3, L"Период"},
    {K::trend, L"trend/is_show_legend", 4, 1, L"Легенда"},
    {K::trend, L"trend/is_thick_trend", 5, 1, L"Толстые линии"},
};

// Rows of kind none match whatever kind is asked for. A key the kind does not have is a mistake in
// the calling code, not in the data, so it raises logic_error; as keys are compared as text, it
// shows at run time only.
flag_place const& flag_place_of(K::value_type k, std::wstring_view key)
{
    for (flag_place const& f : flag_places)
        if ((f.kind == k || f.kind == K::none) && key == f.key)
            return f;
    throw std::logic_error("msch element: no flag place");
}

void put_flag(byte_t* r, K::value_type k, std::wstring_view key, unsigned v)
{
    flag_place const& f = flag_place_of(k, key);
    put_bits(r[FLAGS_AT], f.first, f.width, v);
}

unsigned get_flag(byte_t const* r, K::value_type k, std::wstring_view key)
{
    flag_place const& f = flag_place_of(k, key);
    return get_bits(r[FLAGS_AT], f.first, f.width);
}

// Whether a kind's document keeps the slot's text by entries of its own: a pictogram's and a
// banner's caption; a trend window holds its pens there.
bool kind_keeps_text(K::value_type k)
{
    return k == K::icon || k == K::banner || k == K::trend;
}

} // namespace

// Elements
// -------------------------------------------------------------------------------------------

std::wstring element::name() const
{
    return (boost::wformat(L"%s %d") % type_.title() % (num() + 1)).str();
}

// A pump on a regulator counts as well, since firm_size gives any pictogram there a valve's box.
// The answer rests on the channel, the direction and the icon, so unpack may ask only once all
// three are decoded.
bool element::is_turned(family_device const& dev) const
{
    bool const side = dir_.value() == msch_dir_definition::right || dir_.value() == msch_dir_definition::left;
    return side && (icon_.value() == msch_icon_definition::valve || is_regulator_ref(dev, chan_));
}

// The fields common to every kind, then each kind's own, in document order. The kind goes by its
// entry; the rest of the slot is packed by hand: its layout is the kind's, with mapped channels,
// RGB565 colours and the swapped sizes of a turned pictogram.
auto const& element::field_list()
{
    using namespace fields;
    using E = element;
    using T = msch::trend;
    // Builds a test that is true for any of the listed kinds. The kinds are captured by value,
    // since the static list below goes on using the test after this call ends.
    auto is = [](auto... ks) { return [=](E const& e) { return ((e.type_.value() == ks) || ...); }; };
    auto never = [](auto const&) { return false; };
    // Kept by the steps that follow.
    auto by_back = [](s11n::storage&, wchar_t const*, auto const&) {};
    auto from_back = [](s11n::storage const&, wchar_t const*, auto&) {};
    auto put8 = [](s11n::storage& node, wchar_t const* key, std::uint8_t v) { node.put(key, unsigned(v)); };
    // A key the document does not have leaves the field at its present value.
    auto get8 = [](s11n::storage const& node, wchar_t const* key, std::uint8_t& v) {
        unsigned n = v;
        if (node.get(key, n))
            v = std::uint8_t(n);
    };
    auto font = [=](wchar_t const* key) { return field(key, &E::font_).stored(put8, get8).named(L"Размер шрифта"); };
    auto caption =
        field(L"text", &E::text_)
            .stored([](s11n::storage& node, wchar_t const* key, std::wstring const& v) { node.put(key, v, true); },
                    [](s11n::storage const& node, wchar_t const* key, std::wstring& v) {
                        std::wstring t;
                        if (node.get(key, t))
                            v = unit::korstr(t);
                    })
            .eq(ctext_eq(MAX_TEXT));
    // Places and sizes in two bytes, places signed; an element has a size. The record keeps one
    // digit more than the value shows.
    auto width = field(L"width", &E::width_).at(hand{1, 0xFFFF}).named(L"Ширина");
    auto height = field(L"height", &E::height_).at(hand{1, 0xFFFF}).named(L"Высота");
    // The slot holds the count plus one in two bytes, so 0xFFFE is the most that fits: one more
    // would wrap to 0. The document key is the same as that of the width field, so a kind may list
    // one of the two, not both.
    auto digits = field(L"width", &E::digits_).at(hand{0, 0xFFFE}).named(L"Количество цифр");
    // A value's font in three bits.
    auto font3 = font(L"font").at(hand{0, 7});
    auto edit = field(L"is_edit", &E::edit_).named(L"Редактировать");
    auto dir = field(L"direction", &E::dir_).named(L"Направление");
    auto status = field(L"status", &E::status_).named(L"Анимировать");
    // An icon or a banner shows its state where the others animate it.
    auto shown = status.named(L"Отображать");

    // The list is built on the first call and shared by all elements. Its steps rely on their
    // order: the type comes first because later conditions ask for the kind, and the transparent
    // mark is settled before the step that reads transparent_back.
    static auto const list = make(
        field(L"type", &E::type_).at(u8{2}).named(L"Тип элемента"),
        // A trend's pens are its channels.
        field(L"chan", &E::chan_).named(L"Канал").when([](E const& e) { return e.type_.value() != K::trend; }),
        field(L"color", &E::color_).named(L"Цвет"),
        field(L"transparent", &E::transparent_).named(L"Фон: прозрачный").stored(by_back, from_back),
        field(L"back", &E::back_).named(L"Фон").stored(by_back, from_back).when([](E const& e) {
            return !e.transparent_;
        }),
        by_hand(
            [](E const& e, s11n::storage& node) {
                // The document has no key for transparency as such: a background is put for an
                // opaque element alone, and a load takes the lack of one as transparent.
                if (!e.transparent_)
                    node.put(L"back", e.back_);
            },
            [](E& e, s11n::storage const& node) { e.transparent_ = !node.get(L"back", e.back_); }),
        // The slot keeps a transparent element's background too: one other than a new element's is
        // kept apart.
        by_hand(
            [](E const& e, s11n::storage& node) {
                if (e.transparent_ && e.back_ != E().back_)
                    node.put(L"transparent_back", e.back_);
            },
            [](E& e, s11n::storage const& node) {
                // transparent_ was set by the step before this one. Without the key, the
                // background stays what it was before the load.
                if (e.transparent_)
                    node.get(L"transparent_back", e.back_);
            }),
        // Another kind's text, where a controller held one.
        by_hand(
            [](E const& e, s11n::storage& node) {
                if (!kind_keeps_text(e.type_.value()) && !e.text_.empty())
                    node.put(L"text", e.text_, true);
            },
            [](E& e, s11n::storage const& node) {
                // The text goes through a local, so the field keeps its value if the document has
                // no such entry.
                std::wstring t;
                if (!kind_keeps_text(e.type_.value()) && node.get(L"text", t))
                    e.text_ = unit::korstr(t);
            }),
        field(L"left", &E::left_).at(hand{-0x8000, 0x7FFF}).named(L"X"),
        field(L"top", &E::top_).at(hand{-0x8000, 0x7FFF}).named(L"Y"),
        only(L"value", is(K::value), digits, font3, edit),
        // A faceplate is written 6 wide whatever the document says.
        only(L"control", is(K::control), digits.when(never), font3, edit),
        only(L"icon", is(K::icon), font(L"size"), field(L"icon", &E::icon_).named(L"Вид"), caption.named(L"Символ"),
             // A pump has no state of its own.
             shown.when([](E const& e) { return e.icon_.value() != msch_icon_definition::pump; }),
             field(L"invers", &E::invers_).named(L"Тип клапана"), dir),
        only(L"banner", is(K::banner), width, height, font(L"font"), caption.named(L"Текст"),
             field(L"limits", &E::limits_).stored(put8, get8).at(hand{0, 31}).named(L"Условия транспаранта"), shown),
        only(L"bar", is(K::bar), width, height,
             field(L"climits", &E::color_limits_).named(L"Показывать срабатывание уставок цветом"), dir),
        // A gauge's state and direction are kept in documents only; the page sets neither.
        only(L"gauge", is(K::gauge), width, height, status.when(never), dir.when(never)),
        only(L"stream", is(K::stream), width, height, status, dir),
        only(L"trend", is(K::trend), width, height,
             by_hand([](E const&, s11n::storage&) {},
                     [](E&, s11n::storage const& node) {
                         // A trend element has its trend settings.
                         (void)node.get_child(L"trend");
                     }),
             part(L"trend", &E::tr_, 0, field(L"period", &T::period).named(L"Дискретность"),
                  field(L"is_show_legend", &T::is_show_legend).named(L"Показывать легенду"),
                  field(L"is_thick_trend", &T::is_thick_trend).named(L"Тренды увеличенной толщины"),
                  // Kept beside the child, below.
                  field(nullptr, &T::chans).stored(by_back, from_back)),
             by_hand(
                 [](E const& e, s11n::storage& node) {
                     // Every pen is put, a 0 for an unused one too, because the loader knows them
                     // by order alone: 5, 0, 7 must come back with 7 as the third.
                     for (unsigned c : e.tr_.chans)
                         node.put(L"chans", c);
                 },
                 [](E& e, s11n::storage const& node) {
                     // Entries past the number of pens are ignored, and pens without an entry keep
                     // their value.
                     unsigned n = 0;
                     for (auto it = node.begin(); it != node.end() && n < T::LINES; ++it)
                         if (it->name() == L"chans")
                             s11n::storage::get(it, e.tr_.chans[n++]);
                 })),
        // A size the controller held apart from the look's.
        ::kit::fields::size_held_apart(&E::held_size_, &E::width_, &E::height_));
    return list;
}

// Fills one slot: first the words common to all kinds, then what the kind puts over them. The
// order matters, since values and regulators replace the width word and a trend replaces part of
// the text.
void element::pack(void* slot, unsigned len, family_device const& dev) const
{
    if (len < SLOT_SIZE)
        throw exception(boost::wformat(L"%s: ячейка элемента короче %d байт") % name() % SLOT_SIZE);
    byte_t* r = static_cast<byte_t*>(slot);
    auto const k = type_.value();
    // The channel goes to the controller's numbering first and is shifted after that; unpack
    // undoes the two in reverse. A trend has its first pen here instead, as channel + 1, so that 0
    // can mean no pen.
    pack_u16(r, k == K::trend ? slot_out(dev, tr_.chans[0]) : chan_out(dev, k, to_old_chan(chan_, dev)));
    // The byte is cleared before single flags are put, since no kind but the banner has a place
    // for every bit.
    r[FLAGS_AT] = 0;
    field_list().pack(*this, r);
    put_flag(r, k, L"transparent", transparent_);
    // The kind is asked for too, because is_turned looks at direction and channel alone and would
    // also be true of, say, a bar pointing sideways on a regulator.
    bool const turn = k == K::icon && is_turned(dev);
    pack_u16(r + 4, unsigned(left_));
    pack_u16(r + 6, unsigned(top_));
    pack_u16(r + 8, turn ? height_ : width_);
    pack_u16(r + 10, turn ? width_ : height_);
    put_color(r + 12, color_);
    put_color(r + 14, back_);
    protocol::encode_str(text_, r + TEXT_AT, TEXT_FIELD);
    // The closing zero goes behind the last character, MAX_TEXT characters in at the furthest; for
    // an empty text it goes to the second byte. This has to come before the switch, where a trend
    // writes pens over these bytes.
    r[TEXT_AT + std::clamp<std::size_t>(text_.size(), 1, MAX_TEXT)] = 0;
    auto put = [&](wchar_t const* key, unsigned v) { put_flag(r, k, key, v); };
    switch (k) {
    case K::value:
    case K::control:
        // The width word does not hold a width here: a value of 4 digits writes 5, and a faceplate
        // writes 6 whatever its digits.
        pack_u16(r + 8, k == K::value ? digits_ + 1 : 6);
        put(L"font", font_swap(font_));
        put(L"is_edit", edit_);
        break;
    case K::icon:
        // The slot has one bit for this font, and do_validate refuses fonts above 1 for pictograms
        // and banners.
        put(L"icon/size", font_ & 1);
        put(L"icon/invers", checked(invers_) != 0);
        put(L"icon/direction", checked(dir_));
        put(L"icon/icon", checked(icon_));
        put(L"icon/status", checked(status_) != 0);
        break;
    case K::banner: {
        bool const work = status_.value() == msch_status_definition::work;
        put(L"banner/font", font_ != 0);
        put(L"banner/status", work);
        // A discrete channel has no limits: there the bits mark the state alone, all set for
        // "work", so limits left from an analog channel are not written as one.
        bool const dsc = chan_is_dsc(dev, int(chan_));
        // Limits kept from an earlier analog channel stay in the element but do not reach the slot
        // while the channel is discrete.
        put(L"banner/limits", dsc ? (work ? 31u : 0u) : limits_);
        break;
    }
    case K::bar:
        put(L"bar/direction", checked(dir_));
        put(L"bar/climits", color_limits_);
        break;
    case K::stream:
        put(L"stream/direction", checked(dir_));
        put(L"stream/status", checked(status_) != 0);
        break;
    case K::trend:
        put(L"trend/period", checked(tr_.period));
        put(L"trend/is_show_legend", tr_.is_show_legend);
        put(L"trend/is_thick_trend", tr_.is_thick_trend);
        // The first pen is already in bytes 0 and 1, so the second goes to byte 16, the third to
        // 18, and so on.
        for (unsigned i = 1; i < trend::LINES; ++i)
            pack_u16(r + TEXT_AT + 2 * (i - 1), slot_out(dev, tr_.chans[i]));
        break;
    default: break;
    }
}

// Reads one slot over the present element. Fields the kind does not use keep their values, which
// is why msch::unpack passes in a new element each time.
void element::unpack(void const* slot, unsigned len, family_device const& dev)
{
    if (len < SLOT_SIZE)
        throw exception(boost::wformat(L"%s: ячейка элемента короче %d байт") % name() % SLOT_SIZE);
    byte_t const* r = static_cast<byte_t const*>(slot);
    // This brings in the kind from byte 2, and everything below, from the channel mapping to the
    // flag places, depends on it.
    field_list().unpack(*this, r);
    auto const k = type_.value();
    // A trend window holds its first pen where the others hold their channel: its own channel,
    // of no use to it, stays as it is.
    if (k != K::trend)
        chan_ = from_old_chan(chan_in(dev, k, unpack_u16(r)), dev);
    auto get = [&](wchar_t const* key) { return get_flag(r, k, key); };
    transparent_ = get(L"transparent");
    // The cast gives the sign back: 0xFFFE is a place of -2, and would be 65534 without it.
    left_ = std::int16_t(unpack_u16(r + 4));
    top_ = std::int16_t(unpack_u16(r + 6));
    width_ = unpack_u16(r + 8);
    height_ = unpack_u16(r + 10);
    color_ = get_color(r + 12);
    back_ = get_color(r + 14);
    // A trend window keeps channel numbers where the others keep their text.
    if (k == K::trend) {
        text_.clear();
    } else {
        byte_t const* t = r + TEXT_AT;
        // The text ends at the first zero, or fills the whole field if there is none, so the
        // search does not run past the field.
        text_ = protocol::decode_str(t, unsigned(std::find(t, t + TEXT_FIELD, 0) - t));
    }
    switch (k) {
    case K::value:
    case K::control:
        // Takes back the one that pack adds: 5 gives 4 digits. A stored 0 is kept as 0, since
        // subtracting from it would wrap.
        digits_ = width_ ? width_ - 1 : 0;
        // The word read as a width was a digit count, so a fixed width takes its place until
        // fit_read_widths works out the one the look gives.
        width_ = 30;
        font_ = std::uint8_t(font_swap(get(L"font")));
        edit_ = get(L"is_edit");
        break;
    case K::icon:
        font_ = std::uint8_t(get(L"icon/size"));
        invers_ = enum_of<msch_invers_definition>(get(L"icon/invers"));
        dir_ = enum_of<msch_dir_definition>(get(L"icon/direction"));
        icon_ = enum_of<msch_icon_definition>(get(L"icon/icon"));
        status_ = enum_of<msch_status_definition>(get(L"icon/status"));
        // A turned pictogram is kept with its sides exchanged. The exchange back has to wait until
        // direction and icon are decoded, as they decide it.
        if (is_turned(dev))
            std::swap(width_, height_);
        break;
    case K::banner: {
        bool const dsc = chan_is_dsc(dev, int(chan_));
        unsigned const lims = get(L"banner/limits");
        font_ = std::uint8_t(get(L"banner/font"));
        // On a discrete channel either the state bit or all five limit bits mean "work". On an
        // analog one 31 is simply all five conditions and says nothing of the state, so it stays
        // in limits_ alone.
        status_ = get(L"banner/status") || (dsc && lims == 31) ? msch_status_definition::work
                                                               : msch_status_definition::normal;
        limits_ = std::uint8_t(dsc ? 0 : lims);
        break;
    }
    case K::bar:
        dir_ = enum_of<msch_dir_definition>(get(L"bar/direction"));
        color_limits_ = get(L"bar/climits");
        break;
    case K::stream:
        dir_ = enum_of<msch_dir_definition>(get(L"stream/direction"));
        status_ = enum_of<msch_status_definition>(get(L"stream/status"));
        break;
    case K::trend:
        tr_.period = enum_of<trend_period_definition>(get(L"trend/period"));
        tr_.is_show_legend = get(L"trend/is_show_legend");
        tr_.is_thick_trend = get(L"trend/is_thick_trend");
        // The first pen comes from the word that is the channel in other kinds, the rest from the
        // text field, as pack lays them out.
        tr_.chans[0] = slot_in(dev, unpack_u16(r));
        for (unsigned i = 1; i < trend::LINES; ++i)
            tr_.chans[i] = slot_in(dev, unpack_u16(r + TEXT_AT + 2 * (i - 1)));
        break;
    default: break;
    }
    // An element of no kind keeps its size in a document only as held apart; a pictogram's or a
    // value's size is compared with its look once the whole configuration is read.
    element const fresh;
    held_size_ = k == K::none && (width_ != fresh.width_ || height_ != fresh.height_);
    // This packs the element again to compare it with the slot, so it must come after every field
    // is set.
    name_unkept(r, dev);
}

// Whether a scale exists is all that matters here; sc is filled and dropped.
bool element::is_analog(family_device const& dev) const
{
    chan_scale sc;
    return chan_scaled(dev, int(chan_), sc) || extern_type(dev, int(chan_)) == 0;
}

// The box of the drawn content, without margins: fit_size adds those for a value. A kind, font,
// digit count or channel that has no box gives an empty size.
element::size element::firm_size(family_device const& dev) const
{
    // Rows go by font and columns by digit count from 3 to 8, so font 2 with 5 digits is 81 wide
    // and 18 high.
    static unsigned const widths[5][6] = {
        {33, 39, 45, 51, 57, 63},     {41, 49, 57, 65, 73, 81},       {57, 69, 81, 93, 105, 117},
        {73, 89, 105, 121, 137, 153}, {125, 153, 181, 209, 237, 265},
    };
    static unsigned const heights[5] = {10, 14, 18, 26, 42};
    int const c = int(chan_);
    switch (type_.value()) {
    case K::value:
    case K::control:
        // Both indexes are tested before use. Fewer than 3 digits would wrap in digits_ - 3 and
        // read far outside the table.
        if (font_ >= std::size(heights) || digits_ < 3 || digits_ > 8)
            return {};
        return {widths[font_][digits_ - 3], heights[font_]};
    case K::icon: {
        int const ext = extern_type(dev, c);
        bool const side_down = dir_.value() == msch_dir_definition::right || dir_.value() == msch_dir_definition::down;
        // Inputs and external channels of a type other than 2 show a plain sign. Type 2 passes on
        // to the next test, where is_output_chan takes it as an output, so pump and valve boxes
        // apply to it as well.
        if (chan_is_input(dev, c) || (ext >= 0 && ext != 2))
            return sign_box(font_);
        if (is_output_chan(dev, c))
            return icon_.value() == msch_icon_definition::pump ? pump_box(font_) : valve_box(font_, side_down);
        // On a regulator the valve's box is used even if the icon is a pump, in line with
        // is_turned.
        if (is_regulator_ref(dev, chan_))
            return valve_box(font_, side_down);
        return {};
    }
    default: return {};
    }
}

void element::name_unkept(byte_t const* r, family_device const& dev) const
{
    // Slots are also unpacked outside a read, for example by held, and there is nothing to report
    // then.
    if (!fields::reading())
        return;
    using hp = fields::hand_place;
    // The place and the flag byte's bits each kind keeps; its other bits are spare.
    std::vector<hp> by_hand{{L"left", {4, 0, 16}, -1, L"X"}, {L"top", {6, 0, 16}, -1, L"Y"}};
    // The places are taken from the same table that pack and unpack use, so a flag added there is
    // known here without a change.
    for (flag_place const& f : flag_places)
        if (f.kind == K::none || f.kind == type_.value())
            by_hand.push_back({f.key, {FLAGS_AT, f.first, f.width}, -1, f.caption});
    fields::name_unkept(
        *this, field_list(), *this, r, SLOT_SIZE, [&](byte_t* again) { pack(again, SLOT_SIZE, dev); }, by_hand);
}

std::vector<fields::entry_view<element>> element::field_views()
{
    auto out = fields::views<element>(field_list());
    // The pens of a trend, kept as its "chans" children.
    for (unsigned i = 0; i < trend::LINES; ++i) {
        // Pens are numbered from 1 in the key, so trend/chans/1 is chans[0]. The number shown is
        // the stored one, channel + 1, with 0 for no pen.
        fields::entry_view<element> v;
        v.key = L"trend/chans/" + std::to_wstring(i + 1);
        v.kind = fields::entry_kind::whole;
        v.counts = [](element const& e) { return e.type_.value() == K::trend; };
        v.high = double(std::numeric_limits<unsigned>::max());
        // The index is captured by value, because the views are used long after the loop has
        // ended.
        v.number = [i](element const& e) { return double(e.tr_.chans[i]); };
        v.set_number = [i](element& e, double x) { e.tr_.chans[i] = unsigned(x); };
        out.push_back(std::move(v));
    }
    return out;
}

bool operator==(element const& a, element const& b)
{
    return element::field_list().equal(a, b);
}

bool element::check_held(unit const& owner, validator& v, int cause) const
{
    return fields::check_held(field_list(), *this, owner, v, cause);
}

// Gives the element as it would compare after a trip to the controller, by packing it into a local
// slot and unpacking that. Only the fields that may rightly change are taken over; the others stay
// as set, so that a real difference still shows in a verify.
element element::held(family_device const& dev) const
{
    byte_t slot[SLOT_SIZE] = {};
    pack(slot, SLOT_SIZE, dev);
    element read;
    read.unpack(slot, SLOT_SIZE, dev);
    element e = *this;
    e.color_ = read.color_;
    e.back_ = read.back_;
    // A banner's limits and state are read by the kind of its channel, which may have changed
    // since they were set.
    if (type_.value() == K::banner) {
        e.limits_ = read.limits_;
        e.status_ = read.status_;
    }
    return e;
}

void element::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void element::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Schemes
// --------------------------------------------------------------------------------------------

msch::msch()
{
    number();
}

msch::msch(msch const& o)
    : unit(o), pos_(o.pos_), elements_(o.elements_), count_(o.count_), color_(o.color_), back_(o.back_)
{
    number();
}

// The unit base is not assigned, so the target keeps its own state there. The elements are
// numbered again after the copy.
msch& msch::operator=(msch const& o)
{
    pos_ = o.pos_;
    elements_ = o.elements_;
    count_ = o.count_;
    color_ = o.color_;
    back_ = o.back_;
    number();
    return *this;
}

void msch::number()
{
    // The whole array is numbered, not just the elements in use, so resize can raise the count
    // without touching numbers.
    for (unsigned i = 0; i < MAX_ELEMENTS_LARGE; ++i)
        elements_[i].set_num(i);
}

// The size must be above MAX_BACK, since the excess is an unsigned difference. Callers test this
// before they ask for the text.
std::wstring msch::back_size_text(std::size_t size)
{
    return (boost::wformat(L"Размер фонового изображения мнемосхемы превышен на %d байт. "
                           L"C\u043bишком большое разрешение или количество цветов.")
            % (size - MAX_BACK))
        .str();
}

void msch::check_back_size(std::size_t size)
{
    if (size > MAX_BACK)
        throw exception(back_size_text(size));
}

void msch::set_back(std::vector<unsigned char> const& bytes)
{
    // The check comes first, so a picture that is too large leaves the old one in place.
    check_back_size(bytes.size());
    back_ = bytes;
}

void msch::resize(unsigned n)
{
    // Only the count changes: elements brought in by growing are whatever the array holds there. A
    // count above the array is cut to its size.
    count_ = std::min(n, MAX_ELEMENTS_LARGE);
}

void msch::push_back(element const& e)
{
    // A full scheme is refused before anything changes. The limit is that of the array; what the
    // device can take is checked by do_validate and by the write.
    if (count_ >= MAX_ELEMENTS_LARGE)
        throw exception(L"Превышено максимальное количество элементов на мнемосхеме");
    elements_[count_] = e;
    elements_[count_].set_num(count_);
    ++count_;
}

void msch::erase(unsigned pos)
{
    if (pos >= count_)
        return;
    // Later elements move down one place and keep their order. An index at or past the count
    // changes nothing.
    for (unsigned i = pos; i + 1 < count_; ++i)
        elements_[i] = elements_[i + 1];
    --count_;
}

unsigned msch::max_elements(family_device const& dev)
{
    return dev.is_double_msch() ? MAX_ELEMENTS_LARGE : MAX_ELEMENTS_SMALL;
}

namespace {

// The slot of element k: in this record below 50, in the record 4 places on
// from 50.
unsigned slot_offset(unsigned k)
{
    // Slots begin at byte 21, right after the two colour bytes at 19. Element 50 is slot 0 of the
    // record four places on: scheme 0 uses records 0 and 4, scheme 1 records 1 and 5, so up to
    // four schemes interleave without overlap.
    unsigned const record = k < msch::MAX_ELEMENTS_SMALL ? 0 : 4;
    return record * msch::RECORD_SIZE + 21 + element::SLOT_SIZE * (k % msch::MAX_ELEMENTS_SMALL);
}

// Bytes from the record's start that the scheme's elements need.
unsigned span(unsigned elements)
{
    // Already 51 elements need five records, though the three in between belong to other schemes.
    return elements <= msch::MAX_ELEMENTS_SMALL ? msch::RECORD_SIZE : 5 * msch::RECORD_SIZE;
}

} // namespace

void msch::pack(void* record, unsigned len, family_device const& dev) const
{
    // Elements above the device's limit are not packed. A write of the list does not get this far
    // with them, as do_write refuses such a scheme first.
    unsigned const n = std::min(count_, max_elements(dev));
    if (len < span(n))
        throw exception(boost::wformat(L"%s: запись мнемосхемы короче %d байт") % name() % span(n));
    byte_t* r = static_cast<byte_t*>(record);
    protocol::encode_str(pos_, r, TITLE_SIZE);
    put_color(r + 19, color_);
    for (unsigned k = 0; k < n; ++k) {
        // pack works on the same bytes after write_part, so what it sets has the last word.
        write_part(elements_[k], r + slot_offset(k), element::SLOT_SIZE);
        elements_[k].pack(r + slot_offset(k), element::SLOT_SIZE, dev);
    }
}

void msch::unpack(void const* record, unsigned len, family_device const& dev)
{
    // All slots the device has are asked for, not a number of elements: empty slots may stand
    // anywhere, and the record tells no count.
    unsigned const slots = max_elements(dev);
    if (len < span(slots))
        throw exception(boost::wformat(L"%s: запись мнемосхемы короче %d байт") % name() % span(slots));
    byte_t const* r = static_cast<byte_t const*>(record);
    pos_ = protocol::decode_str(r, TITLE_SIZE);
    color_ = get_color(r + 19);
    count_ = 0;
    for (unsigned k = 0; k < slots; ++k) {
        byte_t const* slot = r + slot_offset(k);
        // Empty slots are skipped and the rest close up: kinds 2, 0, 3 become elements 0 and 1. An
        // element without a kind would be lost this way, and do_validate therefore reports it as
        // an error.
        if (slot[2] == 0)
            continue;
        // A new element for each slot keeps fields that its kind does not store at their defaults.
        // It is numbered before the unpack because the errors there name it by number.
        element e;
        e.set_num(count_);
        e.unpack(slot, element::SLOT_SIZE, dev);
        elements_[count_] = e;
        ++count_;
    }
}

// Applies the element's held to each element in use; do_verify compares the result with what it
// read.
msch msch::held(family_device const& dev) const
{
    msch s = *this;
    for (unsigned i = 0; i < count_; ++i)
        s.elements_[i] = elements_[i].held(dev);
    return s;
}

bool operator==(msch const& a, msch const& b)
{
    // Titles are compared as far as the record can keep them and colours in their 16-bit form, so
    // a scheme equals its own read-back. Elements past the count are not looked at.
    if (!ctext_eq(msch::TITLE_SIZE)(a.pos_, b.pos_) || a.count_ != b.count_ || !same_color(a.color_, b.color_)
        || a.back_ != b.back_)
        return false;
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.elements_[i] == b.elements_[i]))
            return false;
    return true;
}

std::vector<fields::entry_view<msch>> msch::field_views()
{
    using fields::entry_view;
    std::vector<entry_view<msch>> out;
    entry_view<msch> pos;
    pos.key = L"pos";
    pos.kind = fields::entry_kind::text;
    pos.words = [](msch const& m) { return m.pos_; };
    pos.set_words = [](msch& m, std::wstring const& t) { m.set_pos(t); };
    out.push_back(std::move(pos));
    entry_view<msch> color;
    color.key = L"color";
    color.kind = fields::entry_kind::whole;
    fields::view_detail::value_access<colorref>(
        color, [](msch const& m) { return m.color_; }, [](msch& m, colorref const& c) { m.color_ = c; });
    out.push_back(std::move(color));
    // The picture by its bytes, one character each.
    entry_view<msch> back;
    back.key = L"back";
    back.kind = fields::entry_kind::text;
    back.words = [](msch const& m) { return std::wstring(m.back_.begin(), m.back_.end()); };
    // The bytes are set directly, without the size check that set_back makes.
    back.set_words = [](msch& m, std::wstring const& t) { m.back_.assign(t.begin(), t.end()); };
    out.push_back(std::move(back));
    return out;
}

void msch::do_save(s11n::storage& node) const
{
    node.put(L"pos", pos_, true);
    // Elements are told apart by their order in the document; the number itself is not saved.
    for (unsigned i = 0; i < count_; ++i)
        elements_[i].save(node.put_child(L"element"));
    node.put(L"color", color_);
    if (!back_.empty())
        node.put(L"back", s11n::storage::bytes(back_.begin(), back_.end()));
}

void msch::do_load(s11n::storage const& node)
{
    std::wstring pos;
    if (node.get(L"pos", pos))
        set_pos(pos);
    // Each element loads over a new one of its place; elements past the most are dropped and told.
    struct fresh_elements {
        // Passes for an array in load_children. Indexing it replaces the element with a new one,
        // so each place must be asked for once: a second access would wipe what was loaded.
        msch& m;
        element& operator[](unsigned n)
        {
            m.elements_[n] = element();
            m.elements_[n].set_num(n);
            return m.elements_[n];
        }
    } fresh{*this};
    count_ = load_children(node, L"element", fresh, MAX_ELEMENTS_LARGE, *this);
    node.get(L"color", color_);
    // A picture above the limit is accepted here, where set_back would throw, so the document
    // still opens and do_validate reports the excess. Without the entry the present picture stays.
    s11n::storage::bytes back;
    if (node.get(L"back", back))
        back_.assign(back.begin(), back.end());
}

// The list
// -------------------------------------------------------------------------------------------

msch_list::msch_list()
{
    init(true);
}

msch_list::msch_list(msch_list const& o) : unit(o), items_(o.items_), count_(o.count_)
{
    init(false);
}

msch_list& msch_list::operator=(msch_list const& o)
{
    items_ = o.items_;
    count_ = o.count_;
    init(false);
    return *this;
}

void msch_list::init(bool titles)
{
    // Titles are given on construction alone: a copy passes false, or it would lose the titles it
    // has just copied. The number is set first, before name() is asked for the title.
    for (unsigned i = 0; i < MAX_MSCH_SMALL; ++i) {
        items_[i].set_num(i);
        if (titles)
            items_[i].set_pos(items_[i].name());
    }
}

void msch_list::resize(unsigned n)
{
    n = std::min(n, MAX_MSCH_SMALL);
    // Places gained by growing get new schemes, so one dropped earlier by shrinking does not come
    // back.
    for (unsigned i = count_; i < n; ++i) {
        items_[i] = msch();
        items_[i].set_num(i);
    }
    count_ = n;
}

void msch_list::erase(unsigned i)
{
    if (i >= count_)
        return;
    for (unsigned k = i; k + 1 < count_; ++k)
        items_[k] = items_[k + 1];
    --count_;
    // The place set free at the end is made new, so it holds no second copy of the last scheme.
    items_[count_] = msch();
    items_[count_].set_num(count_);
}

unsigned msch_list::max_size(family_device const& dev)
{
    return dev.is_double_msch() ? MAX_MSCH_LARGE : MAX_MSCH_SMALL;
}

unsigned msch_list::count_addr(family_device const& dev)
{
    // The count lies in the general area, apart from the scheme records, and takes one byte.
    return dev.addr(dev.profile().memory.general) + dev.profile().counts_at.mschs;
}

bool operator==(msch_list const& a, msch_list const& b)
{
    if (a.count_ != b.count_)
        return false;
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.items_[i] == b.items_[i]))
            return false;
    return true;
}

void msch_list::do_write(protocol& p) const
{
    family_device const& dev = family_of(p);
    // A controller without schemes keeps nothing of them, not even the count.
    if (!dev.is_msch_supported())
        return;
    unsigned const max = max_size(dev);
    // Both limits are checked before the first write, so a refused list leaves the controller's
    // memory as it was.
    if (count_ > max)
        throw exception(too_many_schemes(count_, max));
    for (unsigned i = 0; i < count_; ++i)
        if (items_[i].size() > msch::max_elements(dev))
            throw exception(too_many_elements(items_[i], msch::max_elements(dev)));
    byte_t const count = byte_t(count_);
    p.write_mem(count_addr(dev), &count, 1);
    // With a count of 0 the records, pictures and sizes are not rewritten: the count alone says
    // there are no schemes.
    if (count_ == 0)
        return;
    // The larger layout needs four records more for elements from 50 on: two schemes take 6
    // records, with their second parts in records 4 and 5. The buffer starts as zeros, so a slot
    // that is not packed has kind 0 and unpack skips it.
    unsigned const d = dev.is_double_msch() ? 1 : 0;
    std::vector<byte_t> buf((count_ + 4 * d) * msch::RECORD_SIZE, 0);
    for (unsigned i = 0; i < count_; ++i) {
        write_part(items_[i], buf.data() + i * msch::RECORD_SIZE, msch::RECORD_SIZE);
        // Each scheme gets the rest of the buffer, not one record, because its later slots lie
        // four records on. For the second of two schemes that leaves exactly the five records that
        // span asks for.
        items_[i].pack(buf.data() + i * msch::RECORD_SIZE, unsigned(buf.size() - i * msch::RECORD_SIZE), dev);
    }
    p.write_mem(dev.addr(dev.profile().memory.mschs), buf);
    std::vector<byte_t> sizes(4 * MAX_MSCH_SMALL, 0);
    // Pictures lie one after another without gaps: sizes 100, 0 and 50 put the first at BACK_ADDR
    // and the third at BACK_ADDR + 100. No addresses are stored, so do_read has to add up the
    // sizes in the same order.
    unsigned a = BACK_ADDR;
    for (unsigned i = 0; i < count_; ++i) {
        std::vector<unsigned char> const& back = items_[i].back();
        pack_u32(sizes.data() + 4 * i, std::uint32_t(back.size()));
        if (!back.empty())
            p.write_mem(a, back);
        a += unsigned(back.size());
    }
    // The table is written in full, with 0 for places past the count, so no size from an earlier,
    // longer list remains.
    p.write_mem(BACK_SIZES_ADDR, sizes);
}

void msch_list::do_read(protocol& p)
{
    family_device const& dev = family_of(p);
    byte_t count = 0;
    p.read_mem(count_addr(dev), &count, 1);
    // A count beyond the layout would read the records of the next areas.
    resize(std::min<unsigned>(count, max_size(dev)));
    unsigned const n = count_;
    if (n == 0)
        return;
    unsigned const d = dev.is_double_msch() ? 1 : 0;
    // The buffer has the same shape as in do_write, with the four extra records of the larger
    // layout.
    std::vector<byte_t> buf((n + 4 * d) * msch::RECORD_SIZE, 0);
    p.read_mem(dev.addr(dev.profile().memory.mschs), buf);
    for (unsigned i = 0; i < n; ++i)
        unpack_item(items_[i], [&] {
            items_[i].unpack(buf.data() + i * msch::RECORD_SIZE, unsigned(buf.size() - i * msch::RECORD_SIZE), dev);
        });
    std::vector<byte_t> sizes(4 * MAX_MSCH_SMALL, 0);
    p.read_mem(BACK_SIZES_ADDR, sizes);
    // Every size is checked before any picture is allocated or read; with each within its limit
    // the pictures stay inside their area.
    for (unsigned i = 0; i < n; ++i)
        msch::check_back_size(unpack_u32(sizes.data() + 4 * i));
    unsigned a = BACK_ADDR;
    for (unsigned i = 0; i < n; ++i) {
        std::uint32_t const size = unpack_u32(sizes.data() + 4 * i);
        std::vector<unsigned char> back(size);
        if (size != 0)
            p.read_mem(a, back);
        // An empty picture is set too, which clears one the scheme had before the read.
        items_[i].set_back(back);
        a += size;
    }
}

void msch_list::do_verify(protocol& p) const
{
    msch_list ctrl;
    ctrl.resize(count_);
    ctrl.read(p);
    // The counts are compared first: the loop below indexes both lists by this one's count.
    if (ctrl.count_ != count_)
        throw verify_error(*this, L"Количество мнемосхем не совпадает");
    family_device const& dev = family_of(p);
    // This list's side goes through held, because colours and banner states may come back changed
    // from what was set and would otherwise count as differences.
    for (unsigned i = 0; i < count_; ++i)
        if (!(items_[i].held(dev) == ctrl.items_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % items_[i].name()).str());
}

void msch_list::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < count_; ++i)
        items_[i].save(node.put_child(L"msch"));
}

void msch_list::do_load(s11n::storage const& node)
{
    count_ = load_children(node, L"msch", items_, MAX_MSCH_SMALL, *this);
}

void msch_list::do_validate(validator& v) const
{
    unsigned const max = max_size(family_of(v.dev()));
    // A count above the limit is reported here and does not throw, and every scheme is still
    // validated after it.
    check(v, count_ <= max, too_many_schemes(count_, max), 0);
    for (unsigned i = 0; i < count_; ++i)
        items_[i].validate(v);
}

} // namespace kit::family53

// Validation
// -----------------------------------------------------------------------------------------

namespace kit::family53 {

namespace {

using type = unit::validator::record;

// Digits a scale limit takes on the display: its text less the point and the
// minus sign.
std::size_t digits_of(float limit)
{
    // A limit shown as "-12.5" takes 3 digits: five characters less the point and the sign. The
    // sign is judged on the rounded limit.
    std::wstring const t = real_text(limit);
    return t.size() - (t.find(L'.') != std::wstring::npos ? 1 : 0) - (rounded(limit) < 0 ? 1 : 0);
}

bool corner_inside(long x, long y, element const& b)
{
    // Edges count as inside, so elements that merely touch overlap: with left 10 and width 20, x =
    // 30 still lies in b. The sums are made in long, as a negative place added to an unsigned
    // width would turn into a huge number.
    return b.left() <= x && x <= long(b.left()) + long(b.width()) && b.top() <= y
           && y <= long(b.top()) + long(b.height());
}

bool overlaps(element const& a, element const& b)
{
    // Tests whether a corner of a lies in b. If a surrounds b, none does, so the caller has to ask
    // in both orders.
    long const l = a.left(), t = a.top(), r = l + long(a.width()), d = t + long(a.height());
    return corner_inside(l, t, b) || corner_inside(l, d, b) || corner_inside(r, t, b) || corner_inside(r, d, b);
}

} // namespace

void msch::do_validate(validator& v) const
{
    family_device const& dev = family_of(v.dev());
    firmware_version const& ver = dev.ver();
    // True for firmware from before the profile's regulator version; such firmware has no trend or
    // regulator elements and no regulator channels for values and bars.
    bool const old = !ver.is_from(dev.profile().msch_regulators);
    check(v, !pos_.empty(), boost::wformat(L"Не задано наименование для Мнемосхемы %02d") % (num() + 1), 0,
          type::warning);
    unsigned const max = max_elements(dev);
    check(v, count_ <= max, too_many_elements(*this, max), 0);
    // The text is built only once the size is known to be too large, since its excess would wrap
    // otherwise.
    if (back_.size() > MAX_BACK)
        check(v, false, back_size_text(back_.size()), 0);
    bool any = false;
    for (unsigned i = 0; i < count_; ++i) {
        element const& e = elements_[i];
        // Causes count elements from 1, which leaves 0 for messages about the scheme as a whole.
        int const cause = int(i) + 1;
        auto const k = e.type().value();
        any = any || k != K::none;
        e.check_held(*this, v, cause);
        if (k != K::none)
            check(v, lies_on_face(dev, e), boost::wformat(L"Элемент %s выходит за пределы экрана") % e.name(), cause,
                  type::warning);
        switch (k) {
        case K::none:
            // The controller keeps no element in a slot of kind 0.
            check(v, false, boost::wformat(L"Не задан тип элемента %d") % cause, cause);
            // The checks below ask for the kind's channel or font, which an element without a kind
            // does not have.
            continue;
        case K::control: {
            // The slot keeps a regulator's index: past the regulators it names none.
            code_range const& regs = dev.profile().codes.regulators;
            // Here the channel field is an index: with regulators from 100, index 2 is checked as
            // channel 102. An index past the count must not be added, since it would name a
            // channel of another sort.
            if (e.chan() < regs.count)
                check_chan(dev, *this, v, regs.first + int(e.chan()), cause, L"", type::warning);
            else
                check(v, false, boost::wformat(L"У элемента %s задан несуществующий регулятор") % e.name(), cause);
            break;
        }
        case K::trend:
            // A pen holds channel + 1, so one is taken off for the check, and unused pens are
            // passed over.
            for (unsigned c : e.tr().chans)
                if (c != 0)
                    check_chan(dev, *this, v, int(c - 1), cause, L"", type::warning);
            break;
        default:
            check_chan(dev, *this, v, int(e.chan()), cause, (boost::wformat(L" У элемента %s ") % e.name()).str(),
                       type::warning);
        }
        if (old && (k == K::value || k == K::bar) && is_regulator_ref(dev, e.chan()))
            check(v, false, boost::wformat(L"В версии %s у элемента %s нет регулятора") % ver.str() % e.name(), cause);
        // A value, pictogram or bar-graph slot keeps channels from the regulators on lower, so a
        // channel that would read back as a higher one cannot be written.
        if (k != K::trend && k != K::control && chan_in(dev, k, chan_out(dev, k, e.chan())) != e.chan())
            check(v, false,
                  boost::wformat(L"У элемента %s канал %s не может храниться в контроллере") % e.name()
                      % channel(int(e.chan())).global_name(),
                  cause);
        if (old && (k == K::trend || k == K::control))
            check(v, false, boost::wformat(L"В версии %s элемента %s нет") % ver.str() % e.name(), cause);
        // Fonts count from 0 in the element and from 1 in the message. The slot has a single bit
        // for the font of these kinds, so a larger one could not be kept.
        if ((k == K::banner || k == K::icon) && e.font() > 1)
            check(v, false, boost::wformat(L"Для элемента %s размер шрифта может быть 1 или 2") % e.name(), cause);
        chan_scale sc;
        // The scale comes from the channel or, failing that, from the external one; with neither,
        // the digits are not checked. Limits shown as "-50.0" and "150.0" take 3 and 4 digits, so
        // the value needs at least 4.
        if (k == K::value && e.is_analog(dev)
            && (chan_scaled(dev, int(e.chan()), sc) || extern_scale(dev, int(e.chan()), sc)))
            check(v, e.digits() >= std::max(digits_of(sc.low), digits_of(sc.high)),
                  boost::wformat(L"Значение поля \"Количество цифр\" у элемента %s "
                                 L"должно быть не меньше количества "
                                 L"знаков в пределах шкалы заданного канала")
                      % e.name(),
                  cause);
    }
    // Elements without a kind do not count, so a scheme made up of them gets this warning as well.
    check(v, any, L"Не задано ни одного элемента", 0, type::warning);
    // Pairs are taken in both orders, because overlaps looks at the corners of its first element
    // alone: a small element inside a large one is found when the small one comes first.
    for (unsigned a = 0; a < count_; ++a)
        for (unsigned b = 0; b < count_; ++b)
            if (a != b && overlaps(elements_[a], elements_[b]))
                check(v, false, boost::wformat(L"%s и %s пересекаются") % elements_[a].name() % elements_[b].name(), 0,
                      type::warning);
}

} // namespace kit::family53
