#pragma once
// The profile a module binds for the code of a kit that has no device at hand. A module binds it
// once, in its `init`; a second, different binding and a read before any binding are refused.
// Tests bind through a `guard`, which gives the previous binding back when it goes.

#include <stdexcept>
#include <string>

namespace kit {

template <class Profile>
class module_binding {
public:
    // `what` names the profile in the refusals.
    explicit constexpr module_binding(char const* what) : what_(what) {}
    module_binding(module_binding const&) = delete;
    module_binding& operator=(module_binding const&) = delete;

    void bind(Profile const& p)
    {
        if (bound_ && bound_ != &p)
            throw std::logic_error(std::string("a module binds one ") + what_ + ", not a second");
        bound_ = &p;
    }

    Profile const& get() const
    {
        if (!bound_)
            throw std::logic_error(std::string("the ") + what_ + " is read before a module binds it");
        return *bound_;
    }

    bool is_bound() const { return bound_ != nullptr; }

    // Binds p for its life, whatever was bound, and gives the previous binding back.
    class guard {
    public:
        guard(module_binding& b, Profile const& p) : binding_(b), previous_(b.bound_) { b.bound_ = &p; }
        ~guard() { binding_.bound_ = previous_; }
        guard(guard const&) = delete;
        guard& operator=(guard const&) = delete;

    private:
        module_binding& binding_;
        Profile const* previous_;
    };

private:
    char const* what_;
    Profile const* bound_ = nullptr;
};

} // namespace kit
