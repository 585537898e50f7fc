#include "model/scaled_input.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

namespace ORDIK_MODULE_NS {

using record = unit::validator::record;

bool scaled_input::do_eq(input const& o) const
{
    auto p = dynamic_cast<scaled_input const*>(&o);
    if (!p || !input::do_eq(o))
        return false;
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        if (!(lim_[i] == p->lim_[i]))
            return false;
    return sc_ == p->sc_ && stat_ == p->stat_ && zero_value_ == p->zero_value_ && hyster_ == p->hyster_
        && hyster_value_ == p->hyster_value_ && speed_down_ == p->speed_down_ && speed_up_ == p->speed_up_;
}

void scaled_input::do_pack(byte_t* b, unsigned len) const
{
    input::do_pack(b, len);
    unsigned const st = checked(stat_);
    for (unsigned i = 0; i < LIMIT_COUNT; ++i) {
        put_bit(b[23], int(i), lim_[i].is_enabled());
        pack_real(b + 36 + 4 * i, lim_[i].value());
    }
    pack_real(b + 28, sc_.low());
    pack_real(b + 32, sc_.high());
    pack_real(b + 68, zero_value_);
    b[72] = byte_t(st);
    double const h = std::floor(double(hyster_value_.rounded()) * 10 + 0.5);
    b[73] = byte_t((h < 0 ? 0u : unsigned(h) & 0x7F) | (hyster_ ? 0x80u : 0u));
    b[75] = byte_t(speed_down_ - 1);
    b[76] = byte_t(speed_up_ - 1);
}

void scaled_input::do_unpack(byte_t const* b, unsigned len)
{
    input::do_unpack(b, len);
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        lim_[i] = limit(get_bit(b[23], int(i)), unpack_float(b + 36 + 4 * i));
    sc_ = scale(unpack_float(b + 28), unpack_float(b + 32));
    zero_value_ = unpack_float(b + 68);
    stat_ = tagged_enum<stat_definition>(b[72]);
    hyster_ = get_bit(b[73], 7);
    hyster_value_ = float((b[73] & 0x7F) / 10.0);
    speed_down_ = b[75] + 1u;
    speed_up_ = b[76] + 1u;
}

void scaled_input::do_save(s11n::storage& node) const
{
    input::do_save(node);
    sc_.save(node.put_child(L"scale"));
    auto& limits = node.put_child(L"limits");
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
        lim_[p->value].save(limits.put_child(p->record.tag));
    put_enum(node, L"stat", stat_);
    node.put(L"hyster", hyster_);
    put_real(node, L"hyster_value", hyster_value_);
    put_real(node, L"zero_value", zero_value_);
    node.put(L"speed_down", speed_down_);
    node.put(L"speed_up", speed_up_);
}

void scaled_input::do_load(s11n::storage const& node)
{
    input::do_load(node);
    sc_.load(node.get_child(L"scale"));
    auto const& limits = node.get_child(L"limits");
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p) {
        auto it = limits.find(p->record.tag);
        if (it != limits.end())
            lim_[p->value].load(*it);
    }
    get_enum(node, L"stat", stat_);
    node.get(L"hyster", hyster_);
    float f = hyster_value_;
    if (node.get(L"hyster_value", f))
        hyster_value_ = f;
    f = zero_value_;
    if (node.get(L"zero_value", f))
        zero_value_ = f;
    node.get(L"speed_down", speed_down_);
    node.get(L"speed_up", speed_up_);
}

void check_limits(unit const& owner, unit::validator& v, scale const& sc, limit const* lims, unsigned speed_down,
                  unsigned speed_up, int first_cause, bool span_checks)
{
    float const low = sc.low().rounded(), high = sc.high().rounded();
    unsigned prev = limit_definition::LL;
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p) {
        unsigned const k = p->value;
        limit const& l = lims[k];
        if (!l.is_enabled())
            continue;
        std::wstring const title = p->record.title;
        int const cause = first_cause + int(k);
        float const x = l.value().rounded();
        check_digits(l.value(), owner, v, (boost::wformat(L"Уставка %s") % title).str(), cause, record::warning);
        bool const rate = k == limit_definition::LS || k == limit_definition::HS;
        if (rate && span_checks) {
            v.check(real(x).count() <= real(float(double(high) - double(low))).count(),
                    (boost::wformat(L"Уставка %s %s должна быть в пределах размаха шкалы %s") % title % real_text(x)
                     % sc.str())
                        .str(),
                    &owner, cause, record::error);
        } else {
            v.check(low <= x && x <= high,
                    (boost::wformat(L"Уставка %s %s должна быть в пределах шкалы %s") % title % real_text(x) % sc.str())
                        .str(),
                    &owner, cause, record::error);
        }
        if (k == limit_definition::LS)
            v.check(speed_down >= 1 && speed_down <= 60, L"Поле времени уставки V- должна быть в пределах от 1 до 60",
                    &owner, 6, record::error);
        else if (k == limit_definition::HS)
            v.check(speed_up >= 1 && speed_up <= 60, L"Поле времени уставки V+ должна быть в пределах от 1 до 60",
                    &owner, 7, record::error);
        if (rate)
            continue;
        if (prev != k && lims[prev].is_enabled())
            v.check(lims[prev].value().rounded() < x,
                    (boost::wformat(L"Уставка %s должна быть больше уставки %s") % title
                     % limit_kind(prev).title())
                        .str(),
                    &owner, cause, record::error);
        prev = k;
    }
}

void scaled_input::do_validate(validator& v) const
{
    bool const finite = sc_.check_finite(*this, v, 1)
        & check_finite({{zero_value_, L"Смещение нуля"}, {hyster_value_, L"Гистерезис"}}, *this, v, 3)
        & check_finite(lim_, LIMIT_COUNT, *this, v, 3);
    if (!finite || !is_enabled())
        return;
    input::do_validate(v);
    sc_.check(*this, v, 1, 2);
    check_limits(*this, v, sc_, lim_, speed_down_, speed_up_, 3, true);
    if (hyster_)
        scale(0.f, 5.f).check(*this, v, hyster_value_, L"Значение гистерезиса", 4, record::error);
    v.check(!(zero_value_.rounded() < 0), L"Привязка к минимуму не может быть отрицательной", this, 5, record::error);
    v.check(real(zero_value_.rounded()).count() <= real(float(double(sc_.high().rounded()) - sc_.low().rounded())).count(),
            L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы", this, 5, record::error);
}

} // namespace ORDIK_MODULE_NS
