#include "model/calc_values.hpp"
#include "model/storage.hpp"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cwchar>

namespace kit {

float calc_table::x(unsigned i, float low, float high) const
{
    float const st = rounded(float((double(rounded(high)) - double(rounded(low))) / double(size_ - 1)));
    return float(double(st) * i + double(rounded(low)));
}

void calc_table::save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size_; ++i)
        put_real(node, L"point", points_[i]);
    node.put(L"out_brk", out_break_);
}

void calc_table::load(s11n::storage const& node)
{
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end() && n < MAX_POINTS; ++it)
        if (it->name() == L"point") {
            float v = 0;
            s11n::storage::get(it, v);
            points_[n++] = v;
        }
    size_ = n;
    node.get(L"out_brk", out_break_);
}

bool operator==(calc_table const& a, calc_table const& b)
{
    if (a.out_break_ != b.out_break_ || a.size_ != b.size_)
        return false;
    return std::equal(a.points_, a.points_ + a.size_, b.points_);
}

unsigned calc_const::get_max_name() const
{
    if (!list_only_)
        return 0;
    std::size_t n = 0;
    for (unsigned i = 0; i < size_; ++i)
        n = std::max(n, points_[i].title.size());
    return unsigned(n);
}

unsigned calc_const::get_max_val_len() const
{
    if (!list_only_ || size_ == 0)
        return 0;
    std::size_t n = 0;
    for (unsigned i = 0; i < size_; ++i) {
        float const v = points_[i].value;
        std::size_t w = real_text(v).size();
        if (!(rounded(v) < 0))
            ++w;
        n = std::max(n, w);
    }
    return unsigned(n);
}

void calc_const::save(s11n::storage& node) const
{
    node.put(L"is_list_only", list_only_);
    put_real(node, L"step_val", step_val_);
    for (unsigned i = 0; i < size_; ++i) {
        auto& p = node.put_child(L"point");
        p.put(L"title", points_[i].title, true);
        put_real(p, L"value", points_[i].value);
    }
}

void calc_const::load(s11n::storage const& node)
{
    node.get(L"is_list_only", list_only_);
    float st = step_val_;
    if (node.get(L"step_val", st))
        step_val_ = st;
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end() && n < MAX_POINTS; ++it)
        if (it->name() == L"point") {
            point p;
            float v = 0;
            it->get(L"title", p.title, true);
            it->get(L"value", v, true);
            p.value = v;
            points_[n++] = p;
        }
    size_ = n;
}

bool operator==(calc_const const& a, calc_const const& b)
{
    if (!(a.step_val_ == b.step_val_) || a.list_only_ != b.list_only_)
        return false;
    if (!a.list_only_)
        return true;
    return a.size_ == b.size_ && std::equal(a.points_, a.points_ + a.size_, b.points_);
}

std::wstring time_text(timestamp::time const& t)
{
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%02ld:%02ld:%02ld", t.hour, t.minute, t.second);
    return buf;
}

namespace {

// The cast error of a time that does not read, under its short text.
struct bad_time : boost::bad_lexical_cast {
    char const* what() const noexcept override { return "bad cast"; }
};

} // namespace

timestamp::time parse_time(std::wstring const& text)
{
    timestamp::time t;
    long* fields[] = {&t.hour, &t.minute, &t.second};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != L':')
                throw bad_time();
            ++pos;
        }
        std::size_t end = pos;
        if (end < text.size() && (text[end] == L'-' || text[end] == L'+'))
            ++end;
        std::size_t const digits = end;
        while (end < text.size() && text[end] >= L'0' && text[end] <= L'9')
            ++end;
        if (end == digits || end - digits > 9)
            throw bad_time();
        *fields[i] = std::stol(text.substr(pos, end - pos));
        pos = end;
    }
    if (pos != text.size())
        throw bad_time();
    return t;
}

} // namespace kit
