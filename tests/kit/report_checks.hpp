#pragma once
// Checks of configuration reports: the text against a reviewed file, and counts of a markup.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class unit;

namespace report_checks {

// The report of the whole device, or the section of one of its units.
template <class Device>
std::string report_of(Device const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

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

// The FNV-1a hash of a text, for documents too large to keep as reviewed files.
inline std::uint64_t digest(std::string const& text)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text)
        h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// How often `part` stands in `text`, not overlapping.
inline std::size_t count_of(std::string const& text, std::string const& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The whole report of a device titled `title`: the units' headings in order, each followed by the
// section the unit alone gives (never empty, without any part of the frame), and nothing else.
// `units` holds each unit's name and its single-unit report.
inline void expect_frame(std::string const& whole, std::string const& title,
                         std::vector<std::pair<std::string, std::string>> const& units)
{
    EXPECT_EQ(whole.rfind("<html><head><title>" + title + "</title>\n<meta http-equiv=", 0), 0u);
    EXPECT_EQ(count_of(whole, "<h1>"), units.size());
    std::size_t at = whole.find("<body>") + 6;
    for (auto const& [name, alone] : units) {
        std::string const heading = "<h1>" + name + "</h1>\n";
        ASSERT_EQ(whole.find(heading, at), at) << name;
        at += heading.size();
        EXPECT_FALSE(alone.empty()) << name;
        EXPECT_EQ(whole.find(alone, at), at) << name;
        for (char const* frame : {"<html", "<head", "<body", "<h1>", "<title"})
            EXPECT_EQ(alone.find(frame), std::string::npos) << name << " " << frame;
        at += alone.size();
    }
    EXPECT_EQ(whole.substr(at), "</body>\n</html>\n");
}

} // namespace report_checks
