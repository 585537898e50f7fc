// The difference of two saved documents, line by line: every value that differs is told, an
// attribute's and an element's own text alike.
#include "kit/walk/document_change.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace document_change_test {

namespace {

std::vector<std::string> texts(std::string const& before, std::string const& after)
{
    std::vector<std::string> out;
    for (document_change::difference const& d : document_change::differences(before, after))
        out.push_back(d.path + " " + d.attribute);
    return out;
}

TEST(document_change, every_value_that_differs_is_told)
{
    std::string const doc =
        "<ordik>\n<group name=\"a\" count=\"2\">\n<trend>3</trend>\n<trend>5</trend>\n"
        "</group>\n<data>0A0B</data>\n</ordik>\n";
    struct row {
        char const* what;
        std::string after;
        std::vector<std::string> told;
    };
    row const rows[] = {
        {"the same", doc, {}},
        {"an attribute",
         "<ordik>\n<group name=\"a\" count=\"3\">\n<trend>3</trend>\n<trend>5</trend>\n"
         "</group>\n<data>0A0B</data>\n</ordik>\n",
         {"ordik[1]/group[1] count"}},
        {"a repeated leaf's text",
         "<ordik>\n<group name=\"a\" count=\"2\">\n<trend>3</trend>\n<trend>0</trend>\n"
         "</group>\n<data>0A0B</data>\n</ordik>\n",
         {"ordik[1]/group[1]/trend[2] "}},
        {"a binary value",
         "<ordik>\n<group name=\"a\" count=\"2\">\n<trend>3</trend>\n<trend>5</trend>\n"
         "</group>\n<data>0A0C</data>\n</ordik>\n",
         {"ordik[1]/data[1] "}},
    };
    for (row const& r : rows)
        EXPECT_EQ(texts(doc, r.after), r.told) << r.what;
}

} // namespace

} // namespace document_change_test
