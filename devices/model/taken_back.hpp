#pragma once
// A unit as a change of its kind found it and as the change left it, so that the kind chosen back
// gives back what the change took.

#include <memory>
#include <utility>

namespace kit {

template <class U>
struct taken_back {
    U before, left;
};

// `self` has just been changed from `was`; `taken` is its member holding what an earlier change
// took. A unit left as that change left it, whose kind comes back, is given `restore(before)`; any
// other change is remembered, so that choosing back once more gives back the first state.
template <class U, class SameKind, class Restore>
void give_back(U& self, std::shared_ptr<taken_back<U> const> U::*taken, U const& was, SameKind same_kind,
               Restore restore)
{
    auto& t = self.*taken;
    if (t && !(same_kind(was, t->left) && was == t->left))
        t.reset();
    if (t && same_kind(self, t->before)) {
        auto const keep = t;
        restore(keep->before);
        (self.*taken).reset();
        return;
    }
    U left(self);
    (left.*taken).reset();
    if (t) {
        t = std::make_shared<taken_back<U> const>(taken_back<U>{t->before, std::move(left)});
    } else {
        U before(was);
        (before.*taken).reset();
        t = std::make_shared<taken_back<U> const>(taken_back<U>{std::move(before), std::move(left)});
    }
}

} // namespace kit
