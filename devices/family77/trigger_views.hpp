#pragma once
// The views of a lamp priority's trigger, which its unit keeps by hand: the formula's type and
// text, or the algorithm's text. P holds `fenabled`, `algo`, `fml` and `alg`; a text is changed
// to the empty one.

#include "model/fields/views.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace kit::family77 {

template <class P>
std::vector<fields::entry_view<P>> trigger_views()
{
    using namespace fields;
    using type_t = std::remove_cvref_t<decltype(std::declval<P const&>().fml.type())>;
    std::vector<entry_view<P>> out;
    entry_view<P> type;
    type.key = L"fml_type";
    type.kind = entry_kind::choice;
    type.counts = [](P const& p) { return p.fenabled && !p.algo; };
    view_detail::value_access<type_t>(
        type, [](P const& p) { return p.fml.type(); }, [](P& p, type_t const& t) { p.fml.set_type(t); });
    out.push_back(std::move(type));
    auto const text = [&out](wchar_t const* key, bool algo, auto part) {
        entry_view<P> t;
        t.key = key;
        t.kind = entry_kind::text;
        t.counts = [algo](P const& p) { return p.fenabled && p.algo == algo; };
        t.words = [part](P const& p) { return part(const_cast<P&>(p)).str(); };
        t.set_words = [part](P& p, std::wstring const& w) { part(p).set_str(w); };
        t.texts = [part](P const& p) {
            return part(const_cast<P&>(p)).str().empty() ? std::vector<std::wstring>{}
                                                         : std::vector<std::wstring>{std::wstring()};
        };
        out.push_back(std::move(t));
    };
    text(
        L"fml", false, [](P & p) -> auto& { return p.fml; });
    text(
        L"alg", true, [](P & p) -> auto& { return p.alg; });
    return out;
}

} // namespace kit::family77
