#pragma once
// Checks of configuration reports: the text against a reviewed file, and counts of a markup.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace report_checks {

inline std::string read_file(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text against the reviewed file `name` of `dir`; ORDIK_UPDATE_REPORTS=1 writes the file instead.
inline void expect_reviewed(std::string const& dir, std::string const& text, std::string const& name)
{
    std::string const path = dir + "/" + name;
    if (std::getenv("ORDIK_UPDATE_REPORTS")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, read_file(path)) << path;
}

// How often `part` stands in `text`, not overlapping.
inline std::size_t count_of(std::string const& text, std::string const& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace report_checks
