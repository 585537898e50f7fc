// A new document of every module, made by the module's prototype as the program makes it, written
// to a simulated controller and read back into another new document: both save the same text, the
// items not in use included.
#include "kit/settings_folder.hpp"
#include "sim/device_fakes.hpp"

#include "common/device.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace new_documents_test {

namespace {

testing::Environment* const settings =
    testing::AddGlobalTestEnvironment(new test_doubles::settings_folder("new_documents_tests_"));

std::vector<std::string> lines_of(std::string const& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The attributes of one element line, by name.
std::map<std::string, std::string> attributes_of(std::string const& line)
{
    std::map<std::string, std::string> out;
    for (std::size_t at = line.find('"'); at != std::string::npos;) {
        std::size_t const eq = line.rfind('=', at);
        std::size_t const name = line.rfind(' ', eq);
        std::size_t const end = line.find('"', at + 1);
        if (eq == std::string::npos || name == std::string::npos || end == std::string::npos)
            break;
        out[line.substr(name + 1, eq - name - 1)] = line.substr(at + 1, end - at - 1);
        at = line.find('"', end + 1);
    }
    return out;
}

std::string tag_of(std::string const& line)
{
    std::size_t const open = line.find('<');
    if (open == std::string::npos || open + 1 >= line.size() || line[open + 1] == '/' || line[open + 1] == '?')
        return {};
    std::size_t const end = line.find_first_of(" />", open + 1);
    return line.substr(open + 1, end - open - 1);
}

// Where each line of a document stands: the elements around it, each with its place among the
// siblings of its name (from 1).
std::vector<std::string> paths_of(std::vector<std::string> const& lines)
{
    std::vector<std::string> out;
    std::vector<std::string> open;
    std::vector<std::map<std::string, unsigned>> seen(1);
    for (std::string const& line : lines) {
        std::string const tag = tag_of(line);
        std::string path;
        for (std::string const& o : open)
            path += o + "/";
        if (!tag.empty()) {
            unsigned const n = ++seen.back()[tag];
            path += tag + "[" + std::to_string(n) + "]";
            bool const closed = line.find("/>") != std::string::npos || line.find("</") != std::string::npos;
            if (!closed) {
                open.push_back(tag + "[" + std::to_string(n) + "]");
                seen.emplace_back();
            }
        } else if (line.find("</") != std::string::npos && !open.empty()) {
            open.pop_back();
            seen.pop_back();
        }
        out.push_back(path);
    }
    return out;
}

// A difference of two documents: the line's place and, for an attribute that differs, its name.
struct difference {
    std::string path, attribute, text;
};

// The lines where two documents part, each with its place and the attributes that differ; empty
// when they are the same.
std::vector<difference> parted(std::string const& written, std::string const& read)
{
    std::vector<std::string> const a = lines_of(written);
    std::vector<std::string> const b = lines_of(read);
    std::vector<difference> out;
    if (a.size() != b.size()) {
        std::size_t same = 0;
        while (same < a.size() && same < b.size() && a[same] == b[same])
            ++same;
        out.push_back({"", "",
                       "the written document has " + std::to_string(a.size()) + " lines, the one read "
                           + std::to_string(b.size()) + "; they part at line " + std::to_string(same + 1) + ":\n- "
                           + (same < a.size() ? a[same] : "") + "\n+ " + (same < b.size() ? b[same] : "")});
        return out;
    }
    std::vector<std::string> const paths = paths_of(a);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        std::string const at = "line " + std::to_string(i + 1) + " " + paths[i] + ":";
        std::map<std::string, std::string> const x = attributes_of(a[i]);
        std::map<std::string, std::string> y = attributes_of(b[i]);
        if (tag_of(a[i]) != tag_of(b[i]) || x.size() != y.size()) {
            out.push_back({paths[i], "", at + "\n- " + a[i] + "\n+ " + b[i]});
            continue;
        }
        for (auto const& [name, value] : x)
            if (y[name] != value)
                out.push_back({paths[i], name, at + " " + name + " " + value + " -> " + y[name]});
    }
    return out;
}

// Differences a write and a read give by the controller's own rule, by type prefix, the element
// the attribute stands on and the attribute.
struct kept_row {
    char const* types;
    char const* element;
    char const* attribute;
    char const* reason;
};

kept_row const kept_rows[] = {
    {"korda42", "/disp_scale[1]", "high",
     "a trend's display limits go to the controller only when the trend is set to write them; a read gives the "
     "controller's own"},
    {"korda53", "/trend[", "pos",
     "the КОРДА-53 character set keeps Т, р and е as their Latin twins; a read gives the letters the controller "
     "holds"},
};

bool kept(std::string const& type, difference const& d, std::vector<bool>& used)
{
    for (std::size_t i = 0; i < std::size(kept_rows); ++i) {
        kept_row const& k = kept_rows[i];
        if (type.starts_with(k.types) && d.attribute == k.attribute && d.path.find(k.element) != std::string::npos) {
            used[i] = true;
            return true;
        }
    }
    return false;
}

// A controller written with a new document of the type and read back into another.
struct round_trip {
    std::string written;
    std::string read;
    std::string failed;
};

round_trip write_and_read(std::wstring const& type)
{
    round_trip r;
    std::unique_ptr<device> const d = device::factory::make(type);
    std::unique_ptr<device> const back = device::factory::make(type);
    if (!d || !back) {
        r.failed = "no prototype";
        return r;
    }
    r.written = sim::document(*d);
    try {
        sim::memory_controller ctl(d->raw_mod());
        d->write(ctl);
        back->read(ctl);
    } catch (std::exception const& x) {
        r.failed = x.what();
        return r;
    }
    r.read = sim::document(*back);
    return r;
}

TEST(new_documents, a_new_document_written_and_read_back_saves_the_same_text)
{
    char const* const types[] = {
        "korda42ntm", "korda42t",    "korda42tt",   "korda42vt",   "korda42vtm",  "korda46lt", "korda46t",
        "korda46vt",  "korda53_2l",  "korda53_2ln", "korda53_2lt", "korda53_2tt", "korda53l",  "korda53l2",
        "korda53lt",  "korda53lt2",  "korda53tt",   "korda53tt2",  "korda77",     "korda77l",  "korda77lm",
        "korda77nf",  "korda_mt_lt", "korda_mt_t",  "zvm2",
    };
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    std::vector<bool> used(std::size(kept_rows));
    for (char const* type : types) {
        SCOPED_TRACE(type);
        round_trip const r = write_and_read(platform::sys::utf8_to_wide(type));
        EXPECT_EQ(r.failed, "") << "the write and the read go through";
        if (!r.failed.empty())
            continue;
        std::string differ;
        for (difference const& d : parted(r.written, r.read))
            if (!kept(type, d, used))
                differ += d.text + "\n";
        EXPECT_EQ(differ, "");
    }
    device::factory::done();
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "a kept row finds no difference: " << kept_rows[i].reason;
}

} // namespace

} // namespace new_documents_test
