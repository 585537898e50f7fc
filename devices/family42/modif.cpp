/*
 * Translates the fitted boards of a controller between the bytes of its modification, the tags of
 * a saved document and the settings held in the object. A profile with an image places its boards
 * at that image's indices; the others use fixed byte positions, so reading, packing, saving and
 * loading each branch on prof_->image. Variants of a board share a type byte and differ in a mask
 * byte, which is why values pass through the pack and unpack tables. Reading checks the version
 * before it decodes boards, writing checks it before it sends them, and verifying reads a second
 * object to compare.
 */
#include "family42/modif.hpp"

#include "family42/input_module.hpp"

#include "common/read_check.hpp"

#include <boost/format.hpp>

#include <cwchar>
#include <vector>

namespace kit::family42 {

namespace {

// Ties a board value of the tables to the type and mask bytes that carry it.
struct pairing {
    unsigned value;
    board_code code;
};

// Values 6 and 39 both travel as type 6, with masks 3 and 15. Values and codes must both stay
// unique, since the lookups in either direction stop at the first match.
constexpr pairing int_pairs[] = {
    {6, {6, 3}},  {39, {6, 15}},  {7, {7, 15}},  {40, {7, 7}},  {41, {7, 3}},   {8, {8, 15}},  {42, {8, 7}},
    {43, {8, 3}}, {17, {17, 12}}, {44, {17, 4}}, {45, {17, 0}}, {18, {18, 12}}, {46, {18, 4}}, {47, {18, 0}},
};

// Kept apart from the internal pairs because the same bytes mean different boards: type 7 with
// mask 7 is 49 here and 40 there.
constexpr pairing ext_pairs[] = {
    {7, {7, 15}}, {49, {7, 7}}, {50, {7, 3}}, {51, {7, 1}}, {8, {8, 15}}, {52, {8, 7}}, {53, {8, 3}}, {54, {8, 1}},
};

template <std::size_t N>
board_code pack(pairing const (&pairs)[N], unsigned value)
{
    for (auto const& p : pairs)
        if (p.value == value)
            return p.code;
    // A value without a pair is its own type byte, with a zero mask.
    return {value, 0};
}

template <std::size_t N>
unsigned unpack(pairing const (&pairs)[N], board_code c)
{
    for (auto const& p : pairs)
        if (p.code == c)
            return p.value;
    // An unlisted mask falls back to the type itself: {6, 5} gives 6. A zero mask is not always
    // unlisted, though: {17, 0} is the internal variant 45.
    return c.code;
}

// The row of `value`, or none.
module_row const* row_with(module_rows rows, unsigned value)
{
    for (auto p = rows.first; p != rows.second; ++p)
        if (p->value == value)
            return p;
    return nullptr;
}

// A board value of a position's table; a value the table lacks takes its first row, or is refused
// as an unknown board where the table says so.
unsigned board_of(board_table const& t, unsigned value)
{
    auto const rows = t.rows();
    if (row_with(rows, value))
        return value;
    // The fallback reads the first row without a check, so the table must have at least one.
    if (!t.refuses_unknown)
        return rows.first->value;
    if (t.external)
        throw input_module::unknown_ext_module(t.tag(value), t.title(value));
    throw input_module::unknown_module(t.tag(value), t.title(value));
}

void save_board(s11n::storage& node, wchar_t const* key, board_table const& t, unsigned value)
{
    node.put(key, t.tag(value));
}

// A board of the rows; a value they lack takes their first row.
unsigned row_of(module_rows rows, unsigned value)
{
    // Needs a table of at least one row, as the fallback reads the first.
    return row_with(rows, value) ? value : rows.first->value;
}

// The board whose tag is the node's text, matched without regard to case; else the storage's
// error for a value that is none of the rows' tags.
unsigned row_of_tag(module_rows rows, s11n::storage const& node)
{
    for (auto p = rows.first; p != rows.second; ++p)
        if (tag_equal(node.value_view(), p->record.tag))
            return p->value;
    std::vector<const wchar_t*> tags;
    for (auto p = rows.first; p != rows.second; ++p)
        tags.push_back(p->record.tag);
    // Control must not come back from this call, since no value is returned after it.
    s11n::storage::tag_error(node, tags);
}

// The board of a position's table whose tag is the node's text.
unsigned board_of_tag(board_table const& t, s11n::storage const& node)
{
    return row_of_tag(t.rows(), node);
}

std::wstring image_tag(image_board const& b, unsigned value)
{
    // A board without rows, or a value they lack, gives empty text, so its place in the
    // designation prints nothing.
    module_row const* const row = b.rows ? row_with(b.rows(), value) : nullptr;
    return row ? std::wstring(row->record.tag) : std::wstring();
}

// A board's type and mask bytes; without a mask byte the type byte holds the value itself.
board_code image_code(image_board const& b, bool ext, unsigned value)
{
    // Zero can stand for "no mask byte" because index 0 of the modification holds the version's
    // sign.
    if (!b.mask)
        return {value, 0};
    return ext ? pack_ext(value) : pack_int(value);
}

// The board an image names: a type byte and mask the variant table lacks are the type's base
// board, and a type byte that is no board of the rows their first row.
unsigned image_value(image_board const& b, bool ext, std::vector<unsigned char> const& r)
{
    // The top bit is not part of the board's type and is dropped before the lookup.
    unsigned const type = r[b.code] & 0x7Fu;
    if (!b.mask)
        return row_of(b.rows(), type);
    board_code const c{type, r[b.mask]};
    unsigned const v = ext ? unpack_ext(c) : unpack_int(c);
    // Packing the result again catches a variant's value sent as a type byte. Type 39 with mask 0
    // unpacks to 39, but 39 packs to type 6, so the first row is taken instead of variant 39.
    return image_code(b, ext, v).code == type ? row_of(b.rows(), v) : b.rows().first->value;
}

// A board's setting as the modification page names it.
std::wstring slot_label(profile const& prof, unsigned slot)
{
    if (slot > 0)
        return L"ДИСКР.ВХОДЫ";
    // Among image profiles the КОРДА-42.ВТ, with one internal slot, gets the first label and the
    // КОРДА-42.ВТМ, with two, the second.
    return prof.image && prof.int_slots == 1 ? L"ВХ" : L"ВХ/ВЫХ";
}

std::wstring ext_label(unsigned slot)
{
    return (boost::wformat(L"внешний входной модуль №%u") % slot).str();
}

} // namespace

board_code pack_int(unsigned value)
{
    return pack(int_pairs, value);
}
unsigned unpack_int(board_code c)
{
    return unpack(int_pairs, c);
}
board_code pack_ext(unsigned value)
{
    return pack(ext_pairs, value);
}
unsigned unpack_ext(board_code c)
{
    return unpack(ext_pairs, c);
}

modif::invalid_sign::invalid_sign() : exception(L"Несоответствие типа контроллера")
{}
modif::unsupported_version::unsupported_version(version const& v)
    : exception(boost::wformat(L"Неподдерживаемая версия контроллера %s") % v.str())
{}
modif::bad_mod::bad_mod() : exception(L"Недопустимая модификация")
{}
modif::invalid_mod::invalid_mod() : exception(L"Несоответствие модификации")
{}

modif& modif::operator=(modif const& o)
{
    // The profile is left out: the object keeps its own and takes over only the settings.
    ver_ = o.ver_;
    int_inps_[0] = o.int_inps_[0];
    int_inps_[1] = o.int_inps_[1];
    ext_inp_ = o.ext_inp_;
    ext_out_ = o.ext_out_;
    ext_inp2_ = o.ext_inp2_;
    mount_ = o.mount_;
    return *this;
}

std::wstring modif::str() const
{
    boost::wformat f(prof_->designation);
    // A designation may use fewer placeholders than the values fed below; with this error bit off
    // the surplus is ignored instead of throwing.
    f.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
    // The order of the arguments is fixed by the designations: 1 and 2 are the internal boards, 3
    // the first external input module, 4 the external output module, 5 the second external input
    // module.
    if (modif_image const* im = prof_->image)
        return (f % image_tag(im->int_inps[0], int_inps_[0]) % image_tag(im->int_inps[1], int_inps_[1])
                % image_tag(im->ext_inps[0], ext_inp_) % image_tag(im->ext_out, ext_out_)
                % image_tag(im->ext_inps[1], ext_inp2_))
            .str();
    auto const& slots = prof_->inputs().slots;
    return (f % slots[0].boards->tag(int_inps_[0]) % int_inps_[1].tag() % slots[1].boards->tag(ext_inp_)
            % ext_out_.tag())
        .str();
}

std::wstring version_text(profile const& prof, version const& v)
{
    for (known_version const& k : prof.versions)
        if (k.ver == v)
            return k.text;
    return v.str();
}

std::wstring modif::ver_str() const
{
    return version_text(*prof_, ver_);
}

void modif::do_validate(validator& v) const
{
    // Modules of more than ten outputs.
    if (ext_out_ == 4u || ext_out_ == 5u)
        check(v, false, L"Часть выходных каналов после 10 не будет использоваться", 0, validator::record::warning);
}

std::vector<unsigned char> modif::raw() const
{
    if (prof_->image)
        return image_raw();
    board_code const slot1 = pack_int(int_inps_[0].value());
    board_code const ext = pack_ext(ext_inp_.value());
    int_module::find_tag(int_inps_[1].value());
    unsigned const byte6 = prof_->ext_outputs ? ext_out_.value() : int_inps_[1].value();
    // Bytes 4 and 5 are the types of the internal and external boards, 7 and 8 their masks;
    // do_read takes them from the same places.
    std::vector<unsigned char> r{ver_.sign,
                                 ver_.type,
                                 ver_.number,
                                 ver_.letter,
                                 static_cast<unsigned char>(slot1.code),
                                 static_cast<unsigned char>(ext.code),
                                 static_cast<unsigned char>(byte6),
                                 static_cast<unsigned char>(slot1.sub),
                                 static_cast<unsigned char>(ext.sub)};
    // The profile's size is final: a longer one is filled with zeros, a shorter one cuts the tail.
    r.resize(prof_->modif_size, 0);
    return r;
}

bool modif::supports(std::vector<unsigned char> raw) const
{
    // The top bit of the type byte carries the mount, so a boxed controller's 0x81 must become
    // 0x01 before the comparison. The bytes are a copy, so the caller's reply stays whole.
    if (raw.size() > 1 && prof_->image && prof_->image->mount)
        raw[1] &= 0x7F;
    return ver_.is_supported(raw);
}

void modif::check_max() const
{
    // The last known version is the limit, so the profile must list its versions in rising order.
    // With 5 as the last number, 4 passes and 6 is refused as unsupported, while another sign,
    // type or letter is a different controller.
    version const& limit = prof_->versions.back().ver;
    if (ver_.sign != limit.sign || ver_.type != limit.type || ver_.letter != limit.letter)
        throw invalid_sign();
    if (ver_.number > limit.number)
        throw unsupported_version(ver_);
}

void modif::do_read(protocol& p)
{
    std::vector<unsigned char> r = p.read_mod();
    if (r.size() < 4)
        throw bad_mod();
    ver_ = version(r[0], r[1], r[2], r[3]);
    if (prof_->image) {
        read_image(p, std::move(r));
        return;
    }
    check_max();
    // Bytes up to index 8 are read below; those a short reply lacks count as zero.
    r.resize(std::max<std::size_t>(r.size(), RAW_SIZE), 0);
    auto const& slots = prof_->inputs().slots;
    int_inps_[0] = int_module(board_of(*slots[0].boards, unpack_int({r[4] & 0x7Fu, r[7]})));
    // Byte 6 holds the second internal board or the external output module, as the profile has it;
    // the setting it does not have becomes 0.
    int_inps_[1] = int_module(prof_->int_slots > 1 ? unsigned(r[6] & 0x7F) : 0u);
    ext_inp_ = ext_module(board_of(*slots[1].boards, unpack_ext({r[5] & 0x7Fu, r[8]})));
    ext_out_ = ext_out_module(prof_->ext_outputs ? unsigned(r[6] & 0x7F) : 0u);
    std::vector<reply_code> codes{{slot_label(*prof_, 0), 4, 0x7F, 7}, {ext_label(0), 5, 0x7F, 8}};
    if (prof_->int_slots > 1)
        codes.push_back({slot_label(*prof_, 1), 6});
    else if (prof_->ext_outputs)
        codes.push_back({L"внешний выходной модуль №0", 6});
    // Comes after the decoding, because raw() packs the boards just set and is passed beside the
    // reply.
    name_reply_codes(*this, p, r, raw(), codes);
}

void modif::do_write(protocol& p) const
{
    check_max();
    std::vector<unsigned char> const r = raw();
    // The version bytes 0 to 3 are not sent. The КОРДА-42.ВТМ, with a record of 4, gets bytes 4 to
    // 7 at address 3273; the packed bytes must reach at least 4 plus the record.
    p.write_mem(prof_->modif_modules.addr, r.data() + 4, prof_->modif_modules.record);
}

void modif::do_verify(protocol& p) const
{
    // The second object needs the same profile, or the bytes would be decoded by another layout.
    modif m(*prof_);
    m.read(p);
    if (!(*this == m))
        throw invalid_mod();
}

void modif::do_save(s11n::storage& node) const
{
    ver_.save(node.put_child(L"version"));
    if (prof_->image) {
        save_image(node);
        return;
    }
    auto const& slots = prof_->inputs().slots;
    save_board(node, L"int_inp", *slots[0].boards, int_inps_[0]);
    for (unsigned i = 1; i < prof_->int_slots; ++i)
        node.put(L"int_inp", int_inps_[i]);
    save_board(node, L"ext_inp", *slots[1].boards, ext_inp_);
    if (prof_->ext_outputs)
        node.put(L"ext_out", ext_out_);
}

void modif::do_load(s11n::storage const& node)
{
    ver_.load(node.get_child(L"version"));
    if (prof_->image) {
        load_image(node);
        return;
    }
    auto const& slots = prof_->inputs().slots;
    unsigned n = 0;
    // Children of this key fill the slots in document order, the first by the position's own
    // table. With fewer children than slots the remaining boards keep their values.
    for (auto it = node.begin(); it != node.end() && n < prof_->int_slots; ++it)
        if (it->name() == L"int_inp") {
            if (n == 0) {
                int_inps_[n++] = int_module(board_of_tag(*slots[0].boards, *it));
            } else {
                s11n::storage::get(it, int_inps_[n++]);
            }
        }
    if (auto const it = node.find(L"ext_inp"); it != node.end())
        ext_inp_ = ext_module(board_of_tag(*slots[1].boards, *it));
    if (prof_->ext_outputs)
        node.get(L"ext_out", ext_out_);
}

std::vector<unsigned char> modif::image_raw() const
{
    modif_image const& im = *prof_->image;
    std::vector<unsigned char> r(prof_->modif_size, 0);
    r[0] = ver_.sign;
    // The box mount is the top bit of the type byte, so type 0x01 goes out as 0x81; read_image
    // takes it off again.
    r[1] = static_cast<unsigned char>(ver_.type | (im.mount && mount_ == mount_definition::box ? 0x80 : 0));
    r[2] = ver_.number;
    r[3] = ver_.letter;
    auto const put = [&](image_board const& b, bool ext, unsigned value) {
        // A board the image does not describe leaves its bytes at zero.
        if (!b.rows)
            return;
        // For example, value 39 on the first board of the КОРДА-42.ВТМ packs to type 6 and mask
        // 15, stored in bytes 4 and 8.
        board_code const c = image_code(b, ext, value);
        r[b.code] = static_cast<unsigned char>(c.code);
        if (b.mask)
            r[b.mask] = static_cast<unsigned char>(c.sub);
    };
    put(im.int_inps[0], false, int_inps_[0]);
    put(im.int_inps[1], false, int_inps_[1]);
    put(im.ext_inps[0], true, ext_inp_);
    put(im.ext_inps[1], true, ext_inp2_);
    put(im.ext_out, false, ext_out_);
    return r;
}

void modif::read_image(protocol& p, std::vector<unsigned char> r)
{
    modif_image const& im = *prof_->image;
    if (im.mount) {
        // Must precede check_max: with the mount bit left in, the type would differ from the known
        // one and the controller would be refused as foreign.
        ver_.type = r[1] & 0x7F;
        mount_ = family42::mount(r[1] & 0x80 ? mount_definition::box : mount_definition::board);
    }
    check_max();
    // The image's indices must lie below this size: the КОРДА-42.ВТ uses index 10 of 11 bytes.
    r.resize(prof_->modif_size, 0);
    auto const get = [&](image_board const& b, bool ext) { return b.rows ? image_value(b, ext, r) : 0u; };
    int_inps_[0] = int_module(get(im.int_inps[0], false));
    int_inps_[1] = int_module(get(im.int_inps[1], false));
    ext_inp_ = ext_module(get(im.ext_inps[0], true));
    ext_inp2_ = ext_module(get(im.ext_inps[1], true));
    ext_out_ = ext_out_module(get(im.ext_out, false));
    std::vector<reply_code> codes;
    auto const named = [&](image_board const& b, std::wstring label) {
        // Only described boards are listed; -1 marks one without a mask byte.
        if (b.rows)
            codes.push_back({std::move(label), b.code, 0x7F, b.mask ? int(b.mask) : -1});
    };
    named(im.int_inps[0], slot_label(*prof_, 0));
    named(im.int_inps[1], slot_label(*prof_, 1));
    named(im.ext_inps[0], ext_label(0));
    named(im.ext_inps[1], ext_label(1));
    named(im.ext_out, L"внешний выходной модуль №0");
    name_reply_codes(*this, p, r, image_raw(), codes);
}

void modif::save_image(s11n::storage& node) const
{
    modif_image const& im = *prof_->image;
    if (im.mount)
        node.put(L"mount", mount_);
    auto const put = [&](image_board const& b, unsigned value) {
        if (b.rows)
            node.put(b.key, image_tag(b, value));
    };
    // Boards may share a key, so this order is what tells them apart on loading and must match the
    // array in load_image.
    put(im.int_inps[0], int_inps_[0]);
    put(im.int_inps[1], int_inps_[1]);
    put(im.ext_inps[0], ext_inp_);
    put(im.ext_inps[1], ext_inp2_);
    put(im.ext_out, ext_out_);
}

void modif::load_image(s11n::storage const& node)
{
    modif_image const& im = *prof_->image;
    if (im.mount)
        node.get(L"mount", mount_, true);
    // Boards of one key take its children in document order.
    image_board const* boards[] = {&im.int_inps[0], &im.int_inps[1], &im.ext_inps[0], &im.ext_inps[1], &im.ext_out};
    // Starting from the present values keeps the board of any key the document lacks.
    unsigned values[] = {int_inps_[0], int_inps_[1], ext_inp_, ext_inp2_, ext_out_};
    bool taken[std::size(boards)] = {};
    for (auto const& child : node)
        for (unsigned i = 0; i < std::size(boards); ++i)
            if (boards[i]->rows && !taken[i] && child.name() == boards[i]->key) {
                values[i] = row_of_tag(boards[i]->rows(), child);
                taken[i] = true;
                // One child fills one board. Of two "ext_inp" children the first goes to index 2
                // and, that being taken, the second to index 3; a third finds no place and is
                // ignored.
                break;
            }
    int_inps_[0] = int_module(values[0]);
    int_inps_[1] = int_module(values[1]);
    ext_inp_ = ext_module(values[2]);
    ext_inp2_ = ext_module(values[3]);
    ext_out_ = ext_out_module(values[4]);
}

} // namespace kit::family42
