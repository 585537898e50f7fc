// The sequence walk on a small editor of schemes and the links that go to them by number: on the
// sound editor it finds nothing, and with one fault planted it fails, naming what caught it.
#include "findings.hpp"
#include "kit/walk/sequence_walk.hpp"

#include "editors/device_editor.hpp"
#include "editors/page_fields.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sequence_walk_self_test {

namespace {

namespace hl = ::htmlayout;

constexpr std::array<std::string_view, 3> tab_names = {"params", "msch", "links"};

// The fault the editor holds.
enum class fault {
    none,
    // A scheme deleted, the links past it keep their numbers.
    not_renumbered,
    // The mode ticked sets the first link to no scheme.
    reset_by_mode,
    // The read leaves the byte of the mark out (the comparison does not look at it).
    read_drops_mark,
    // The save leaves the mode out: the document saved and reopened loses it.
    save_drops_mode,
    // The controller refuses the mode ticked, and validation lets it through.
    controller_refuses_mode,
    // The load leaves the mode out: the document saved and reopened saves another text.
    load_drops_mode,
    // The schemes' page refuses to be committed once a scheme is added.
    commit_refuses_added,
    // A scheme deleted, the links past it keep their numbers, and validation names them with a
    // record the window leads to the links' page with; or, with the second, to no page.
    refused_led,
    refused_nowhere,
    // As refused_led, the record naming the link by its holder's own cause, from 10.
    refused_led_from_10,
    // The mode ticked sets a byte the document does not keep, and cleared leaves it set: the
    // document set back is the one before, the image it writes is not.
    unsaved_by_mode,
    // The mode once ticked is written on until the document is opened again: the device keeps it,
    // and no save writes it.
    mode_remembered,
    // The last kind of the list sets the second link to no scheme.
    reset_by_last_kind,
    // The third board sets the first link to no scheme.
    reset_by_third_board,
};

fault planted = fault::none;

// The links keep their numbers when a scheme is deleted.
bool unrenumbered()
{
    return planted == fault::not_renumbered || planted == fault::refused_led || planted == fault::refused_nowhere
           || planted == fault::refused_led_from_10;
}

constexpr unsigned names_at = 0x10, links_at = 0x100, mode_at = 0x200, mark_at = 0x201, shade_at = 0x202,
                   kind_at = 0x203, board_at = 0x204;
constexpr std::size_t most_schemes = 5, name_size = 16;

// Schemes by their names; links that each go to a scheme by its number from 1 (0: none); a mode,
// a kind, a board and a mark the controller keeps.
class toy : public device {
public:
    std::wstring name() const override { return L"Образец"; }
    std::wstring class_name() const override { return L"sequence_toy"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<toy>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return {1}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

    std::vector<std::wstring> schemes = {L"Первая", L"Вторая", L"Третья"};
    std::vector<unsigned> links = {2, 3};
    bool mode = false;
    unsigned kind = 0, board = 1;
    unsigned mark = 7;
    // Written, never saved.
    bool shade = false;
    // The links a delete left on another scheme, for validation to name.
    std::array<bool, 2> unsure = {};
    // The mode was ticked since the document was made or opened.
    bool ticked = false;

    void set_mode(bool on)
    {
        if (planted == fault::reset_by_mode && on != mode)
            links[0] = 0;
        if (planted == fault::unsaved_by_mode && on)
            shade = true;
        mode = on;
        ticked = ticked || on;
    }

    void set_kind(unsigned k)
    {
        if (planted == fault::reset_by_last_kind && k == 5 && k != kind)
            links[1] = 0;
        kind = k;
    }

    void set_board(unsigned b)
    {
        if (planted == fault::reset_by_third_board && b == 3 && b != board)
            links[0] = 0;
        board = b;
    }

    void erase_scheme(std::size_t i)
    {
        schemes.erase(schemes.begin() + std::ptrdiff_t(i));
        if (unrenumbered()) {
            for (std::size_t k = 0; k < links.size(); ++k)
                unsure[k] = unsure[k] || links[k] > i;
            return;
        }
        for (unsigned& to : links)
            to = to == i + 1 ? 0 : to > i + 1 ? to - 1 : to;
    }

private:
    void do_read(protocol& p) override
    {
        std::vector<unsigned char> b(0x210);
        p.read_mem(0, b.data(), unsigned(b.size()));
        schemes.resize(std::min<std::size_t>(b[0], most_schemes));
        for (std::size_t i = 0; i < schemes.size(); ++i) {
            schemes[i].clear();
            for (std::size_t k = 0; k < name_size / 2 && b[names_at + name_size * i + 2 * k]; ++k)
                schemes[i] +=
                    wchar_t(b[names_at + name_size * i + 2 * k] | b[names_at + name_size * i + 2 * k + 1] << 8);
        }
        for (std::size_t i = 0; i < links.size(); ++i)
            links[i] = b[links_at + i];
        mode = b[mode_at] != 0;
        kind = b[kind_at];
        board = b[board_at];
        mark = planted == fault::read_drops_mark ? 0 : b[mark_at];
    }
    std::vector<unsigned char> record() const
    {
        std::vector<unsigned char> b(0x210);
        b[0] = static_cast<unsigned char>(schemes.size());
        for (std::size_t i = 0; i < schemes.size(); ++i)
            for (std::size_t k = 0; k < std::min(schemes[i].size(), name_size / 2 - 1); ++k) {
                b[names_at + name_size * i + 2 * k] = static_cast<unsigned char>(schemes[i][k]);
                b[names_at + name_size * i + 2 * k + 1] = static_cast<unsigned char>(schemes[i][k] >> 8);
            }
        for (std::size_t i = 0; i < links.size(); ++i)
            b[links_at + i] = static_cast<unsigned char>(links[i]);
        b[mode_at] = mode || (planted == fault::mode_remembered && ticked);
        b[mark_at] = static_cast<unsigned char>(mark);
        b[shade_at] = shade;
        b[kind_at] = static_cast<unsigned char>(kind);
        b[board_at] = static_cast<unsigned char>(board);
        return b;
    }
    void do_write(protocol& p) const override
    {
        if (planted == fault::controller_refuses_mode && mode)
            throw std::runtime_error("контроллер не принимает режим");
        const auto b = record();
        p.write_mem(0, b.data(), unsigned(b.size()));
    }
    void do_verify(protocol& p) const override
    {
        std::vector<unsigned char> b(0x210);
        p.read_mem(0, b.data(), unsigned(b.size()));
        auto mine = record();
        b[mark_at] = mine[mark_at];
        if (b != mine)
            throw std::runtime_error("конфигурация в контроллере другая");
    }
    void do_save(s11n::storage& node) const override
    {
        device::do_save(node);
        s11n::storage& m = node.put_child(L"mschs");
        for (const auto& s : schemes)
            m.put_child(L"msch").put(L"name", s, true);
        s11n::storage& l = node.put_child(L"links");
        for (unsigned to : links)
            l.put_child(L"link").put(L"next", to);
        if (planted != fault::save_drops_mode)
            node.put(L"mode", mode);
        node.put(L"kind", kind);
        node.put(L"board", board);
        node.put(L"mark", mark);
    }
    void do_load(const s11n::storage& node) override
    {
        device::do_load(node);
        schemes.clear();
        for (const auto& c : node.get_child(L"mschs"))
            schemes.push_back(c.get_child(L"name").value());
        std::size_t i = 0;
        for (const auto& c : node.get_child(L"links"))
            if (i < links.size())
                c.get(L"next", links[i++]);
        if (planted != fault::load_drops_mode)
            node.get(L"mode", mode);
        node.get(L"kind", kind);
        node.get(L"board", board);
        node.get(L"mark", mark);
    }
    void do_validate(validator& v) const override
    {
        if (planted == fault::refused_led || planted == fault::refused_nowhere || planted == fault::refused_led_from_10)
            for (std::size_t i = 0; i < links.size(); ++i)
                v.check(!unsure[i], L"Переход ведёт на другую мнемосхему", this,
                        int(i) + (planted == fault::refused_led_from_10 ? 10 : 1));
    }
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}
};

// A page that shows nothing of its own.
class blank_page : public editor {
public:
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return false; }
    void refresh() override {}
    void commit() override {}
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}
};

// The mode's box, the list of kinds and the boards' radio buttons.
class params_page : public blank_page {
public:
    params_page(toy& d, hl::element root)
        : d_(d),
          mode_(root.find_first("[name='mode']")),
          kind_(root.find_first("[name='kind']")),
          boards_(root.find_first("[name='boards']"))
    {}
    bool is_modified() override { return checked() != d_.mode || kind() != d_.kind || board() != d_.board; }
    void refresh() override
    {
        if (d_.mode)
            mode_.set_state(hl::STATE_CHECKED);
        else
            mode_.set_state(0, hl::STATE_CHECKED);
        kind_.set_value(hl::value(int(d_.kind)));
        kit::set_radio_value(boards_, hl::value(int(d_.board)));
    }
    void commit() override
    {
        d_.set_mode(checked());
        d_.set_kind(kind());
        d_.set_board(board());
    }

private:
    bool checked() const { return mode_.get_state(hl::STATE_CHECKED); }
    unsigned kind() const { return unsigned(kind_.get_value().get(0)); }
    unsigned board() const { return unsigned(kit::get_radio_value(boards_).get(1)); }
    toy& d_;
    hl::element mode_, kind_, boards_;
};

// The schemes in a list, one added or the one selected deleted at once.
class msch_page : public blank_page, private hl::event_handler {
public:
    msch_page(toy& d, hl::element root) : event_handler(hl::HANDLE_BEHAVIOR_EVENT), d_(d), root_(root)
    {
        root.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    void commit() override
    {
        if (planted == fault::commit_refuses_added && d_.schemes.size() > 3)
            throw std::runtime_error("мнемосхемы не сохраняются");
    }
    void refresh() override
    {
        std::size_t i = 0;
        for (hl::element o : root_.find_all(".nav option"))
            if (i++ < d_.schemes.size())
                o.set_state(0, hl::STATE_DISABLED);
            else
                o.set_state(hl::STATE_DISABLED);
    }

private:
    bool on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != hl::BUTTON_CLICK)
            return false;
        const std::wstring name = target.get_attribute("name");
        if (name == L"add_msch_butt" && d_.schemes.size() < most_schemes)
            d_.schemes.push_back(L"Новая");
        else if (name == L"del_msch_butt") {
            const long key = std::wcstol(root_.find_first(".nav").get_value().to_string().c_str(), nullptr, 10);
            if (key >= 1000 && std::size_t(key / 1000) <= d_.schemes.size())
                d_.erase_scheme(std::size_t(key / 1000 - 1));
        } else
            return false;
        refresh();
        return true;
    }

    toy& d_;
    hl::element root_;
};

// The links, which say nothing of their own: a record of a link leads here, with the fault that
// lets it.
class links_page : public blank_page {
public:
    bool navigate(const unit::validator::record&) override
    {
        return planted == fault::refused_led || planted == fault::refused_led_from_10;
    }
};

std::unique_ptr<editor> toy::make_editor(void* parent)
{
    return std::make_unique<kit::device_editor>(static_cast<platform::win::HWND>(parent), [this](hl::element root) {
        std::vector<std::unique_ptr<editor>> pages;
        pages.push_back(std::make_unique<params_page>(*this, root.find_first("div[name='params']")));
        pages.push_back(std::make_unique<msch_page>(*this, root.find_first("div[name='msch']")));
        pages.push_back(std::make_unique<links_page>());
        return pages;
    });
}

struct traits {
    using device = toy;
    using frame = kit::device_editor;
    using page = editor;
    static const auto& tabs() { return tab_names; }
    static hl::value value(const hl::element& e) { return e.get_value(); }
};

const reference_rows::family rows = {{{"links/link", {}, "next", "mschs/msch", 1}}, {}};
// The same, the device's records naming its links from 10.
const reference_rows::family rows_from_10 = {{{"links/link", {}, "next", "mschs/msch", 1, nullptr, nullptr, 10}}, {}};

// The links read as going to channels told apart by their number alone (their items' text empty);
// with the second, a link goes to one only while its number is not 0.
const references::channel_names numbered = [](const device&, long n) -> std::optional<references::channel_item> {
    if (n < 0 || n >= 8)
        return std::nullopt;
    return references::channel_item{"К" + std::to_string(n + 1), ""};
};
const reference_rows::family channel_rows = {{{"links/link", {}, "next", references::channels, 1}}, {}, numbered};
const reference_rows::family conditioned_rows = {
    {{"links/link", {{"next", "!0"}}, "next", references::channels, 1}}, {}, numbered};

using known = std::vector<sequence_walk::expected_failure>;

// What the walk found with the fault planted, the rows and the findings by decision given, and
// every failure it gave (a row that stands for nothing fails too).
struct walked {
    std::vector<sequence_walk::finding> findings;
    std::vector<std::string> failures;
};

walked failures_with(fault f, const reference_rows::family& family = rows, known k = {})
{
    planted = f;
    walked out;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        out.findings = sequence_walk::walk<traits>(toy{}, family, std::move(k));
    }
    planted = fault::none;
    for (int i = 0; i < results.size(); ++i)
        out.failures.push_back(results.GetTestPartResult(i).message());
    return out;
}

using sequence_walk::check;
using walk_findings::has;
using walk_findings::joined;

// Whether the walk found the check failing where its step and detail hold `part`.
bool has(const std::vector<sequence_walk::finding>& found, check c, const std::string& part)
{
    return std::any_of(found.begin(), found.end(), [&](const sequence_walk::finding& f) {
        const std::string told = (f.step.empty() ? "" : "step \"" + f.step + "\": ") + f.detail;
        return f.check == c && told.find(part) != std::string::npos;
    });
}

TEST(sequence_walk_finds, nothing_on_the_sound_editor)
{
    const auto failures = failures_with(fault::none).failures;
    EXPECT_TRUE(failures.empty()) << joined(failures);
}

// Whether the second link now goes to the scheme after the one it went to.
bool past_its_scheme(const sequence_walk::finding& f)
{
    return f.now.value == f.was.value;
}

bool never(const sequence_walk::finding&)
{
    return false;
}

const char* const scheme_deleted = "scheme 1 deleted («Удалить мнемосхему», «Да»)";

TEST(sequence_walk_finds, the_fault_planted)
{
    const std::string deleted = "step \"scheme 1 deleted («Удалить мнемосхему», «Да»)\"";
    const struct {
        const char* what;
        fault f;
        reference_rows::family family;
        known k;
        // The check the walk must find failing, where its step and detail hold `part`; none: the
        // walk finds nothing, and gives no failure but the one `part` names, if any (a row that
        // stands for nothing).
        std::optional<check> fails;
        std::string part;
    } cases[] = {
        {"the second link goes on to the number its scheme had: now the scheme after it",
         fault::not_renumbered,
         rows,
         {},
         check::reference_named,
         deleted + ": links/link 2, field next: referred to mschs/msch 3"},
        {"the first link loses its scheme to a box elsewhere",
         fault::reset_by_mode,
         rows,
         {},
         check::reference_named,
         "params: mode → ticked\": links/link 1, field next: referred to mschs/msch 1"},
        {"the second link loses its scheme to the last kind of a long list, which only its sample's last option "
         "meets",
         fault::reset_by_last_kind,
         rows,
         {},
         check::reference_named,
         "params: kind 0 → 5\": links/link 2, field next: referred to mschs/msch 2"},
        {"the first link loses its scheme to the third board, the second radio button not checked",
         fault::reset_by_third_board,
         rows,
         {},
         check::reference_named,
         "params: board → 3\": links/link 1, field next: referred to mschs/msch 1"},
        {"the first link the third board took stays lost when the first is chosen back, though the change is kept "
         "by decision: the row of the step to the board does not name the step back",
         fault::reset_by_third_board,
         rows,
         {{"params: board → 3", "links/link/next", check::reference_named, "kept"}},
         check::set_back,
         "params: board → 3, chosen back\": "},
        {"the first link goes to no channel for the one it went to, though neither has a text",
         fault::reset_by_mode,
         channel_rows,
         {},
         check::reference_named,
         "params: mode → ticked\": links/link 1, field next: referred to channel К1 \"\", now to none (0)"},
        {"the first link falls out of its row's condition, though no channel has a text",
         fault::reset_by_mode,
         conditioned_rows,
         {},
         check::reference_named,
         "params: mode → ticked\": links/link 1, field next: referred to channel К1 \"\", now to nothing (out of "
         "the row's condition)"},
        {"the first link the box took stays lost when the box is cleared again, though the change is kept "
         "by decision",
         fault::reset_by_mode,
         rows,
         {{"params: mode → ticked", "links/link/next", check::reference_named, "kept"}},
         check::set_back,
         "params: mode → ticked, chosen back\": "},
        {"the first link the box took stays lost when the box is cleared again, both by decision",
         fault::reset_by_mode,
         rows,
         {{"params: mode → ticked", "links/link/next", check::reference_named, "kept"},
          {"params: mode → ticked, chosen back", "links/link/next", check::reference_named, "kept"},
          {"params: mode → ticked, chosen back", "*/links/link/next", check::set_back, "kept"}},
         std::nullopt,
         ""},
        {"the first link the box took stays lost when the box is cleared again, a row of another field",
         fault::reset_by_mode,
         rows,
         {{"params: mode → ticked", "links/link/next", check::reference_named, "kept"},
          {"params: mode → ticked, chosen back", "*/mode", check::set_back, "kept"}},
         check::set_back,
         "params: mode → ticked, chosen back\": "},
        {"the mode ticked and cleared again leaves a byte the document does not keep written otherwise",
         fault::unsaved_by_mode,
         rows,
         {},
         check::set_back,
         "params: mode → ticked, chosen back\": the document is the one before, the image written is not: memory: 1 "
         "bytes "
         "differ, 0x202: 00 → 01"},
        {"the mode cleared again is still written on: the document saved and reopened writes it off",
         fault::mode_remembered,
         rows,
         {},
         check::written_reopened,
         "params: mode → ticked, chosen back\": saved and reopened, the document writes other bytes: memory: 1 bytes "
         "differ, "
         "0x200: 01 → 00"},
        {"the mark is not read back: the document read back writes 0 where the controller held 7",
         fault::read_drops_mark,
         rows,
         {},
         check::controller,
         "the document read back writes other bytes than the controller held: memory: 1 bytes differ, 0x201: 07 → "
         "00"},
        {"the mode is not saved: the document saved and reopened writes 0 where the controller holds 1",
         fault::save_drops_mode,
         rows,
         {},
         check::controller,
         "the document saved and reopened writes other bytes than the controller held: memory: 1 bytes differ, "
         "0x200: 01 → 00"},
        {"the controller refuses what validation lets through",
         fault::controller_refuses_mode,
         rows,
         {},
         check::controller,
         "params: mode → ticked\": "},
        {"the mode is not loaded: the document saved and reopened is another",
         fault::load_drops_mode,
         rows,
         {},
         check::reopen,
         "params: mode → ticked\""},
        {"the schemes' page refuses to be committed",
         fault::commit_refuses_added,
         rows,
         {},
         check::commit,
         "step \"«Добавить мнемосхему»\": мнемосхемы не сохраняются"},
        {"a link left unrenumbered, refused with a record that leads to it",
         fault::refused_led,
         rows,
         {},
         std::nullopt,
         ""},
        {"a link left unrenumbered, refused with a record of its holder by the cause the row gives it",
         fault::refused_led_from_10,
         rows_from_10,
         {},
         std::nullopt,
         ""},
        {"a link left unrenumbered, refused with a record of its holder by a cause that names another link",
         fault::refused_led_from_10,
         rows,
         {},
         check::reference_named,
         deleted + ": links/link 2, field next: referred to mschs/msch 3"},
        {"a link left unrenumbered, refused with a record that leads nowhere",
         fault::refused_nowhere,
         rows,
         {},
         check::record_leads,
         deleted + ": links/link 2, field next: the record \"Переход ведёт на другую мнемосхему\""},
        {"a field naming a scheme that no row reads", fault::none, {{}, {}}, {}, check::field_read, "links/link/next"},
        {"a link left unrenumbered, kept by decision for the link it names",
         fault::not_renumbered,
         rows,
         {{.where = scheme_deleted,
           .what = "links/link/next",
           .check = check::reference_named,
           .reason = "kept",
           .when = past_its_scheme}},
         std::nullopt,
         ""},
        {"a link left unrenumbered, kept by decision for no link",
         fault::not_renumbered,
         rows,
         {{.where = scheme_deleted,
           .what = "links/link/next",
           .check = check::reference_named,
           .reason = "kept",
           .when = never}},
         check::reference_named,
         deleted + ": links/link 2, field next: referred to mschs/msch 3"},
        {"a reference kept by decision that changes no more",
         fault::none,
         rows,
         {{.where = scheme_deleted,
           .what = "links/link/next",
           .check = check::reference_named,
           .reason = "kept",
           .when = past_its_scheme}},
         std::nullopt,
         "a row finds nothing: step \"scheme 1 deleted («Удалить мнемосхему», «Да»)\", links/link/next: validation "
         "does not name the reference changed (kept)"},
        {"a link left unrenumbered, kept by decision on another link",
         fault::not_renumbered,
         rows,
         {{scheme_deleted, "links/link 1/next", check::reference_named, "kept"}},
         check::reference_named,
         deleted + ": links/link 2, field next: referred to mschs/msch 3"},
        {"a link left unrenumbered, kept by decision on another step",
         fault::not_renumbered,
         rows,
         {{"«Добавить мнемосхему»", "links/link/next", check::reference_named, "kept"}},
         check::reference_named,
         deleted + ": links/link 2, field next: referred to mschs/msch 3"},
        {"a link left unrenumbered, a row of its step and link for another check",
         fault::not_renumbered,
         rows,
         {{scheme_deleted, "links/link/next", check::record_leads, "kept"}},
         check::reference_named,
         deleted + ": links/link 2, field next: referred to mschs/msch 3"},
        {"the controller refusing by decision",
         fault::controller_refuses_mode,
         rows,
         {{"params: mode → ticked", "verify", check::controller, "refused"}},
         std::nullopt,
         ""},
        {"the controller refusing, a row of its step for the reading back",
         fault::controller_refuses_mode,
         rows,
         {{"params: mode → ticked", "read back", check::controller, "refused"}},
         check::controller,
         "params: mode → ticked\": "},
        {"the controller refusing, a row of its step for another check",
         fault::controller_refuses_mode,
         rows,
         {{"params: mode → ticked", "*", check::reopen, "refused"}},
         check::controller,
         "params: mode → ticked\": "},
        {"the mode not loaded by decision, and a row of a step the fault does not reach",
         fault::load_drops_mode,
         rows,
         {{"params: mode → ticked", "*", check::reopen, "not loaded"},
          {"params: mode → ticked", "read back", check::controller, "not loaded"},
          {"params: mode → ticked, chosen back", "*", check::reopen, "not loaded"}},
         std::nullopt,
         "a row finds nothing: step \"params: mode → ticked, chosen back\", *: saved and reopened, the document is "
         "another (not "
         "loaded)"},
        {"a step failing by decision that fails no more",
         fault::none,
         rows,
         {{"params: mode → ticked", "verify", check::controller, "refused"}},
         std::nullopt,
         "a row finds nothing: step \"params: mode → ticked\", verify: validation passes, the controller fails "
         "(refused)"},
    };
    for (const auto& c : cases) {
        const auto got = failures_with(c.f, c.family, c.k);
        if (c.fails) {
            EXPECT_TRUE(has(got.findings, *c.fails, c.part))
                << c.what << ": no «" << sequence_walk::name_of(*c.fails) << "» with \"" << c.part << "\" among"
                << joined(got.failures);
            continue;
        }
        EXPECT_TRUE(got.findings.empty()) << c.what << ":" << joined(got.failures);
        if (c.part.empty())
            EXPECT_TRUE(got.failures.empty()) << c.what << ":" << joined(got.failures);
        else
            EXPECT_TRUE(has(got.failures, c.part))
                << c.what << ": no \"" << c.part << "\" among" << joined(got.failures);
    }
}

// The walk started from links to no scheme, with the rows named empty by design given; its
// findings and failures.
walked from_no_links(std::vector<sequence_walk::empty_row> empty)
{
    planted = fault::none;
    toy start;
    start.links = {0, 0};
    walked out;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        sequence_walk::run<traits> r(start, rows, {}, std::move(empty));
        out.findings = r.findings();
    }
    for (int i = 0; i < results.size(); ++i)
        out.failures.push_back(results.GetTestPartResult(i).message());
    return out;
}

TEST(sequence_walk_fails, a_row_that_finds_no_reference_where_it_starts_unless_named_empty)
{
    const walked unnamed = from_no_links({});
    EXPECT_TRUE(has(unnamed.findings, check::row_finds, "links/link, next")) << joined(unnamed.failures);
    const walked named = from_no_links({{"links/link, next", "no link in the example"}});
    EXPECT_TRUE(named.failures.empty()) << joined(named.failures);
    // Named empty, a row that finds its reference fails as a stale name.
    planted = fault::none;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        sequence_walk::run<traits> r(
            toy{}, rows, {}, std::vector<sequence_walk::empty_row>{{"links/link, next", "no link in the example"}});
    }
    ASSERT_EQ(results.size(), 1);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("a row named empty by design finds a reference"),
              std::string::npos)
        << results.GetTestPartResult(0).message();
}

TEST(sequence_walk_prints, each_option_it_set_each_setting_to)
{
    planted = fault::none;
    ::testing::internal::CaptureStdout();
    sequence_walk::walk<traits>(toy{}, rows);
    const std::string out = ::testing::internal::GetCapturedStdout();
    for (const char* line : {"\n  params: mode: ticked\n", "\n  params: kind: 1 2 3 5\n", "\n  params: board: 2 3\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " not in:\n" << out;
}

} // namespace

} // namespace sequence_walk_self_test
