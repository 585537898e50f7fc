// The walk of what a controller holds on a small editor of one record: on a sound controller it
// finds nothing, and on each with one fault planted it finds the fault.
#include "kit/walk/hold_walk.hpp"

#include "editors/device_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hold_walk_self_test {

namespace {

namespace hl = ::htmlayout;

// The fault planted: the page's list lacks code 3 and shows its first code for it; the read leaves
// the letter out; the read throws.
enum class fault { none, lacking, dropped, throws };

constexpr std::array<std::string_view, 1> tab_names = {"sound"};

// The record: a code of four, a switch and a letter. A code past the four reads as 0, and the read
// says so.
constexpr unsigned record_at = 0x40;
constexpr unsigned record_size = 3;
constexpr unsigned codes = 4;

template <fault F>
class toy : public device {
public:
    std::wstring name() const override { return L"Образец"; }
    std::wstring class_name() const override { return L"hold_walk_toy"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<toy>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return {1}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

    int code = 0;
    bool on = false;
    int letter = 'a';

private:
    void do_read(protocol& p) override
    {
        if (F == fault::throws)
            throw std::runtime_error("запись не читается");
        unsigned char b[record_size] = {};
        p.read_mem(record_at, b, record_size);
        code = b[0];
        on = b[1] != 0;
        if (F != fault::dropped)
            letter = b[2];
        if (code >= int(codes)) {
            p.add_read_note(L"код вне таблицы, считан как 0");
            code = 0;
        }
    }
    void do_write(protocol& p) const override
    {
        unsigned char const b[record_size] = {static_cast<unsigned char>(code), static_cast<unsigned char>(on),
                                              static_cast<unsigned char>(letter)};
        p.write_mem(record_at, b, record_size);
    }
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override
    {
        device::do_save(node);
        node.put(L"code", code);
        node.put(L"on", on);
        node.put(L"letter", letter);
    }
    void do_load(const s11n::storage& node) override
    {
        device::do_load(node);
        node.get(L"code", code);
        node.get(L"on", on);
        node.get(L"letter", letter);
    }
    void do_validate(validator&) const override {}
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}
};

// A page of a list of codes and a switch. Its list offers every code, or lacks the last and shows
// the first for it.
template <fault F>
class toy_page : public editor {
public:
    toy_page(toy<F>& d, hl::element root) : d_(d)
    {
        std::string html = "<p><select name='code'>";
        for (unsigned c = 0; c < (F == fault::lacking ? codes - 1 : codes); ++c)
            html += "<option value='" + std::to_string(c) + "'>Код " + std::to_string(c) + "</option>";
        html += "</select></p><p><input type='checkbox' name='on'> Включено</p>";
        root.set_html(html);
        code_ = root.find_first("[name='code']");
        on_ = root.find_first("[name='on']");
    }
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return shown() != d_.code || checked() != d_.on; }
    void refresh() override
    {
        bool const offered = F != fault::lacking || d_.code < int(codes) - 1;
        code_.set_value(hl::value(offered ? d_.code : 0));
        if (d_.on)
            on_.set_state(hl::STATE_CHECKED);
        else
            on_.set_state(0, hl::STATE_CHECKED);
    }
    void commit() override
    {
        d_.code = shown();
        d_.on = checked();
    }
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}

private:
    int shown() const { return code_.get_value().get(-1); }
    bool checked() const { return on_.get_state(hl::STATE_CHECKED); }

    toy<F>& d_;
    hl::element code_, on_;
};

template <fault F>
std::unique_ptr<editor> toy<F>::make_editor(void* parent)
{
    return std::make_unique<kit::device_editor>(static_cast<platform::win::HWND>(parent), [this](hl::element root) {
        std::vector<std::unique_ptr<editor>> pages;
        pages.push_back(std::make_unique<toy_page<F>>(*this, root.find_first("div[name='sound']")));
        return pages;
    });
}

template <fault F>
struct traits {
    using device = toy<F>;
    using frame = kit::device_editor;
    using page = editor;
    static const auto& tabs() { return tab_names; }
};

// What the walk finds on a controller holding the toy's record, with the bytes changed by `bytes`.
template <fault F>
std::vector<std::string> found_on(int code, void (*bytes)(hold_walk::image&) = nullptr)
{
    toy<F> d;
    d.code = code;
    d.on = true;
    d.letter = 'q';
    hold_walk::held_case<toy<F>> c{"the toy", {}, {}};
    if (bytes)
        c.bytes = [bytes](hold_walk::image& held, toy<F> const&) { bytes(held); };
    return hold_walk::walk<traits<F>>(hold_walk::held_by(
        d, [](auto&, toy<F> const&) {}, c, std::nullopt));
}

bool has(const std::vector<std::string>& found, const std::string& text)
{
    return std::any_of(found.begin(), found.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& found)
{
    std::string out;
    for (const auto& f : found)
        out += "\n" + f;
    return out;
}

TEST(hold_walk_finds, nothing_on_a_sound_controller_at_every_code)
{
    for (int code = 0; code < int(codes); ++code) {
        auto const found = found_on<fault::none>(code);
        EXPECT_TRUE(found.empty()) << "code " << code << ":" << joined(found);
    }
}

TEST(hold_walk_finds, the_fault_planted_in_each_toy)
{
    // The list lacks the code held and shows its first: the page holds an edit.
    auto const lacking = found_on<fault::lacking>(3);
    EXPECT_TRUE(has(lacking, "the page holds an edit")) << joined(lacking);
    // A code the list offers is shown as held.
    auto const offered = found_on<fault::lacking>(2);
    EXPECT_TRUE(offered.empty()) << joined(offered);
    // The read leaves the letter out: the document writes another byte than held.
    auto const dropped = found_on<fault::dropped>(1);
    EXPECT_TRUE(has(dropped,
                    "written as read, the document gives the controller other bytes: memory: 1 bytes "
                    "differ, 0x42: 71 → 61"))
        << joined(dropped);
    // The read throws: the controller is refused, which is a finding.
    auto const throws = found_on<fault::throws>(1);
    ASSERT_EQ(throws.size(), 1u) << joined(throws);
    EXPECT_TRUE(has(throws, "the read refuses the controller: ") && has(throws, "запись не читается"))
        << joined(throws);
}

// A code past the table, put by the case's bytes: the read names it, and the byte the case put
// comes back as 0 unnoticed; a byte the read leaves out beside it is still found.
TEST(hold_walk_finds, past_a_read_note_the_bytes_the_case_did_not_put)
{
    auto const past_table = [](hold_walk::image& held) { held.mem[record_at] = 7; };
    auto const sound = found_on<fault::none>(1, past_table);
    EXPECT_TRUE(sound.empty()) << joined(sound);
    auto const dropped = found_on<fault::dropped>(1, past_table);
    EXPECT_TRUE(has(dropped, "memory: 1 bytes differ, 0x42: 71 → 61")) << joined(dropped);
}

} // namespace

} // namespace hold_walk_self_test
