// The sizes of scheme elements no record keeps: a read derives them as opening the saved document
// does, on every family with schemes, so that validation judges a read document as the reopened one.
#include "korda46t/korda46t.hpp"
#include "korda46t/profile.hpp"
#include "korda53_2ln/korda53_2ln.hpp"
#include "korda53_2ln/profile.hpp"
#include "korda77lm/korda77lm.hpp"
#include "korda77lm/profile.hpp"

#include "family53/family_device.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "model/canonical_channels.hpp"
#include "model/control_device.hpp"
#include "model/mimic.hpp"
#include "model/mimic_geometry.hpp"
#include "model/model_host.hpp"
#include "sim/device_fakes.hpp"

#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace read_sizes_test {

namespace {

// Each family hands the shared test body its own closures, so the body works on plain device
// references and names no concrete class. What bind returns has to stay held while devices from
// make are in use.
struct family_case {
    char const* name;
    // The guards differ in type from family to family. A shared_ptr<void> made from a typed one
    // keeps that type's deleter, so dropping it still destroys the right guards.
    std::function<std::shared_ptr<void>()> bind;
    std::function<std::unique_ptr<device>()> make;
    // A value element on the first scheme, its left edge 30 points from the display's right one:
    // on the display at the record's placeholder width, off it at the width its look gives.
    std::function<void(device&)> place_value;
    // Reads the last element of the first scheme, which is the value element because place_value
    // appends it.
    std::function<unsigned(device const&)> value_width;
};

// Serves a Device that also derives from kit::model_host and kit::control_device. The reference
// casts throw std::bad_cast for another type, so a wrong entry fails at once.
template <class Device>
family_case kit46(char const* name, std::function<std::shared_ptr<void>()> bind)
{
    auto host = [](device& d) -> kit::model_host& { return dynamic_cast<kit::model_host&>(d); };
    auto chost = [](device const& d) -> kit::model_host const& { return dynamic_cast<kit::model_host const&>(d); };
    return {
        name,
        bind,
        [] { return std::make_unique<Device>(); },
        [=](device& d) {
            kit::msch_list& list = host(d).mschs();
            // A new document may hold no scheme, and everything below indexes the first one.
            if (list.empty())
                list.resize(1);
            kit::msch_element e;
            e.set_type(kit::msch_element_definition::value);
            e.set_font(3);
            e.set_digits(6);
            // With the left edge at the plan width less 30, an element wider than 30 ends past the
            // plan.
            e.set_left(kit::MSCH_PLAN_WIDTH - 30);
            e.set_top(10);
            list[0].push_back(e);
            // No width is set by hand above. This call works it out from the look, so it has to
            // follow push_back, and the result is what the test later expects from the read
            // document.
            kit::fit_derived_sizes(dynamic_cast<kit::control_device const&>(d), list[0]);
        },
        [=](device const& d) {
            kit::msch const& m = chost(d).mschs()[0];
            // The scheme must hold an element: on an empty one the unsigned size() - 1 would wrap
            // round.
            return m[m.size() - 1].width();
        },
    };
}

family_case kit53()
{
    using kit::family53::family_of;
    return {
        "korda53_2ln",
        [] {
            // Members are built in order of declaration and destroyed in reverse, so the model
            // guard is in place before the family one and outlasts it.
            struct bound {
                kit::module_profile_guard model{kit::canonical_channels};
                kit::module_binding<kit::family53::family_profile>::guard family{kit::family53::profile_binding(),
                                                                                 korda53_2ln::profile};
            };
            return std::make_shared<bound>();
        },
        [] { return std::make_unique<korda53_2ln::korda53_2ln>(); },
        [](device& d) {
            auto& list = family_of(d).mschs();
            if (list.size() == 0)
                list.resize(1);
            kit::family53::msch::element e;
            e.set_type(kit::family53::msch_element_definition::value);
            e.set_digits(5);
            // The plan width comes from the module's own profile here, not from the constant the
            // other families share.
            e.set_left(family_of(d).profile().msch_page.plan_width - 30);
            e.set_top(10);
            list[0].push_back(e);
            kit::family53::fit_derived_sizes(family_of(d), list[0]);
        },
        [](device const& d) {
            auto const& m = family_of(d).mschs()[0];
            return m[m.size() - 1].width();
        },
    };
}

std::vector<family_case> const& cases()
{
    // Built once, on the first call. The entries hold only closures, so no profile is bound until
    // a test calls bind.
    static std::vector<family_case> const all{
        kit46<korda46t::korda46t>(
            "korda46t", [] { return std::make_shared<kit::module_profile_guard>(korda46t::profile.channels); }),
        kit46<korda77lm::korda77lm>("korda77lm",
                                    [] {
                                        // This module needs its kvit tables bound as well as its
                                        // channels, so one object holds both guards.
                                        struct bound {
                                            kit::module_profile_guard channels{korda77lm::channels};
                                            kit::family77::kvit_tables_guard kvits{korda77lm::kvits()};
                                        };
                                        return std::make_shared<bound>();
                                    }),
        kit53(),
    };
    return all;
}

std::vector<std::wstring> warnings(device const& d)
{
    // Keeps the texts of warnings only, in the order the validator gives them. Comparing two such
    // lists therefore compares order as well as wording.
    unit::validator v(d);
    d.validate(v);
    std::vector<std::wstring> said;
    for (auto const& r : v)
        if (r.type() == unit::validator::record::warning)
            said.push_back(r.descr());
    return said;
}

// Takes the document through save and load with no controller involved, which gives the yardstick
// for the read one.
std::unique_ptr<device> reopened(device const& d, family_case const& c)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::unique_ptr<device> back = c.make();
    back->load(root);
    return back;
}

// A value written near the display's right edge comes back from the controller with the width its
// look gives, not the record's placeholder: off the display as the saved and reopened document has it.
TEST(read_sizes, a_read_value_element_takes_its_width_as_a_reopened_document_does)
{
    for (family_case const& c : cases()) {
        SCOPED_TRACE(c.name);
        // Declared before the devices, so it is destroyed after them, and this family's guards are
        // gone before the next pass binds its own.
        auto const bound = c.bind();
        std::unique_ptr<device> d = c.make();
        c.place_value(*d);
        sim::memory_controller ctl(d->raw_mod());
        d->write(ctl);
        std::unique_ptr<device> read = c.make();
        read->read(ctl);
        // Made from the read document, not from the one written, so the two differ only by a save
        // and a load.
        std::unique_ptr<device> again = reopened(*read, c);
        EXPECT_EQ(c.value_width(*read), c.value_width(*d));
        EXPECT_EQ(c.value_width(*read), c.value_width(*again));
        // The search for the off-display text keeps the last comparison from passing on two empty
        // lists. It matches part of the message, so rewording that message means changing it here
        // too.
        std::vector<std::wstring> const said = warnings(*again);
        bool off = false;
        for (std::wstring const& w : said)
            off = off || w.find(L"выходит за пределы экрана") != std::wstring::npos;
        EXPECT_TRUE(off) << "the reopened document warns of the value off the display";
        EXPECT_EQ(warnings(*read), said);
    }
}

} // namespace

} // namespace read_sizes_test
