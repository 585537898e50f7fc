#pragma once
// The captions of a module's field lists: every entry that names its own member, on every unit the
// field edits' walk of the module reaches, is named by the caption a message about a file's value
// gives it. Each entry reached is printed with its caption; one without fails, named by its unit
// and key.
#include "model/fields/views.hpp"

#include "kit/narrow.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace captions {

class named_entries {
public:
    // As the field edits' walk gives a kind of unit (a reach: its name and its entries' views).
    template <class Device, class Reach>
    void walk(Device const&, Reach const& r)
    {
        add(r.name, r.views);
    }

    template <class U>
    void add(std::string const& unit, std::vector<kit::fields::entry_view<U>> const& views)
    {
        for (auto const& v : views) {
            if (!v.own_member)
                continue;
            std::string const what = unit + ": " + test_text::narrow(v.key);
            if (!seen_.insert(what).second)
                continue;
            reached_.push_back(what + (v.caption.empty() ? "" : " «" + test_text::narrow(v.caption) + "»"));
            if (v.caption.empty())
                unnamed_.push_back(what);
        }
    }

    // Prints the entries reached; fails when none is, and for each entry without a caption.
    void expect_every_one_named() const
    {
        std::cout << "  entries reached: " << reached_.size() << "\n";
        for (auto const& r : reached_)
            std::cout << "    " << r << "\n";
        EXPECT_FALSE(reached_.empty()) << "no entry reached";
        for (auto const& u : unnamed_)
            ADD_FAILURE() << "an entry a file sets without a caption: " << u;
    }

private:
    std::set<std::string> seen_;
    std::vector<std::string> reached_;
    std::vector<std::string> unnamed_;
};

} // namespace captions
