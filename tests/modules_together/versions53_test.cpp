// The КОРДА-53 versions: no version, every version and a gate stay apart, and every module's row
// names its own versions and gates, none left at the schema's no version.
#include "korda53_2l/profile.hpp"
#include "korda53_2ln/profile.hpp"
#include "korda53_2lt/profile.hpp"
#include "korda53_2tt/profile.hpp"
#include "korda53l/profile.hpp"
#include "korda53l2/profile.hpp"
#include "korda53lt/profile.hpp"
#include "korda53lt2/profile.hpp"
#include "korda53tt/profile.hpp"
#include "korda53tt2/profile.hpp"

#include <gtest/gtest.h>

#include <array>

namespace versions53_test {

namespace {

using namespace kit::family53;

// Each row gives the answers expected of is_none() and is_every(). Ordinary versions and
// never_version must answer false to both, so a gate set to never still counts as named in the
// test below.
TEST(korda53_versions, no_version_every_version_and_gates_are_apart)
{
    struct row {
        char const* name;
        firmware_version v;
        bool none;
        bool every;
    } const rows[] = {
        {"no version", no_version, true, false},
        {"a default version", firmware_version{}, true, false},
        {"every version", every_version, false, true},
        {"never", never_version, false, false},
        {"the gate 1.00", firmware_version::v1_0, false, false},
        {"КОРДА-53.2ЛТ 0.00", ::korda53_2lt::firmware::v1_0, false, false},
        {"КОРДА-53.2ЛН 2.11", ::korda53_2ln::firmware::v2_11, false, false},
    };
    for (row const& r : rows) {
        EXPECT_EQ(r.v.is_none(), r.none) << r.name;
        EXPECT_EQ(r.v.is_every(), r.every) << r.name;
    }
    // The flags alone would not show this: the two constants must also differ under the comparison
    // operator.
    EXPECT_NE(every_version, no_version);
    // Both lie at 0.00: nothing is older than either.
    for (firmware_version const& v : {::korda53_2lt::firmware::v1_0, ::korda53l::firmware::v1_03})
        EXPECT_TRUE(v.is_from(every_version) && v.is_from(no_version) && !v.is_from(never_version)) << v.str();
}

// What a row says of its versions and gates, worked out as the rows are built.
struct row_facts {
    bool newest_named;
    // False for an empty list too, so a row has to list its versions and put the newest last.
    bool list_ends_at_newest;
    bool list_of_own_sign;
    bool gates_named;
    // The newest version must be at or past each feature gate, except a gate set to never_version.
    bool newest_passes_gates;
};

// Being constexpr, it can run while the program is built. The flags that cover several entries
// start true and are and-ed with each one, so a single bad entry turns its flag false for good.
constexpr row_facts facts_of(family_profile const& p)
{
    // The emptiness test has to stand before back(), which must not be called on an empty list.
    row_facts f{!p.newest.is_none(), !p.pages.versions.empty() && p.pages.versions.back() == p.newest, true, true,
                true};
    // An empty list leaves this flag true; list_ends_at_newest is the one that catches it.
    for (firmware_version const& v : p.pages.versions)
        f.list_of_own_sign = f.list_of_own_sign && v.sign == p.newest.sign && v.type == p.newest.type;
    feature_gates const& g = p.gates;
    // These gates are checked twice: that they are named, and that the newest version reaches
    // them.
    for (firmware_version const& gate : {p.mid_gate, p.new_gate, g.ext_modbus, g.tcp, g.links, g.mac, g.sntp,
                                         g.double_msch, g.modbus_entry, g.msch, g.reg_net}) {
        f.gates_named = f.gates_named && !gate.is_none();
        // never_version is let through first because is_from answers false for it, as the test
        // above shows on two versions.
        f.newest_passes_gates = f.newest_passes_gates && (gate == never_version || p.newest.is_from(gate));
    }
    // The formula, scheme and page gates; a row without regulators keeps the regulator page's too.
    page_profile const& pg = p.pages;
    // Only naming is asked of these gates; they are not compared with the newest version.
    for (firmware_version const& gate : {p.calc_gates[0], p.calc_gates[1], p.calc_gates[2], p.calc_gates[3],
                                         p.calc_compare, p.msch_regulators, pg.pulse_boards, pg.reg_hand_prec,
                                         pg.reg_task_extras, pg.reg_valve_control, pg.reg_valve_ind, pg.reg_pwm_type})
        f.gates_named = f.gates_named && !gate.is_none();
    return f;
}

// One expectation per fact, so a failure tells both the module and the rule it breaks.
TEST(korda53_versions, every_row_names_its_versions_and_gates)
{
    struct module_row {
        char const* name;
        row_facts facts;
    };
    // As a constexpr table it needs every profile to be a constant expression, or the build stops.
    // A new module takes a row and a larger count: too many rows do not compile, while a count
    // left too large gives an entry whose facts are all false, and that fails below.
    static constexpr std::array<module_row, 10> rows = {{
        {"korda53_2ln", facts_of(::korda53_2ln::profile)},
        {"korda53_2l", facts_of(::korda53_2l::profile)},
        {"korda53_2lt", facts_of(::korda53_2lt::profile)},
        {"korda53_2tt", facts_of(::korda53_2tt::profile)},
        {"korda53l", facts_of(::korda53l::profile)},
        {"korda53l2", facts_of(::korda53l2::profile)},
        {"korda53lt", facts_of(::korda53lt::profile)},
        {"korda53lt2", facts_of(::korda53lt2::profile)},
        {"korda53tt", facts_of(::korda53tt::profile)},
        {"korda53tt2", facts_of(::korda53tt2::profile)},
    }};
    for (module_row const& r : rows) {
        EXPECT_TRUE(r.facts.newest_named) << r.name;
        EXPECT_TRUE(r.facts.list_ends_at_newest) << r.name;
        EXPECT_TRUE(r.facts.list_of_own_sign) << r.name;
        EXPECT_TRUE(r.facts.gates_named) << r.name;
        EXPECT_TRUE(r.facts.newest_passes_gates) << r.name;
    }
}

} // namespace

} // namespace versions53_test
