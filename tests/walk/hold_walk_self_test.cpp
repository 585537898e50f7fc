// The walk of what a controller holds on a small editor of one record: on a sound controller it
// finds nothing, and on each with one fault planted it finds the fault.
#include "findings.hpp"
#include "kit/walk/hold_walk.hpp"

#include "editors/device_editor.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hold_walk_self_test {

namespace {

namespace hl = ::htmlayout;

// The fault planted, one for each thing the walk checks.
enum class fault {
    none,
    // The page's list lacks code 3 and shows its first code for it.
    lacking,
    // The read leaves the letter out.
    dropped,
    // The read throws.
    throws,
    // The load leaves the switch out: a document saved and reopened loses it.
    unsaved,
    // The write refuses a document that was read.
    unwritable,
    // The dialog button warns in a message box.
    warns,
    // The dialog button opens nothing.
    no_dialog,
    // The change test throws.
    change_test_throws,
    // Showing the page clears the switch in the document.
    shown_clears,
    // Leaving the page after looking clears the switch and tells no one: the text saved after
    // looking differs, the page says it holds no edit.
    commit_clears,
    // The page refuses to be committed.
    commit_refuses,
    // Validation refuses the highest letter, which the record holds.
    refuses_highest,
};

constexpr std::array<std::string_view, 1> tab_names = {"sound"};

// The record: a code of four, a switch and a letter. A code past the four reads as 0, and the read
// says so.
constexpr unsigned record_at = 0x40;
constexpr unsigned record_size = 3;
constexpr unsigned codes = 4;
constexpr int lowest_letter = 'a';
constexpr int highest_letter = 'z';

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
    bool was_read = false;

    // The code and the letter, as the shaping sets them.
    static std::vector<kit::fields::entry_view<toy>> field_views()
    {
        kit::fields::entry_view<toy> code;
        code.key = L"code";
        code.kind = kit::fields::entry_kind::choice;
        code.rows = {L"0", L"1", L"2", L"3"};
        code.number = [](toy const& t) { return double(t.code); };
        code.set_number = [](toy& t, double v) { t.code = int(v); };
        kit::fields::entry_view<toy> letter;
        letter.key = L"letter";
        letter.kind = kit::fields::entry_kind::whole;
        letter.low = lowest_letter;
        letter.high = highest_letter;
        letter.placed = true;
        letter.number = [](toy const& t) { return double(t.letter); };
        letter.set_number = [](toy& t, double v) { t.letter = int(v); };
        return {code, letter};
    }

private:
    void do_read(protocol& p) override
    {
        was_read = true;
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
        if (F == fault::unwritable && was_read)
            throw std::runtime_error("запись не пишется");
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
        if (F != fault::unsaved)
            node.get(L"on", on);
        node.get(L"letter", letter);
    }
    void do_validate(validator& v) const override
    {
        if (F == fault::refuses_highest)
            v.check(letter != highest_letter, L"Буква не поддерживается", this, 0);
    }
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}
};

// A page of a list of codes, a switch and a button that opens a dialog. Its list offers every
// code, or lacks the last and shows the first for it.
template <fault F>
class toy_page : public editor, private hl::event_handler {
public:
    toy_page(toy<F>& d, hl::element root) : event_handler(hl::HANDLE_BEHAVIOR_EVENT), d_(d), root_(root)
    {
        std::string html = "<p><select name='code'>";
        for (unsigned c = 0; c < (F == fault::lacking ? codes - 1 : codes); ++c)
            html += "<option value='" + std::to_string(c) + "'>Код " + std::to_string(c) + "</option>";
        html += "</select></p><p><input type='checkbox' name='on'> Включено</p>";
        if (F == fault::warns || F == fault::no_dialog)
            html += "<p><button name='fedit'>Изменить</button></p>";
        root.set_html(html);
        root.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        code_ = root.find_first("[name='code']");
        on_ = root.find_first("[name='on']");
    }
    void* hwnd() override { return nullptr; }
    bool is_modified() override
    {
        if (F == fault::change_test_throws)
            throw std::runtime_error("проверка изменений");
        return shown() != d_.code || checked() != d_.on;
    }
    void refresh() override
    {
        if (F == fault::shown_clears)
            d_.on = false;
        bool const offered = F != fault::lacking || d_.code < int(codes) - 1;
        code_.set_value(hl::value(offered ? d_.code : 0));
        if (d_.on)
            on_.set_state(hl::STATE_CHECKED);
        else
            on_.set_state(0, hl::STATE_CHECKED);
    }
    void commit() override
    {
        if (F == fault::commit_refuses)
            throw std::runtime_error("страница не сохраняется");
        d_.code = shown();
        d_.on = checked();
        if (F == fault::commit_clears)
            d_.on = false;
    }
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}

private:
    int shown() const { return code_.get_value().get(-1); }
    bool checked() const { return on_.get_state(hl::STATE_CHECKED); }
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != hl::BUTTON_CLICK || target.get_attribute("name") != L"fedit")
            return false;
        if (F == fault::warns)
            platform::win::message_box(platform::win::window_of(root_), L"Код не проверен", L"Образец",
                                       platform::win::MB_OK | platform::win::MB_ICONWARNING);
        return true;
    }

    toy<F>& d_;
    hl::element root_, code_, on_;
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
std::vector<hold_walk::finding> found_on(int code, void (*bytes)(hold_walk::image&) = nullptr)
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

using hold_walk::check;
using walk_findings::has;
using walk_findings::joined;

std::string joined(std::vector<hold_walk::finding> const& found)
{
    std::vector<std::string> texts;
    for (auto const& f : found)
        texts.push_back(hold_walk::text_of(f));
    return joined(texts);
}

// Whether the walk found the check failing, with a detail that holds `part`.
bool has(std::vector<hold_walk::finding> const& found, check c, std::string const& part)
{
    return std::any_of(found.begin(), found.end(), [&](hold_walk::finding const& f) {
        return f.check == c && f.detail.find(part) != std::string::npos;
    });
}

TEST(hold_walk_finds, nothing_on_a_sound_controller_at_every_code)
{
    for (int code = 0; code < int(codes); ++code) {
        auto const found = found_on<fault::none>(code);
        EXPECT_TRUE(found.empty()) << "code " << code << ":" << joined(found);
    }
}

// What the walk finds with the fault planted, on a controller holding the code.
template <fault F>
std::vector<hold_walk::finding> planted(int code)
{
    return found_on<F>(code);
}

TEST(hold_walk_finds, the_fault_planted_in_each_toy)
{
    struct plant {
        const char* what;
        std::vector<hold_walk::finding> (*found)(int);
        int code;
        // The check it must fail and a part of the finding's detail; none: it finds nothing.
        std::optional<check> fails;
        const char* part = "";
    };
    const plant cases[] = {
        {"the list lacks the code held and shows its first", planted<fault::lacking>, 3, check::held_edit},
        {"a code the list offers is shown as held", planted<fault::lacking>, 2, std::nullopt},
        {"the read leaves the letter out", planted<fault::dropped>, 1, check::bytes_back,
         "written as read: memory: 1 bytes differ, 0x42: 71 → 61"},
        {"the read throws", planted<fault::throws>, 1, check::read,
         "Образец: ошибка извлечения конфигурации. запись не читается"},
        {"a document saved and reopened loses the switch", planted<fault::unsaved>, 1, check::reopen},
        {"the write refuses the document read", planted<fault::unwritable>, 1, check::written,
         "written as read: Образец: ошибка загрузки конфигурации. запись не пишется"},
        {"the dialog button warns", planted<fault::warns>, 1, check::message, "Код не проверен"},
        {"the dialog button opens nothing", planted<fault::no_dialog>, 1, check::dialog, "«fedit»"},
        {"the change test throws", planted<fault::change_test_throws>, 1, check::change_test, "проверка изменений"},
        {"showing the page clears the switch", planted<fault::shown_clears>, 1, check::document},
        {"leaving the page clears the switch", planted<fault::commit_clears>, 1, check::saved_text},
        {"written after looking, the switch cleared", planted<fault::commit_clears>, 1, check::bytes_back,
         "written after looking, otherwise than as read: memory: 1 bytes differ, 0x41: 01 → 00"},
        {"the page refuses to be committed", planted<fault::commit_refuses>, 1, check::commit,
         "страница не сохраняется"},
    };
    for (const auto& c : cases) {
        auto const found = c.found(c.code);
        if (!c.fails)
            EXPECT_TRUE(found.empty()) << c.what << ":" << joined(found);
        else
            EXPECT_TRUE(has(found, *c.fails, c.part)) << c.what << ": no «" << hold_walk::name_of(*c.fails)
                                                      << "» with \"" << c.part << "\" among" << joined(found);
    }
    // A read that throws ends the case: nothing else is looked at.
    EXPECT_EQ(planted<fault::throws>(1).size(), 1u);
}

// The failures settling the controller's findings against the rows gives; `where`: the name the
// rows give the controller.
std::vector<std::string> settled(std::vector<hold_walk::expected_failure> const& rows,
                                 std::vector<hold_walk::finding> const& found, std::string const& where = {})
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        hold_walk::settler settle("hold_walk_toy", rows);
        settle("the toy", found, where);
    }
    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.push_back(results.GetTestPartResult(i).message());
    return failures;
}

// A finding a row names is known; one no row names fails, and so does a row whose finding is gone.
TEST(hold_walk_settles, a_finding_against_its_rows)
{
    auto const found = planted<fault::no_dialog>(1);
    ASSERT_EQ(found.size(), 1u) << joined(found);
    const struct {
        const char* what;
        std::vector<hold_walk::expected_failure> rows;
        // A part of the failure the settling gives; none: it gives nothing.
        const char* failure;
    } cases[] = {
        {"a row names it", {{"*", "*", check::dialog, "the button opens nothing"}}, nullptr},
        {"a row naming its controller and button",
         {{"the toy", "fedit", check::dialog, "the button opens nothing"}},
         nullptr},
        {"a row of another controller",
         {{"another", "*", check::dialog, "the button opens nothing"}},
         "hold_walk_toy, controller the toy: a dialog button raised no dialog: «sound», the page: «fedit»"},
        {"a row of another button",
         {{"*", "fedit2", check::dialog, "the button opens nothing"}},
         "hold_walk_toy, controller the toy: a dialog button raised no dialog: «sound», the page: «fedit»"},
        {"a row of another check",
         {{"*", "fedit", check::message, "the button warns"}},
         "hold_walk_toy, controller the toy: a dialog button raised no dialog: «sound», the page: «fedit»"},
        {"no row names it",
         {},
         "hold_walk_toy, controller the toy: a dialog button raised no dialog: «sound», the page: «fedit»"},
        {"a row whose finding is gone",
         {{"*", "*", check::dialog, "the button opens nothing"}, {"*", "*", check::held_edit, "the list lacks code 3"}},
         "the row «the page holds an edit, closing asks» (the list lacks code 3) stands for a finding that is gone"},
        {"a row of another check is gone",
         {{"*", "fedit", check::message, "the button warns"}},
         "the row «a message came up while looking, fedit» (the button warns) stands for a finding that is gone"},
    };
    for (const auto& c : cases) {
        auto const failures = settled(c.rows, found);
        if (!c.failure)
            EXPECT_TRUE(failures.empty()) << c.what << ":" << joined(failures);
        else
            EXPECT_TRUE(has(failures, c.failure)) << c.what << ": no \"" << c.failure << "\" among" << joined(failures);
    }
}

// A row of the bytes that differ stands for those bytes alone: written as read and after looking,
// the read that leaves the letter out gives the same byte.
TEST(hold_walk_settles, a_finding_of_bytes_against_rows_of_its_bytes)
{
    auto const found = planted<fault::dropped>(1);
    ASSERT_FALSE(found.empty()) << joined(found);
    const struct {
        const char* what;
        const char* bytes;
        bool known;
    } cases[] = {
        {"the byte that differs", "memory 0x42: 71 → 61", true},
        {"another byte", "memory 0x43: 71 → 61", false},
        {"the byte taking another value", "memory 0x42: 71 → 62", false},
        {"the byte among more", "memory 0x42-0x43: 71 → 61", false},
    };
    for (const auto& c : cases) {
        auto const failures = settled({{"the toy", c.bytes, check::bytes_back, "the letter is left out"}}, found);
        if (c.known)
            EXPECT_TRUE(failures.empty()) << c.what << ":" << joined(failures);
        else
            EXPECT_TRUE(has(failures,
                            "hold_walk_toy, controller the toy: the document gives the controller other "
                            "bytes: written as read: memory: 1 bytes differ, 0x42: 71 → 61"))
                << c.what << ":" << joined(failures);
    }
}

// A code past the table, put by the case's bytes: the read names it, and the byte the case put
// comes back as 0 unnoticed; a byte the read leaves out beside it is still found.
TEST(hold_walk_finds, past_a_read_note_the_bytes_the_case_did_not_put)
{
    auto const past_table = [](hold_walk::image& held) { held.mem[record_at] = 7; };
    auto const sound = found_on<fault::none>(1, past_table);
    EXPECT_TRUE(sound.empty()) << joined(sound);
    auto const dropped = found_on<fault::dropped>(1, past_table);
    EXPECT_TRUE(has(dropped, check::bytes_back, "memory: 1 bytes differ, 0x42: 71 → 61")) << joined(dropped);
}

// A field walk that reaches nothing leaves a run's controller as the configuration is: the run
// says so.
TEST(hold_walk_finds, a_run_that_shapes_nothing)
{
    toy<fault::none> d;
    hold_walk::held_case<toy<fault::none>> c{"the toy", {}, {}};
    EXPECT_NONFATAL_FAILURE(
        hold_walk::held_by(
            d, [](auto&, toy<fault::none> const&) {}, c, held_values::run_of{1, held_values::slots}),
        "shapes no byte of the configuration");
}

// A byte the case put that the read names is excused as read only: looking that then changes it is
// found, as it is on a byte no note names.
TEST(hold_walk_finds, a_byte_a_note_names_changed_by_looking)
{
    auto const past_table_on = [](hold_walk::image& held) {
        held.mem[record_at] = 7;
        held.mem[record_at + 1] = 1;
    };
    auto const sound = found_on<fault::none>(1, past_table_on);
    EXPECT_TRUE(sound.empty()) << joined(sound);
    auto const cleared = found_on<fault::commit_clears>(1, past_table_on);
    EXPECT_TRUE(
        has(cleared, check::bytes_back, "after looking, otherwise than as read: memory: 1 bytes differ, 0x41: 01 → 00"))
        << joined(cleared);
}

// The toy's field walk: the device itself, one item.
template <fault F>
field_edits::reach<toy<F>, toy<F>> toy_itself()
{
    field_edits::reach<toy<F>, toy<F>> r;
    r.name = "toy";
    r.count = [](toy<F> const&) { return 1u; };
    r.get = [](toy<F> const& d, unsigned) { return &d; };
    r.put = [](toy<F>& d, unsigned, toy<F> const& u) { d = u; };
    r.keeper = [](toy<F> const& d) -> unit const& { return d; };
    r.with_keeper = [](toy<F>& d, std::function<void(unit&)> const& fn) { fn(d); };
    return r;
}

// What the shaping of the run's values validation refuses on the toy, as the run's findings.
template <fault F>
std::vector<hold_walk::finding> refused_in(unsigned run)
{
    toy<F> d;
    d.code = 1;
    d.letter = 'm';
    hold_walk::held_case<toy<F>> c{"the toy", {}, {}};
    auto const packed = hold_walk::held_by(
        d, [](auto& out, toy<F> const& t) { out.walk(t, toy_itself<F>()); }, c,
        held_values::run_of{run, held_values::slots});
    return packed.refused;
}

// A value the record holds that validation refuses is left as it was and found, by its unit, field
// and value, with what validation says; a row naming the field, the value or a range holding it
// knows of it, and one naming other values or a run it is not refused on stands for nothing.
TEST(hold_walk_finds, a_value_the_record_holds_that_validation_refuses)
{
    EXPECT_TRUE(refused_in<fault::none>(2).empty()) << joined(refused_in<fault::none>(2));
    EXPECT_TRUE(refused_in<fault::refuses_highest>(0).empty()) << joined(refused_in<fault::refuses_highest>(0));
    auto const found = refused_in<fault::refuses_highest>(2);
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_EQ(found[0].check, check::refused);
    EXPECT_EQ(found[0].what, "toy/letter = 122");
    EXPECT_TRUE(has(found, check::refused, "toy/letter = 122 on item 0: Буква не поддерживается")) << joined(found);

    constexpr const char* found_text =
        "hold_walk_toy, controller the toy: validation refuses a value the record holds: toy/letter = 122";
    constexpr const char* why = "the letter past «y» is none";
    const struct {
        const char* what;
        std::vector<hold_walk::expected_failure> rows;
        const char* where;
        // A part of the failure the settling gives; none: it gives nothing.
        const char* failure;
    } cases[] = {
        {"a row of the field", {{"highest", "toy/letter", check::refused, why}}, "highest", nullptr},
        {"a row of the value", {{"*", "toy/letter = 122", check::refused, why}}, "highest", nullptr},
        {"a row of a range holding it", {{"highest", "*/letter = 120..122", check::refused, why}}, "highest", nullptr},
        {"no row", {}, "highest", found_text},
        {"a row of another value", {{"*", "toy/letter = 121", check::refused, why}}, "highest", found_text},
        {"a row of a range past it", {{"*", "toy/letter = 97..121", check::refused, why}}, "highest", found_text},
        {"a row of another field", {{"*", "toy/code", check::refused, why}}, "highest", found_text},
        {"a row of another check", {{"*", "toy/letter", check::bytes_back, why}}, "highest", found_text},
        {"a row of another run", {{"lowest", "toy/letter", check::refused, why}}, "highest", found_text},
    };
    for (const auto& c : cases) {
        auto const failures = settled(c.rows, found, c.where);
        if (!c.failure)
            EXPECT_TRUE(failures.empty()) << c.what << ":" << joined(failures);
        else
            EXPECT_TRUE(has(failures, c.failure)) << c.what << ": no \"" << c.failure << "\" among" << joined(failures);
    }
    // A row of the value is stale on a run that refuses nothing, and applies to no case but a run.
    auto const stale = settled({{"*", "toy/letter = 122", check::refused, why}}, {}, "lowest");
    EXPECT_TRUE(has(stale, "stands for a finding that is gone")) << joined(stale);
    auto const off_run = settled({{"*", "toy/letter = 122", check::refused, why}}, {});
    EXPECT_TRUE(off_run.empty()) << joined(off_run);
}

} // namespace

} // namespace hold_walk_self_test
