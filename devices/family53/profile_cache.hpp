#pragma once
// A value made from the bound profile, kept for that profile alone: a process may hold the profiles
// of more than one module, and each gets its own.

#include "family53/profile.hpp"

#include <map>
#include <memory>
#include <mutex>

namespace kit::family53 {

template <class T>
class per_profile {
public:
    // The value for profile p, made by make() the first time p asks.
    template <class Make>
    T const& get(family_profile const& p, Make make)
    {
        {
            std::lock_guard lock(mutex_);
            if (auto it = made_.find(&p); it != made_.end())
                return *it->second;
        }
        auto fresh = std::make_unique<T const>(make());
        std::lock_guard lock(mutex_);
        return *made_.try_emplace(&p, std::move(fresh)).first->second;
    }

private:
    std::mutex mutex_;
    std::map<family_profile const*, std::unique_ptr<T const>> made_;
};

} // namespace kit::family53
