// The КОРДА-77 group's device frame as a profile without passwords and with its own programming
// mode flag has it: what a module of the group takes from the frame without a line of its own.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace family77_body_test {

namespace {

inline constexpr std::wstring_view general_only[] = {L"general"};
inline constexpr family77::profile bare_profile{.class_name = L"bare",
                                                .descr = L"Без паролей",
                                                .avail_types = 1,
                                                .mode_flag = true,
                                                .read_phases = 6,
                                                .write_phases = 7,
                                                .verify_phases = 11,
                                                .orders = {.read = general_only,
                                                           .write = general_only,
                                                           .verify = general_only,
                                                           .save = general_only,
                                                           .load = general_only,
                                                           .validate = general_only}};

class bare : public family77::device_body {
public:
    bare() : device_body(bare_profile) {}

    std::wstring name() const override { return L"БЕЗ"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<bare>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return {}; }
    bool is_same(std::vector<unsigned char> const&) const override { return false; }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override { return nullptr; }

    bool same_bus = true;

protected:
    std::vector<entry> do_units() const override { return {{L"general", &gen_}}; }
    void do_read_mod(protocol&) override {}
    bool do_same_bus(protocol&) const override { return same_bus; }

private:
    general gen_;
};

// Logs the flag the programming mode is entered with.
class flag_controller : public memory_controller {
public:
    void set_prog_mode(bool on, bool flag) override
    {
        log.push_back(on ? std::string("prog on ") + (flag ? "1" : "0") : "prog off");
    }
};

TEST(family77_body, a_profile_without_passwords_and_with_its_mode_flag)
{
    bare d;
    EXPECT_EQ(utf8(d.class_name()), "bare");
    EXPECT_EQ(utf8(d.descr()), "Без паролей");
    EXPECT_EQ(d.params().avail_types(), 1u);
    EXPECT_FALSE(d.params().is_tcp_avail());

    flag_controller c;
    recording_hook hook;
    c.set_hook(&hook);
    d.write(c);
    EXPECT_EQ(c.log.front(), "prog on 1");
    EXPECT_EQ(c.log.back(), "prog off");
    EXPECT_EQ(hook.log.at(1), L"phases 7");

    // A declined bus question ends the write before the programming mode.
    d.same_bus = false;
    hook.answer = false;
    c.log.clear();
    d.write(c);
    EXPECT_EQ(c.log, std::vector<std::string>{});

    c.log.clear();
    device::passwords pw(1);
    for (auto op : {+[](bare const&b, protocol&p, device::passwords&w) { b.read_passwords(p, w); },
                    +[](bare const&b, protocol&p, device::passwords&w) { b.write_passwords(p, w); }})
        EXPECT_NE(error_of([&] { op(d, c, pw); }).find("Операция не поддерживается"), std::string::npos);
    EXPECT_EQ(c.log, std::vector<std::string>{});
    // A copy keeps the type's exchange types and phases.
    bare copy = d;
    EXPECT_EQ(copy.params().avail_types(), 1u);
    EXPECT_EQ(copy.phase_count(bare::exchange::verify), 11u);
}

} // namespace

} // namespace family77_body_test
} // namespace k77_test
