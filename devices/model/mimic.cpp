#include "model/mimic.hpp"
#include "common/read_check.hpp"
#include "model/channel.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include "model/commands.hpp"
#include "model/control_device.hpp"
#include "model/cyclogram.hpp"
#include "model/mimic_geometry.hpp"
#include "model/regulators.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <cstring>

namespace kit {

namespace {

std::wstring back_excess_text(long long excess)
{
    return (boost::wformat(
                L"Размер фонового изображения мнемосхемы превышен (слишком большое разрешение или количество "
                L"цветов) на %d байт.")
            % excess)
        .str();
}

// Offset of element k's slot from the start of its scheme's record; from 50 on, as many records
// further as the controller holds large schemes.
std::size_t slot_offset(unsigned k)
{
    std::size_t const off = 18 + std::size_t(msch_element::RECORD_SIZE) * (k % msch::MAX_ELEMENTS_SMALL);
    return k < msch::MAX_ELEMENTS_SMALL ? off : off + msch_list::capacity() / 2 * std::size_t(msch::RECORD_SIZE);
}

} // namespace

// Scheme -----------------------------------------------------------------------------------------

msch::msch()
{
    number();
}

msch::msch(msch const& o)
    : unit(o),
      pos_(o.pos_),
      elements_(o.elements_),
      count_(o.count_),
      color_(o.color_),
      back_(o.back_),
      back_mem_(o.back_mem_)
{
    number();
}

msch& msch::operator=(msch const& o)
{
    // Elements keep their slot numbers and the scheme keeps its own budget.
    pos_ = o.pos_;
    elements_ = o.elements_;
    count_ = o.count_;
    color_ = o.color_;
    back_ = o.back_;
    return *this;
}

void msch::number()
{
    for (unsigned i = 0; i < MAX_ELEMENTS_LARGE; ++i)
        elements_[i].set_num(i);
}

std::wstring msch::name() const
{
    return L"Мнемосхема " + std::to_wstring(num() + 1);
}

void msch::set_back(std::vector<std::uint8_t> const& bytes)
{
    long long excess = (long long)bytes.size() - MAX_BACK_SIZE;
    if (excess > 0)
        throw exception(back_excess_text(excess));
    if (back_mem_) {
        excess = (long long)bytes.size() - ((long long)back_mem_->free_back_mem() + (long long)back_.size());
        if (excess > 0)
            throw exception(back_excess_text(excess));
    }
    back_ = bytes;
}

void msch::push_back(element const& e)
{
    if (count_ >= MAX_ELEMENTS_LARGE)
        return;
    elements_[count_++] = e;
}

void msch::erase(unsigned i)
{
    if (i >= count_)
        return;
    for (unsigned k = i; k + 1 < count_; ++k)
        elements_[k] = elements_[k + 1];
    --count_;
}

unsigned msch::max_elements(control_device const& dev)
{
    return dev.is_double_msch() ? MAX_ELEMENTS_LARGE : MAX_ELEMENTS_SMALL;
}

msch msch::held() const
{
    msch s(*this);
    s.pos_ = held_text(pos_, MAX_NAME_LEN, true);
    s.color_ = unpack_color(pack_color(color_));
    for (unsigned k = 0; k < count_; ++k)
        s.elements_[k] = elements_[k].held();
    return s;
}

msch msch::held(control_device const& dev) const
{
    msch s = held();
    bool const layouts = dev.at_least(dev.profile().element_layouts_from);
    for (unsigned k = 0; k < count_; ++k) {
        element& e = s.elements_[k];
        if (e.type().value() == msch_element_definition::value && dev.is_calc_list(int(e.chan())))
            e.set_digits(4);
        // Older firmware keeps no static transparency.
        if (!layouts)
            e.set_static_transparent(false);
    }
    return s;
}

void msch::pack(std::uint8_t* rec, unsigned, control_device const& dev) const
{
    write_part(*this, rec, RECORD_SIZE);
    pack_text(rec, MAX_NAME_LEN, pos_);
    pack_u16(rec + 16, pack_color(color_));
    unsigned const n = count_ < max_elements(dev) ? count_ : max_elements(dev);
    for (unsigned k = 0; k < n; ++k)
        elements_[k].pack(rec + slot_offset(k), msch_element::RECORD_SIZE, dev);
}

void msch::unpack(std::uint8_t const* rec, unsigned, control_device const& dev)
{
    pos_ = unpack_text(rec, MAX_NAME_LEN, true);
    color_ = unpack_color(std::uint16_t(unpack_u16(rec + 16)));
    unsigned const m = max_elements(dev);
    count_ = 0;
    for (unsigned k = 0; k < m; ++k) {
        std::uint8_t const* slot = rec + slot_offset(k);
        if (slot[2] == 0)
            continue;
        element e;
        // Numbered as its place, so that what its read says names it.
        e.set_num(count_);
        e.unpack(slot, msch_element::RECORD_SIZE, dev);
        elements_[count_++] = e;
    }
}

bool operator==(msch const& a, msch const& b)
{
    if (a.pos_ != b.pos_ || a.count_ != b.count_ || a.color_ != b.color_ || a.back_ != b.back_)
        return false;
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.elements_[i] == b.elements_[i]))
            return false;
    return true;
}

// The description, the elements (by hand: as many as the scheme holds), the colour and the
// picture, in document order. The record is packed by hand.
auto const& msch::field_list()
{
    using namespace fields;
    static auto const list = make(field(L"pos", &msch::pos_).named(L"Наименование"),
                                  by_hand(
                                      [](msch const& m, s11n::storage& node) {
                                          for (unsigned i = 0; i < m.count_; ++i)
                                              m.elements_[i].save(node.put_child(L"element"));
                                      },
                                      [](msch& m, s11n::storage const& node) {
                                          m.count_ = load_children(node, L"element", m.elements_, MAX_ELEMENTS_LARGE);
                                      }),
                                  field(L"color", &msch::color_).named(L"Цвет фона"),
                                  by_hand(
                                      [](msch const& m, s11n::storage& node) {
                                          if (!m.back_.empty())
                                              node.put(L"back", m.back_);
                                      },
                                      [](msch& m, s11n::storage const& node) { node.get(L"back", m.back_); }));
    return list;
}

std::vector<fields::entry_view<msch>> msch::field_views()
{
    auto out = fields::views<msch>(field_list());
    // The picture by its bytes, one character each.
    fields::entry_view<msch> back;
    back.key = L"back";
    back.kind = fields::entry_kind::text;
    back.words = [](msch const& m) { return std::wstring(m.back_.begin(), m.back_.end()); };
    back.set_words = [](msch& m, std::wstring const& t) { m.back_.assign(t.begin(), t.end()); };
    out.push_back(std::move(back));
    return out;
}

void msch::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void msch::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

namespace {

using K = msch_element_definition;
using type = unit::validator::record::type_t;

struct rect {
    long left, top, right, bottom;
    bool holds(long x, long y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

rect box(msch_element const& e)
{
    return {e.left(), e.top(), long(e.left()) + long(e.width()) - 1, long(e.top()) + long(e.height()) - 1};
}

bool meets(rect const& a, rect const& b)
{
    return b.holds(a.left, a.top) || b.holds(a.left, a.bottom) || b.holds(a.right, a.top) || b.holds(a.right, a.bottom);
}

} // namespace

void msch::do_validate(validator& v) const
{
    control_device const& dev = control_of(v.dev());
    auto elem_fmt = [](wchar_t const* text, msch_element const& e) { return (boost::wformat(text) % e.name()).str(); };
    if (back_.size() > MAX_BACK_SIZE)
        check(v, false, back_excess_text((long long)back_.size() - MAX_BACK_SIZE), 0);
    check(v, count_ <= max_elements(dev), boost::wformat(L"Количество элементов превышает %d") % max_elements(dev), 0);

    int const first_out = channel::as_out(0).number();
    int const last_lock = first_out + int(std::min(module_profile().outputs.count, 255u)) - 1;
    for (unsigned i = 0; i < count_; ++i) {
        msch_element const& e = elements_[i];
        int const cause = int(i) + 1;
        // Channels the record keeps in 16 bits; the blocking output in a byte as its place among
        // the outputs.
        bool held = check_range(e.chan(), 0, 0xFFFF, *this, v, L"Канал", cause);
        if (e.block_chan() != 0)
            held = check_range(e.block_chan(), first_out, last_lock, *this, v, L"Канал блокировки", cause) && held;
        for (unsigned line : e.tr().chans)
            held = check_range(line, 0, 0xFFFF, *this, v, L"Канал тренда", cause) && held;
        // A line's colour is a byte the read takes back with its sign.
        for (unsigned color : e.tr().colors)
            held = check_range(int(color), -128, 127, *this, v, L"Цвет тренда", cause) && held;
        if (e.type().value() == K::button)
            held = check_range(e.butt_move_num(), 1, 256, *this, v, L"Номер группы", cause) && held;
        // A banner entry's conditions are the low byte of the record's.
        if (e.type().value() == K::banner)
            for (auto const& b : e.bitems())
                held = check_range(b.lims, 0, 255, *this, v, L"Условия транспаранта", cause) && held;
        held = e.check_held(*this, v, cause) && held;
        if (!held)
            continue;
        if (e.type().value() != K::none)
            check(v, lies_on_face(e), elem_fmt(L"Элемент %s выходит за пределы экрана", e), cause, type::warning);
        int const chan = int(e.chan());
        std::wstring const prefix = elem_fmt(L"У элемента %s ", e);
        auto chan_check = [&](int c, std::wstring const& pre) {
            dev.check_channel(*this, v, c, cause, pre, type::warning);
        };
        auto const k = e.type().value();
        switch (k) {
        case K::none:
            // The controller keeps no element in a slot of kind 0.
            check(v, false, boost::wformat(L"Не задан тип элемента %d") % cause, cause);
            continue;
        case K::control:
            if (chan == 118 || chan == 119) {
                regulator const& r = dev.regs()[unsigned(chan - 118)];
                check(v, r.is_enabled(),
                      boost::wformat(L"У элемента %s неактивен контур регулирования %s") % e.name() % r.name(), cause,
                      type::warning);
            } else {
                // The record keeps a regulator's index: a channel before the loops reads back as
                // the first one, a channel past them names no regulator.
                check(v, false,
                      boost::wformat(L"У элемента %s канал %s не является контуром регулирования") % e.name()
                          % dev.channel_name(chan),
                      cause);
            }
            continue;
        case K::trend:
            for (unsigned line : e.tr().chans) {
                if (line == 0)
                    continue;
                int const c = int(line - 1);
                chan_check(c, prefix);
                int const calc = dev.calc_type(c);
                if (calc >= 0 && calc != 0 && calc != 2)
                    check(v, false,
                          boost::wformat(L"У элемента %s %s должен быть вида Формула или Ручной ввод") % e.name()
                              % dev.channel_name(c),
                          cause, type::warning);
                if (line == 1 && !module_profile().i01_output)
                    check(v, !dev.is_aout(0), i01_missing_text, cause);
            }
            continue;
        case K::cyclestage:
            if (check(v, e.chan() < cyclogram::MAX_STAGES, boost::wformat(L"Стадия %d не существует") % e.chan(),
                      cause))
                check(v, dev.cycle()[e.chan()].is_enabled(), elem_fmt(L"У элемента %s выбрана неактивная стадия", e),
                      cause, type::warning);
            continue;
        case K::command:
            if (check(v, e.chan() < commands::MAX_COMMANDS, boost::wformat(L"Команда %d не существует") % e.chan(),
                      cause))
                check(v, dev.cmds()[e.chan()].is_enabled(), elem_fmt(L"У элемента %s выбрана неактивная команда", e),
                      cause, type::warning);
            continue;
        default: break;
        }
        if (!(k == K::button && e.move_button())) {
            chan_check(chan, prefix);
            if (chan == 0)
                check(v, !module_profile().i01_output && !dev.is_aout(0), i01_missing_text, cause);
            if (k == K::icon && e.icon().value() == msch_icon_definition::fan)
                check(v, dev.at_least(dev.profile().element_layouts_from),
                      boost::wformat(L"В версии %s у элемента %s нет вентилятора") % dev.version().str() % e.name(),
                      cause);
            if (k == K::bar || k == K::complex_bar) {
                int const calc = dev.calc_type(chan);
                if (dev.analog_type(chan) == 3 && dev.has_dsc(chan))
                    check(
                        v, false,
                        boost::wformat(L"У элемента %s %s должен быть аналоговым") % e.name() % dev.channel_name(chan),
                        cause);
                else if (calc >= 0 && calc != 0 && calc != 2)
                    check(v, false,
                          boost::wformat(L"У элемента %s %s должен быть вида Формула или Ручной ввод") % e.name()
                              % dev.channel_name(chan),
                          cause);
                else if (dev.extern_type(chan) > 0)
                    check(v, false,
                          boost::wformat(L"У элемента %s %s должен быть типа Аналоговый") % e.name()
                              % dev.channel_name(chan),
                          cause);
            }
            if (k == K::chan_param) {
                auto const p = e.chan_param().value();
                if (p == msch_chan_param_type_definition::scale)
                    check(v, !dev.is_dsc(chan),
                          elem_fmt(L"Элемент %s выбран параметр \"Шкала\" для не аналогового канала", e), cause);
                if (p == msch_chan_param_type_definition::eu)
                    check(
                        v, !(channel(chan).is_out() || dev.is_ext_out(chan)),
                        elem_fmt(
                            L"Элемент %s выбран параметр \"Единица измерения\" для канала с недоступным параметром", e),
                        cause);
            }
        }
        if (k == K::button && e.is_edit() && e.block_chan() != 0)
            chan_check(int(e.block_chan()), prefix);
        // A jump leads to a scheme of the list.
        if (k == K::button && e.move_button() && e.butt_move_mode().value() == msch_button_move_mode_definition::mnemo)
            check(v, e.butt_move_num() <= dev.mschs().size(),
                  boost::wformat(L"У элемента %s недопустимый номер группы перехода: %s %d") % e.name()
                      % e.butt_move_mode().title() % e.butt_move_num(),
                  cause, type::warning);
        if (k == K::value && e.is_edit() && dev.is_calc_list(chan) && module_profile().list_type_check)
            check(v, e.vitems().type.value() != msch_list_type_definition::none,
                  elem_fmt(L"У элемента %s должен быть определен Тип списка", e), cause);
    }

    for (unsigned a = 0; a < count_; ++a)
        for (unsigned b = 0; b < count_; ++b)
            if (a != b && meets(box(elements_[a]), box(elements_[b])))
                check(v, false, boost::wformat(L"%s и %s пересекаются") % elements_[a].name() % elements_[b].name(), 0,
                      type::warning);
}

// List -------------------------------------------------------------------------------------------

msch_list::msch_list()
{
    for (unsigned i = 0; i < MAX_MSCH_SMALL; ++i) {
        slots_[i].set_num(i);
        slots_[i].set_pos(slots_[i].name());
    }
    bind();
}

msch_list::msch_list(msch_list const& o) : unit(o), msch_back_mem(o), slots_(o.slots_), count_(o.count_)
{
    for (unsigned i = 0; i < MAX_MSCH_SMALL; ++i)
        slots_[i].set_num(i);
    bind();
}

msch_list& msch_list::operator=(msch_list const& o)
{
    slots_ = o.slots_;
    count_ = o.count_;
    bind();
    return *this;
}

void msch_list::bind()
{
    for (msch& s : slots_)
        s.set_back_mem(this);
}

msch msch_list::empty_scheme(unsigned i) const
{
    msch s;
    s.set_num(i);
    s.set_back_mem(this);
    return s;
}

unsigned msch_list::capacity()
{
    unsigned const n = module_profile().schemes;
    return n < MAX_MSCH_SMALL ? n : MAX_MSCH_SMALL;
}

void msch_list::resize(unsigned n)
{
    unsigned const to = n < capacity() ? n : capacity();
    for (unsigned i = count_; i < to; ++i)
        slots_[i] = empty_scheme(i);
    count_ = to;
}

void msch_list::erase(unsigned i)
{
    if (i >= count_)
        return;
    for (unsigned k = i; k + 1 < count_; ++k)
        slots_[k] = slots_[k + 1];
    --count_;
    slots_[count_] = empty_scheme(count_);
}

unsigned msch_list::max_size(control_device const& dev)
{
    return dev.is_double_msch() ? capacity() / 2 : capacity();
}

unsigned long long msch_list::back_total() const
{
    unsigned long long sum = 0;
    for (unsigned i = 0; i < count_; ++i)
        sum += slots_[i].back().size();
    return sum;
}

unsigned msch_list::free_back_mem() const
{
    unsigned long long const total = back_total();
    return total < MAX_BACK_TOTAL ? unsigned(MAX_BACK_TOTAL - total) : 0;
}

bool operator==(msch_list const& a, msch_list const& b)
{
    if (a.count_ != b.count_)
        return false;
    for (unsigned i = 0; i < a.count_; ++i)
        if (!(a.slots_[i] == b.slots_[i]))
            return false;
    return true;
}

namespace {

unsigned block_addr(control_device const& dev)
{
    return dev.addr(dev.profile().mschs);
}

std::size_t block_size(unsigned count, control_device const& dev)
{
    return std::size_t(count + (dev.is_double_msch() ? msch_list::capacity() / 2 : 0)) * msch::RECORD_SIZE;
}

// The picture table, one size a scheme; the pictures follow it.
std::size_t back_table_size()
{
    return 4 * std::size_t(msch_list::capacity());
}

} // namespace

void msch_list::check_fits(control_device const& dev) const
{
    if (count_ > max_size(dev))
        throw exception((boost::wformat(L"Количество мнемосхем превышает %d") % max_size(dev)).str());
    for (unsigned i = 0; i < count_; ++i) {
        msch const& s = slots_[i];
        if (s.size() > msch::max_elements(dev))
            throw exception(
                (boost::wformat(L"%s: количество элементов превышает %d") % s.name() % msch::max_elements(dev)).str());
        if (s.back().size() > msch::MAX_BACK_SIZE)
            throw exception(s.name() + L": " + back_excess_text((long long)s.back().size() - msch::MAX_BACK_SIZE));
    }
    if (back_total() > MAX_BACK_TOTAL)
        throw exception((boost::wformat(L"Общий размер фоновых изображений мнемосхем превышен на %d байт.")
                         % (back_total() - MAX_BACK_TOTAL))
                            .str());
}

void msch_list::do_write(protocol& p) const
{
    control_device const& dev = control_of(p);
    // Nothing is written that would not fit the controller's layout.
    check_fits(dev);
    std::vector<std::uint8_t> count{std::uint8_t(count_)};
    p.write_mem(dev.profile().msch_count, count);
    if (count_ == 0)
        return;
    std::vector<std::uint8_t> block(block_size(count_, dev));
    for (unsigned i = 0; i < count_; ++i)
        slots_[i].pack(block.data() + std::size_t(i) * msch::RECORD_SIZE, msch::RECORD_SIZE, dev);
    p.write_mem(block_addr(dev), block);

    std::vector<std::uint8_t> table(back_table_size());
    unsigned addr = unsigned(BACK_TABLE_ADDR + table.size());
    for (unsigned i = 0; i < count_; ++i) {
        std::vector<std::uint8_t> const& back = slots_[i].back();
        pack_u32(table.data() + 4 * i, std::uint32_t(back.size()));
        p.write_mem(addr, back);
        addr += unsigned(back.size());
    }
    p.write_mem(BACK_TABLE_ADDR, table);
}

void msch_list::do_read(protocol& p)
{
    control_device const& dev = control_of(p);
    std::vector<std::uint8_t> count(1);
    p.read_mem(dev.profile().msch_count, count);
    resize(count[0]);
    if (count_ == 0)
        return;
    std::vector<std::uint8_t> block(block_size(count_, dev));
    p.read_mem(block_addr(dev), block);
    for (unsigned i = 0; i < count_; ++i)
        unpack_item(slots_[i], [&] {
            slots_[i].unpack(block.data() + std::size_t(i) * msch::RECORD_SIZE, msch::RECORD_SIZE, dev);
        });
    std::vector<std::uint8_t> table(back_table_size());
    p.read_mem(BACK_TABLE_ADDR, table);
    // The pictures read replace the present ones, which must not count against the budget.
    for (unsigned i = 0; i < count_; ++i)
        slots_[i].set_back({});
    unsigned addr = unsigned(BACK_TABLE_ADDR + table.size());
    for (unsigned i = 0; i < count_; ++i) {
        unsigned const n = unpack_u32(table.data() + 4 * i);
        // A picture larger than any scheme may hold is refused before it is read.
        if (n > msch::MAX_BACK_SIZE)
            throw exception(back_excess_text((long long)n - msch::MAX_BACK_SIZE));
        std::vector<std::uint8_t> back(n);
        p.read_mem(addr, back);
        slots_[i].set_back_mem(this);
        slots_[i].set_back(back);
        addr += n;
    }
}

void msch_list::do_verify(protocol& p) const
{
    control_device const& dev = control_of(p);
    msch_list ctrl;
    ctrl.resize(count_);
    ctrl.read(p);
    if (ctrl.count_ != count_)
        throw verify_error(*this, L"Количество мнемосхем не совпадает");
    // Compared as the controller keeps them, so a colour that RGB565 cannot hold exactly, or a
    // text longer than its field, does not fail every verification.
    for (unsigned i = 0; i < count_; ++i)
        if (!(slots_[i].held(dev) == ctrl.slots_[i].held(dev)))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % slots_[i].name()).str());
}

void msch_list::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < count_; ++i)
        slots_[i].save(node.put_child(L"msch"));
}

void msch_list::do_load(s11n::storage const& node)
{
    unsigned n = load_children(node, L"msch", slots_, capacity());
    count_ = n;
}

void msch_list::do_validate(validator& v) const
{
    control_device const& dev = control_of(v.dev());
    check(v, count_ <= max_size(dev), boost::wformat(L"Количество мнемосхем превышает %d") % max_size(dev), 0);
    for (unsigned i = 0; i < count_; ++i)
        slots_[i].validate(v);
    unsigned long long const total = back_total();
    check(v, total <= MAX_BACK_TOTAL,
          boost::wformat(L"Общий размер фоновых изображений мнемосхем превышен на %d байт.") % (total - MAX_BACK_TOTAL),
          0);
}

} // namespace kit
