#pragma once
// The views of a trigger its unit keeps by hand: the formula's type and text, or the algorithm's
// text; a text is changed to the empty one.

#include "model/fields/views.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace kit::family77 {

// The views of a unit U's trigger: in_use(u) and is_algo(u) tell which text counts, fml(u) and
// alg(u) give the formula and the algorithm.
template <class U, class InUse, class IsAlgo, class Fml, class Alg>
std::vector<fields::entry_view<U>> trigger_views(InUse in_use, IsAlgo is_algo, Fml fml, Alg alg)
{
    using namespace fields;
    using type_t = std::remove_cvref_t<decltype(fml(std::declval<U&>()).type())>;
    std::vector<entry_view<U>> out;
    entry_view<U> type;
    type.key = L"fml_type";
    type.kind = entry_kind::choice;
    type.counts = [=](U const& u) { return in_use(u) && !is_algo(u); };
    view_detail::value_access<type_t>(
        type, [=](U const& u) { return fml(const_cast<U&>(u)).type(); },
        [=](U& u, type_t const& t) { fml(u).set_type(t); });
    out.push_back(std::move(type));
    auto const text = [&](wchar_t const* key, bool algo, auto part) {
        entry_view<U> t;
        t.key = key;
        t.kind = entry_kind::text;
        t.counts = [=](U const& u) { return in_use(u) && is_algo(u) == algo; };
        t.words = [part](U const& u) { return part(const_cast<U&>(u)).str(); };
        t.set_words = [part](U& u, std::wstring const& w) { part(u).set_str(w); };
        t.texts = [part](U const& u) {
            return part(const_cast<U&>(u)).str().empty() ? std::vector<std::wstring>{}
                                                         : std::vector<std::wstring>{std::wstring()};
        };
        out.push_back(std::move(t));
    };
    text(L"fml", false, fml);
    text(L"alg", true, alg);
    return out;
}

// A lamp priority's trigger: P holds `fenabled`, `algo`, `fml` and `alg`.
template <class P>
std::vector<fields::entry_view<P>> trigger_views()
{
    return trigger_views<P>([](P const& p) { return bool(p.fenabled); }, [](P const& p) { return bool(p.algo); },
                            [](P & p) -> auto& { return p.fml; }, [](P & p) -> auto& { return p.alg; });
}

} // namespace kit::family77
