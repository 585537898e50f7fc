#include "common/editor.hpp"
#include "common/unit.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace unit_test {

namespace {

// Keeps only phase starts and ends, in call order; titles, stages and counts are dropped, so the
// expected lists hold nothing else.
struct recording_hook : process_hook {
    std::vector<std::wstring> events;
    bool yield() override { return false; }
    void set_title(const std::wstring&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(const std::wstring& text) override { events.push_back(L"begin " + text); }
    void end_phase() override { events.push_back(L"end"); }
    void set_stage_count(unsigned) override {}
    void begin_stage(const std::wstring&) override {}
    void end_stage() override {}
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

// Each override does nothing or returns an empty value, so a failure in these tests can only start
// in a probe's action.
struct null_protocol : protocol {
    void set_prog_mode(bool, bool) override {}
    std::vector<unsigned char> read_mod() override { return {}; }
    void save_mod() override {}
    void write_time(const timestamp&) override {}
    timestamp read_time() override { return {}; }
    void read_mem(unsigned, void*, unsigned) override {}
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned, const void*, unsigned) override {}
    void reinit_trends(const void*, unsigned) override {}
    void reinit_cyclo() override {}
    void clear_arch() override {}
    void clear_stat(unsigned) override {}
};

// A unit whose hooks run what the test gives them; a child may be nested inside.
struct probe : unit {
    std::wstring title;
    // The default is an empty lambda rather than an empty std::function, which would throw
    // bad_function_call when a step runs it.
    std::function<void()> action = [] {};
    // Not owned; the test keeps the child alive while the parent is used.
    probe* child = nullptr;
    // Mutable because the write, verify, save and validate steps are const and still log.
    mutable std::vector<std::wstring> calls;

    explicit probe(std::wstring t) : title(std::move(t)) {}
    std::wstring name() const override { return title; }

    void do_read(protocol& p) override
    {
        calls.push_back(L"read");
        // The child is entered through its public read, not do_read, so it gets its own phase and
        // error wrapping. It runs before the action, so a throwing child skips the parent's
        // action.
        if (child)
            child->read(p);
        action();
    }
    void do_write(protocol& p) const override
    {
        calls.push_back(L"write");
        if (child)
            child->write(p);
        action();
    }
    void do_verify(protocol& p) const override
    {
        calls.push_back(L"verify");
        if (child)
            child->verify(p);
        action();
    }
    void do_save(s11n::storage& node) const override
    {
        calls.push_back(L"save");
        if (child)
            child->save(node);
        action();
    }
    void do_load(const s11n::storage& node) override
    {
        calls.push_back(L"load");
        if (child)
            child->load(node);
        action();
    }
    void do_validate(validator& v) const override
    {
        calls.push_back(L"validate");
        // A false condition adds a record with cause 3; the true one below adds nothing, so one
        // validate call yields exactly one warning.
        check(v, false, L"Предупреждение", 3, validator::record::warning);
        check(v, true, L"не добавится", 4);
    }
};

// Gives a device reference that is good only for its address. No member may be used through it, as
// an int lies behind it; being static, it has the same address on each call.
const device& some_device()
{
    static int placeholder;
    return reinterpret_cast<const device&>(placeholder);
}

} // namespace

TEST(unit, phases_around_the_hooks)
{
    probe u(L"Вход 01");
    null_protocol p;
    u.read(p); // no hook: only the hook of the unit runs
    EXPECT_EQ(u.calls, std::vector<std::wstring>{L"read"});

    recording_hook hook;
    p.set_hook(&hook);
    u.read(p);
    u.write(p);
    u.verify(p);
    // Each operation gives one begin, made of the operation's title and the unit's name, and one
    // end. The earlier read left no events because the hook was not yet attached.
    const std::vector<std::wstring> expected{
        L"begin Чтение - Вход 01", L"end", L"begin Загрузка - Вход 01", L"end", L"begin Верификация - Вход 01", L"end"};
    EXPECT_EQ(hook.events, expected);

    s11n::storage node;
    u.save(node);
    u.load(node);
    EXPECT_EQ(u.calls.back(), L"load");
}

TEST(unit, errors_are_wrapped_once_at_the_innermost_unit)
{
    null_protocol p;
    recording_hook hook;
    p.set_hook(&hook);
    probe outer(L"Выходы");
    probe inner(L"Выход W01");
    outer.child = &inner;

    // A protocol failure deep inside names the innermost unit, and phases are not ended.
    inner.action = [] { throw protocol::receive_error(); };
    // The inner write turns the receive error into a write_error carrying its own name; the outer
    // write lets that pass, so "Выходы" does not appear in the message.
    try {
        outer.write(p);
        ADD_FAILURE();
    } catch (const unit::write_error& e) {
        EXPECT_EQ(e.message(), L"Выход W01: ошибка загрузки конфигурации. Контроллер не отвечает");
    }
    EXPECT_EQ(hook.events, (std::vector<std::wstring>{L"begin Загрузка - Выходы", L"begin Загрузка - Выход W01"}));

    // A read error inside write is wrapped, keeping its whole text.
    inner.action = [&] { throw unit::read_error(inner, L"сбой"); };
    // The read_error is a different kind from the write in progress, so it is wrapped once more
    // and the unit's name appears twice in the text.
    try {
        outer.write(p);
        ADD_FAILURE();
    } catch (const unit::write_error& e) {
        EXPECT_EQ(e.message(),
                  L"Выход W01: ошибка загрузки конфигурации. Выход W01: ошибка извлечения конфигурации. сбой");
    }

    struct table {
        std::function<void()> run;
        std::wstring text;
    };
    const table cases[] = {
        {[&] { outer.read(p); }, L"Выход W01: ошибка извлечения конфигурации. плохо"},
        {[&] { outer.verify(p); }, L"Выход W01: ошибка верификации. плохо"},
        {[&] {
             s11n::storage n;
             outer.save(n);
         },
         L"Выход W01: ошибка сохранения конфигурации. плохо"},
        {[&] { outer.load(s11n::storage()); }, L"Выход W01: ошибка открытия конфигурации. плохо"},
    };
    // The cases hold lambdas, so this action, set after the table, is the one they run. The narrow
    // text of the exception must come out as the same wide text.
    inner.action = [] { throw std::runtime_error("плохо"); };
    for (const table& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.text;
        } catch (const exception& e) {
            EXPECT_EQ(e.message(), c.text);
        }
    }

    // A storage error while loading becomes a load error; a stop request passes untouched.
    inner.action = [] { s11n::storage().get_child(L"x"); };
    EXPECT_THROW(outer.load(s11n::storage()), unit::load_error);
    inner.action = [] { throw protocol::terminated(); };
    EXPECT_THROW(outer.read(p), protocol::terminated);
    // An int is not a std::exception and reaches the caller with its type unchanged.
    inner.action = [] { throw 42; };
    EXPECT_THROW(outer.write(p), int);
}

TEST(unit, validator_records)
{
    unit::validator v(some_device());
    EXPECT_EQ(&v.dev(), &some_device());
    EXPECT_TRUE(v.empty());
    probe a(L"a");
    a.validate(v);
    EXPECT_EQ(a.calls, std::vector<std::wstring>{L"validate"});
    // No type is given, and the failed check counts as an error. A null source is accepted.
    v.check(false, boost::wformat(L"Ошибка %d") % 1, nullptr, 7);
    EXPECT_TRUE(v.check(true, L"нет", &a, 1));
    a.validate(v);
    // Two validate calls add one warning each, and the failed check between them is the single
    // error; iteration keeps that order.
    EXPECT_EQ(v.warnings(), 2u);
    EXPECT_EQ(v.errors(), 1u);
    std::vector<std::wstring> texts;
    for (const auto& r : v)
        texts.push_back(r.descr());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Предупреждение", L"Ошибка 1", L"Предупреждение"}));
    const auto& first = *v.begin();
    EXPECT_EQ(first.source(), &a);
    EXPECT_EQ(first.cause(), 3);
    EXPECT_EQ(first.type(), unit::validator::record::warning);
}

TEST(unit, numbers_are_not_copied)
{
    probe a(L"a");
    EXPECT_EQ(a.num(), 0xFFFFFFFFu);
    a.set_num(5);
    // Copy construction leaves the new unit unnumbered although the source has 5; the assignment
    // below keeps the target's own 7.
    probe b = a;
    EXPECT_EQ(b.num(), unit::INVALID_NUM);
    b.set_num(7);
    b = a;
    EXPECT_EQ(b.num(), 7u);
}

TEST(unit, korstr_shows_what_the_controller_keeps)
{
    EXPECT_EQ(unit::korstr(L""), L"");
    // The expected texts mix alphabets: Т, е and с become Latin look-alikes while the last т stays
    // Cyrillic, and trailing blanks go. Retyping them in one alphabet would look the same and
    // fail.
    EXPECT_EQ(unit::korstr(L"Тест  "), L"Tecт");
    EXPECT_EQ(unit::korstr(L"Ёлка №1 €"), L"Eлкa N1");
}

TEST(editor, defaults)
{
    // Overrides only what a page needs to be created, so the calls below reach the defaults of
    // editor.
    struct page : editor {
        void* hwnd() override { return nullptr; }
        bool is_modified() override { return false; }
        void refresh() override {}
        void commit() override {}
        bool can_copy() override { return false; }
        std::unique_ptr<unit> copy() override { return nullptr; }
        bool can_paste(const unit&) override { return false; }
        void paste(const unit&) override {}
    } e;
    EXPECT_FALSE(e.is_readonly());
    e.set_readonly(true);
    EXPECT_TRUE(e.is_readonly());
    EXPECT_TRUE(e.has_content());
    EXPECT_FALSE(e.navigate(unit::validator::record(unit::validator::record::error, L"", nullptr, 0)));
    EXPECT_FALSE(e.can_append_item());
    EXPECT_FALSE(e.can_remove_item());
    EXPECT_FALSE(e.in_poll_state());
}

} // namespace unit_test
