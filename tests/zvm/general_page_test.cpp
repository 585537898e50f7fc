// The page "Общие" of a ЗВМ-12/24 document: the connection mode and the tabs that follow it.
#include "zvm/zvm_settings_pages.hpp"
#include "page_fixture.hpp"
#include "kit/navigate_walk.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zvm_test {
namespace general_page_test {

namespace {

using zvm::sound_level_definition;
using zvm::zvm_general_editor;

struct general_page : page_driver {
    explicit general_page(zvm2& d) : page_driver(d, "general") {}

    zvm_general_editor& editor() const { return page<zvm_general_editor>(); }
};

constexpr auto single = net_mode_definition::single, slave = net_mode_definition::slave,
               master = net_mode_definition::master;
constexpr auto master_mode = master;

TEST(zvm_general_page, the_mode_chosen_enables_its_network_tab_and_the_address_before_any_commit)
{
    const struct {
        net_mode_definition::value_type from, chosen;
        bool net_params, extern_chans, addr;
    } rows[] = {
        {single, master, false, true, false}, {single, slave, true, false, true}, {master, single, false, false, false},
        {slave, master, false, true, false},  {master, slave, true, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + "->" + std::to_string(r.chosen));
        zvm2 dev = in_mode(r.from);
        general_page p(dev);
        p.choose("mode", r.chosen);
        EXPECT_EQ(tab_enabled(p.w, "net_params"), r.net_params);
        EXPECT_EQ(tab_enabled(p.w, "extern_chans"), r.extern_chans);
        EXPECT_EQ(p.named("addr").enabled(), r.addr);
        EXPECT_EQ(dev.mode().value(), r.from) << "the model changes on commit";
        EXPECT_EQ(dev.net_inps().zvm_mode(), int(r.from));
        EXPECT_TRUE(p.editor().is_modified());
        p.w.show("params");
        EXPECT_EQ(dev.mode().value(), r.chosen);
        EXPECT_EQ(dev.net_inps().zvm_mode(), int(r.chosen)) << "the lists follow the committed mode";
    }
}

// An address past the five bits the record keeps is refused, and the record leads to the address.
TEST(zvm_general_page, an_address_the_record_cannot_hold_leads_to_its_field)
{
    zvm2 dev = in_mode(slave);
    dev.gen().set_addr(40);
    unit::validator v(dev);
    dev.validate(v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->source(), &dev.gen());
    general_page p(dev);
    p.w.show("params");
    ASSERT_TRUE(p.w.ed->navigate(*v.begin()));
    EXPECT_TRUE(p.w.tab("general").has_attribute("selected"));
    const auto focused = navigate_walk::focused_fields(p.root());
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused.front().get_attribute("name"), L"addr");
}

// The mode chosen is committed when the general tab is left for the network tab it enables; the
// other network tab stays shut.
TEST(zvm_general_page, only_the_network_tab_of_the_chosen_mode_opens)
{
    const struct {
        net_mode_definition::value_type chosen;
        const char* opens;
        const char* shut;
        unsigned entries;
    } rows[] = {{master, "extern_chans", "net_params", 0}, {slave, "net_params", "extern_chans", 128}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.opens);
        zvm2 dev;
        general_page p(dev);
        p.choose("mode", r.chosen);
        p.w.show(r.shut);
        EXPECT_TRUE(p.w.tab("general").has_attribute("selected"));
        EXPECT_EQ(dev.mode().value(), single);
        p.w.show(r.opens);
        EXPECT_TRUE(p.w.tab(r.opens).has_attribute("selected"));
        EXPECT_EQ(dev.mode().value(), r.chosen);
        EXPECT_EQ(p.w.page_root(r.opens).find_all(".nav option").size(), r.entries);
    }
}

// The connection mode changed and chosen back, directly or over the third mode: the network list
// and the outputs' terms and blocks on its entries come back, the document as it was; meanwhile a
// save holds what the new mode keeps, and the document opened from it is the one in the window.
// An output the user changes meanwhile keeps the user's, and the mode it was changed in gives it
// back.
TEST(zvm_general_page, a_mode_chosen_back_gives_back_its_network_list_and_the_terms_on_it)
{
    const struct {
        net_mode_definition::value_type from;
        std::vector<net_mode_definition::value_type> walk;
    } rows[] = {{master, {single, master}},
                {master, {slave, master}},
                {slave, {single, slave}},
                {slave, {master, single, slave}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " over " + std::to_string(r.walk.size()));
        zvm2 dev = rich_config(r.from);
        const std::string before = document(dev);
        general_page p(dev);
        for (std::size_t i = 0; i < r.walk.size(); ++i) {
            p.w.show("general");
            p.choose("mode", r.walk[i]);
            p.w.show("params");
            if (i + 1 == r.walk.size())
                break;
            const std::string changed = document(dev);
            EXPECT_NE(changed, before);
            zvm2 reopened;
            load_document(reopened, changed);
            EXPECT_EQ(document(reopened), changed);
        }
        EXPECT_EQ(document(dev), before);
    }
    zvm2 dev = rich_config(master);
    general_page p(dev);
    const auto choose = [&p](net_mode_definition::value_type m) {
        p.w.show("general");
        p.choose("mode", m);
        p.w.show("params");
    };
    choose(single);
    dev.outs()[0].set_enabled(!dev.outs()[0].is_enabled());
    const std::string mine = document(dev);
    const auto alone = dev.outs()[0].fml();
    choose(master);
    EXPECT_TRUE(dev.outs()[0].fml() == alone) << "the output changed meanwhile keeps the user's";
    choose(single);
    EXPECT_EQ(document(dev), mine);
}

TEST(zvm_general_page, a_document_opens_with_the_tabs_of_its_own_mode)
{
    const struct {
        net_mode_definition::value_type mode;
        bool net_params, extern_chans;
    } rows[] = {{single, false, false}, {slave, true, false}, {master, false, true}};
    for (const auto& r : rows) {
        zvm2 dev = in_mode(r.mode);
        for (bool readonly : {false, true}) {
            SCOPED_TRACE(std::to_string(r.mode) + (readonly ? " read-only" : ""));
            editor_window w(dev);
            if (readonly) {
                w.ed->set_readonly(true);
                w.ed->refresh();
            }
            EXPECT_EQ(tab_enabled(w, "net_params"), r.net_params);
            EXPECT_EQ(tab_enabled(w, "extern_chans"), r.extern_chans);
        }
    }
}

TEST(zvm_general_page, the_fields_go_into_the_settings_on_commit)
{
    zvm2 dev = in_mode(slave);
    general_page p(dev);
    EXPECT_EQ(p.text("addr"), L"16");
    EXPECT_EQ(int_of(p.named("mode")), int(slave));
    EXPECT_FALSE(p.editor().is_modified());
    p.type("addr", L"27");
    p.choose("sound", sound_level_definition::high);
    p.click("conf_enabled");
    EXPECT_TRUE(p.editor().is_modified());
    p.w.show("params");
    EXPECT_EQ(dev.gen().addr(), 27);
    EXPECT_EQ(dev.gen().sound().value(), sound_level_definition::high);
    EXPECT_FALSE(dev.gen().is_conf_enabled());
    EXPECT_EQ(dev.mode().value(), slave);
}

TEST(zvm_general_page, an_unreadable_field_gives_the_defaults_rule)
{
    zvm2 dev = in_mode(master);
    general_page p(dev);
    p.type("addr", L"");
    p.view().user_value(p.named("mode"), hl::value(7));
    const general g = p.editor().read();
    EXPECT_EQ(g.addr(), 0);
    EXPECT_EQ(g.mode().value(), single) << "a mode outside the table is the first one";
}

// A mode change keeps the inputs and sizes only the network list.
TEST(zvm_general_page, committing_a_new_mode_keeps_the_inputs_and_an_unchanged_one_keeps_the_lists)
{
    zvm2 dev = in_mode(master);
    dev.net_inps().resize(5);
    dev.net_inps()[4].set_devnum(9);
    dev.inps()[2].set_self(true);
    {
        general_page p(dev);
        p.type("addr", L"3");
        p.w.show("params");
    }
    EXPECT_EQ(dev.net_inps().size(), 5u);
    EXPECT_EQ(dev.net_inps()[4].devnum(), 9u);
    {
        general_page p(dev);
        p.choose("mode", slave);
        p.w.show("params");
    }
    EXPECT_EQ(dev.net_inps().size(), 128u);
    EXPECT_TRUE(dev.inps()[2].is_self());
}

// Standing alone the unit has no network: whatever mode the document came from, through the page or
// in a document, its lamps keep no network term, so what is written reads back the same.
TEST(zvm_general_page, a_unit_standing_alone_keeps_no_network_term_of_its_lamps)
{
    const std::wstring fml = L"(Вход 1 л Сеть 3) и (Вход 2)";
    const std::wstring alg = L"Алг 1(Вход 1 и Сеть 2); Алг РЕЗ(Алг 1 или Вход 2)";
    auto lamps_of = [&](net_mode_definition::value_type mode) {
        zvm2 dev = in_mode(mode);
        const bool master = mode == master_mode;
        auto f = dev.outs()[0].fml();
        f.set_type(::zvm::zvm_formula_type_definition::b);
        f.set_str(master ? L"(Вход 1 л Внеш 3) и (Вход 2)" : fml);
        dev.outs()[0].set_fml(f);
        auto a = dev.outs()[1].alg();
        a.set_str(master ? L"Алг 1(Вход 1 и Внеш 2); Алг РЕЗ(Алг 1 или Вход 2)" : alg);
        dev.outs()[1].set_algo(true);
        dev.outs()[1].set_alg(a);
        return dev;
    };
    const std::wstring kept_fml = L"(Вход 1) и (Вход 2)", kept_alg = L"Алг РЕЗ(Алг 1 или Вход 2)";
    for (auto from : {slave, master}) {
        SCOPED_TRACE(from);
        zvm2 dev = lamps_of(from);
        {
            general_page p(dev);
            p.choose("mode", single);
            p.w.show("params");
        }
        EXPECT_EQ(dev.mode().value(), single);
        EXPECT_EQ(dev.outs()[0].fml().str(), kept_fml);
        EXPECT_EQ(dev.outs()[1].alg().str(), kept_alg);
    }
    // A standalone document that holds network terms loads without them.
    std::string text = document(lamps_of(slave));
    const std::string slave_mode = "mode=\"slave\"";
    const auto at = text.find(slave_mode);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, slave_mode.size(), "mode=\"single\"");
    zvm2 back;
    load_document(back, text);
    EXPECT_EQ(back.mode().value(), single);
    EXPECT_EQ(back.outs()[0].fml().str(), kept_fml);
    EXPECT_EQ(back.outs()[1].alg().str(), kept_alg);
}

} // namespace

} // namespace general_page_test
} // namespace zvm_test
