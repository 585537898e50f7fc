// Two КОРДА-53 and two КОРДА-46 modules in one process. Each case binds its module's profiles for
// its own run; what it saves, reports and validates is what the module gives alone (its reviewed
// files), and the same again after the other modules have run.
#include "korda46t/korda46t.hpp"
#include "korda46t/profile.hpp"
#include "korda46vt/korda46vt.hpp"
#include "korda46vt/profile.hpp"
#include "korda53_2ln/korda53_2ln.hpp"
#include "korda53_2ln/profile.hpp"
#include "korda53tt/korda53tt.hpp"
#include "korda53tt/profile.hpp"

#include "common/comm/datfile.hpp"
#include "common/exporter.hpp"
#include "kit/report_checks.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"
#include "sim/device_fakes.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modules_together_test {

namespace {

using kit::family53::family_profile;

// The bindings of a КОРДА-53 module: the model's canonical channels and the family's row.
struct bound53 {
    explicit bound53(family_profile const& p) : family(kit::family53::profile_binding(), p) {}
    kit::module_profile_guard model{kit::canonical_channels};
    kit::module_binding<family_profile>::guard family;
};

// The binding of a КОРДА-46 module: its channel records.
struct bound46 {
    explicit bound46(kit::channel_profile const& p) : model(p) {}
    kit::module_profile_guard model;
};

struct module_case {
    char const* name;
    std::function<std::shared_ptr<void>()> bind;
    std::function<std::unique_ptr<device>()> make;
    // Reviewed files under tests/: the report of a new document, a rich document (none: "") and
    // that document's report (none: "").
    std::string new_report;
    std::string rich_document;
    std::string rich_report;
};

template <class Device>
std::unique_ptr<device> make()
{
    return std::make_unique<Device>();
}

std::vector<module_case> const& cases()
{
    static std::vector<module_case> const all{
        {"korda53_2ln", [] { return std::make_shared<bound53>(korda53_2ln::profile); }, make<korda53_2ln::korda53_2ln>,
         "korda53_2ln/reports/default.html", "korda53_2ln/reports/rich.oxf", "korda53_2ln/reports/rich.html"},
        {"korda46t", [] { return std::make_shared<bound46>(korda46t::profile.channels); }, make<korda46t::korda46t>,
         "korda46t/data/default_report.html", "korda46t/data/rich.oxf", "korda46t/data/rich_report.html"},
        {"korda53tt", [] { return std::make_shared<bound53>(korda53tt::profile); }, make<korda53tt::korda53tt>,
         "korda53tt/data/new_report.html", "korda53tt/data/rich.oxf", "korda53tt/data/rich_report.html"},
        {"korda46vt", [] { return std::make_shared<bound46>(korda46vt::profile.channels); }, make<korda46vt::korda46vt>,
         "korda46vt/data/default_report.html", "", ""},
    };
    return all;
}

std::string reviewed(std::string const& name)
{
    return report_checks::read_file(std::string(ORDIK_TESTS) + "/" + name);
}

std::vector<std::wstring> validation_of(device& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<std::wstring> texts;
    for (auto const& r : v)
        texts.push_back(r.descr());
    return texts;
}

// What one module gives in one pass: its documents, reports and validation texts.
std::vector<std::wstring> run(module_case const& c)
{
    auto const bound = c.bind();
    std::unique_ptr<device> const fresh = c.make();
    EXPECT_EQ(report_checks::report_of(*fresh), reviewed(c.new_report)) << "the report of a new document";
    std::string const fresh_text = sim::document(*fresh);
    std::unique_ptr<device> const back = c.make();
    sim::load_document(*back, fresh_text);
    EXPECT_EQ(sim::document(*back), fresh_text) << "a new document read back";
    std::vector<std::wstring> texts = validation_of(*back);
    if (c.rich_document.empty())
        return texts;
    std::string const rich_text = reviewed(c.rich_document);
    std::unique_ptr<device> const rich = c.make();
    sim::load_document(*rich, rich_text);
    EXPECT_EQ(sim::document(*rich), rich_text) << "the reviewed document read back";
    EXPECT_EQ(report_checks::report_of(*rich), reviewed(c.rich_report)) << "the reviewed document's report";
    for (auto const& t : validation_of(*rich))
        texts.push_back(t);
    return texts;
}

TEST(modules_together, each_module_keeps_its_documents_reports_and_validation_beside_the_others)
{
    std::vector<std::vector<std::wstring>> first;
    for (auto const& c : cases()) {
        SCOPED_TRACE(c.name);
        first.push_back(run(c));
    }
    // Again, each after the others: nothing one module bound or cached stays for the next.
    for (std::size_t i = cases().size(); i-- > 0;) {
        SCOPED_TRACE(cases()[i].name);
        EXPECT_EQ(run(cases()[i]), first[i]);
    }
}

// A FLASH image written from a document holds everything a read of it asks for: nothing is read
// past its end.
TEST(modules_together, a_written_image_reads_back_whole)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto const& c : cases()) {
        SCOPED_TRACE(c.name);
        auto const bound = c.bind();
        std::vector<std::unique_ptr<device>> docs;
        docs.push_back(c.make());
        if (!c.rich_document.empty()) {
            docs.push_back(c.make());
            sim::load_document(*docs.back(), reviewed(c.rich_document));
        }
        for (auto const& doc : docs) {
            {
                comm::datfile image(dir, 7, doc->raw_mod());
                image.set_dev(doc.get());
                doc->write(image);
            }
            comm::datfile image(dir, 7);
            std::unique_ptr<device> const back = c.make();
            image.set_dev(back.get());
            back->read(image);
            EXPECT_NO_THROW(image.check_whole());
        }
    }
    boost::filesystem::remove_all(dir);
}

TEST(modules_together, a_profile_is_read_only_while_bound)
{
    EXPECT_THROW(kit::module_profile(), std::logic_error);
    EXPECT_THROW(kit::family53::module_profile(), std::logic_error);
    {
        bound53 const b(korda53tt::profile);
        EXPECT_EQ(&kit::family53::module_profile(), &korda53tt::profile);
        EXPECT_THROW(kit::family53::bind_module_profile(korda53_2ln::profile), std::logic_error);
    }
    EXPECT_THROW(kit::family53::module_profile(), std::logic_error);
}

} // namespace

} // namespace modules_together_test
