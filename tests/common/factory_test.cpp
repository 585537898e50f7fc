#include "common/device.hpp"
#include "test_device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace factory_test {

namespace fs = std::filesystem;

namespace {

void reg(const wchar_t* type, const wchar_t* descr = L"")
{
    device::factory::reg(std::make_unique<test_device>(type, descr));
}

std::vector<std::wstring> registered()
{
    std::vector<std::wstring> out;
    for (const auto& p : device::factory::prototypes())
        out.push_back(p->class_name() + L"/" + p->descr());
    return out;
}

class device_factory : public testing::Test {
protected:
    temp_settings settings;
    void TearDown() override { device::factory::done(); }
};

TEST_F(device_factory, first_prototype_of_a_name_wins_and_make_clones_it)
{
    reg(L"korda46t", L"first");
    reg(L"korda53_2ln");
    reg(L"korda46t", L"second");
    device::factory::reg(nullptr);
    EXPECT_EQ(registered(), (std::vector<std::wstring>{L"korda46t/first", L"korda53_2ln/Тестовый контроллер"}));

    auto made = device::factory::make(L"korda46t");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made.get(), device::factory::prototypes().front().get());
    EXPECT_EQ(made->descr(), L"first");
    EXPECT_EQ(device::factory::make(L"KORDA46T"), nullptr);
    EXPECT_EQ(device::factory::make(L"korda46"), nullptr);

    device::factory::done();
    EXPECT_TRUE(device::factory::prototypes().empty());
    EXPECT_EQ(device::factory::make(L"korda46t"), nullptr);
}

struct edition_case {
    std::vector<const wchar_t*> types;
    bool skel, lavo, vazo, nolt;
};

class editions : public testing::TestWithParam<edition_case> {
protected:
    void TearDown() override { device::factory::done(); }
};

TEST_P(editions, follow_the_registered_types)
{
    for (auto t : GetParam().types)
        reg(t);
    EXPECT_EQ(devices::is_skel_only(), GetParam().skel);
    EXPECT_EQ(devices::is_lavo_only(), GetParam().lavo);
    EXPECT_EQ(devices::is_vazo_only(), GetParam().vazo);
    EXPECT_EQ(devices::is_nolt_only(), GetParam().nolt);
}

INSTANTIATE_TEST_SUITE_P(
    sets, editions,
    testing::Values(edition_case{{}, false, false, false, false},
                    edition_case{{L"korda_skel"}, true, false, false, false},
                    edition_case{{L"korda_lavo"}, false, true, false, false},
                    edition_case{{L"korda42d"}, false, false, true, false},
                    edition_case{{L"korda42nolt"}, false, false, false, true},
                    edition_case{{L"korda31nolt", L"korda46t", L"korda42d"}, false, false, false, true},
                    edition_case{{L"korda_lavo_nolt", L"a", L"b", L"c"}, false, false, false, false},
                    edition_case{{L"korda46t", L"korda31nolt"}, false, false, false, false},
                    edition_case{{L"korda_skel", L"korda46t"}, false, false, false, false},
                    edition_case{{L"Korda_lavo"}, false, false, false, false},
                    edition_case{{L"korda42nolt "}, false, false, false, false}));

fs::path built_module(const char* name)
{
    return fs::path(ORDIK_FACTORY_MODULE_DIR) / name;
}

// Everything the discovery test finds wrong, one line each.
std::string discovery_problems()
{
    std::ostringstream problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok)
            problems << what << "\n";
    };

    std::string pattern = (fs::temp_directory_path() / "ordik-factory-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::copy_file(built_module("test_factory_alpha.so"), dir / "alpha.so");
    fs::copy_file(built_module("test_factory_alpha2.so"), dir / "alpha_again.so");
    fs::copy_file(built_module("test_factory_beta.so"), dir / "beta.so");
    fs::copy_file(built_module("test_factory_gamma.so"), dir / "gamma.SO");
    fs::copy_file(built_module("test_factory_gamma.so"), dir / "gamma.so.1");
    fs::copy_file(built_module("test_factory_plain.so"), dir / "plain.so");
    fs::create_symlink(
        platform::sys::module_path(platform::sys::module_of(reinterpret_cast<const void*>(&device::factory::reg))),
        dir / "common.so");
    std::ofstream(dir / "notes.so") << "not a library";
    fs::create_directory(dir / "folder.so");

    // The walk order decides which "alpha" stays.
    std::vector<std::string> walk;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".so" && e.is_regular_file() && e.path().filename() != "notes.so"
            && e.path().filename() != "plain.so")
            walk.push_back(e.path().filename().string());
    std::string first_alpha, second_alpha;
    for (const auto& f : walk)
        if (f == "alpha.so" || f == "alpha_again.so")
            (first_alpha.empty() ? first_alpha : second_alpha) = f == "alpha.so" ? "alpha 1" : "alpha 2";

    unsetenv("ORDIK_FACTORY_LOG");
    device::factory::init(dir);

    std::vector<std::string> kept;
    for (auto m : device::factory::modules())
        kept.push_back(platform::sys::module_path(m).filename().string());
    {
        std::string k, w;
        for (auto& x : kept)
            k += x + " ";
        for (auto& x : walk)
            w += x + " ";
        expect(kept == walk, "modules kept are not those with init, in walk order: " + k + "/ " + w);
    }

    std::vector<std::wstring> types;
    for (const auto& p : device::factory::prototypes())
        types.push_back(p->class_name());
    std::wstring alpha_descr;
    for (const auto& p : device::factory::prototypes())
        if (p->class_name() == L"alpha")
            alpha_descr = p->descr();
    expect(types.size() == 2, "not two prototypes");
    expect(alpha_descr == std::wstring(first_alpha.begin(), first_alpha.end()), "alpha found first did not stay");
    expect(device::factory::make(L"gamma") == nullptr, "a module with a capital or longer extension was loaded");
    expect(device::factory::make(L"beta") != nullptr, "beta cannot be made");

    const std::string log_after_init = std::getenv("ORDIK_FACTORY_LOG") ? std::getenv("ORDIK_FACTORY_LOG") : "";
    expect(log_after_init.find("load plain;unload plain;") != std::string::npos,
           "plain.so was not loaded and freed: " + log_after_init);
    expect(log_after_init.find("~" + second_alpha + ";") != std::string::npos, "the second alpha was not destroyed");

    unsetenv("ORDIK_FACTORY_LOG");
    std::string first_type = types.empty() ? "" : std::string(types.front().begin(), types.front().end());
    std::string order_first = first_type == "alpha" ? first_alpha : "beta";
    std::string order_second = first_type == "alpha" ? "beta" : first_alpha;
    device::factory::done();
    std::string expected = "~" + order_second + ";~" + order_first + ";";
    for (const auto& f : walk)
        if (f != "common.so")
            expected += "unload "
                        + std::string(f == "alpha.so"         ? "alpha 1"
                                      : f == "alpha_again.so" ? "alpha 2"
                                                              : "beta")
                        + ";";
    const char* log = std::getenv("ORDIK_FACTORY_LOG");
    expect(log && expected == log, "done: expected " + expected + " got " + (log ? log : ""));
    expect(device::factory::prototypes().empty() && device::factory::modules().empty(), "done left something");

    fs::remove_all(dir);
    return problems.str();
}

// Modules are unloaded in a child: the sanitizer runtime keeps bookkeeping of unloaded
// objects that its leak check would report at exit.
TEST(device_factory_modules, discovery_first_prototype_and_unloading)
{
    EXPECT_EXIT(
        {
            std::string problems = discovery_problems();
            std::cerr << problems;
            std::_Exit(problems.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(device_factory_modules, missing_folder_gives_nothing)
{
    device::factory::init("/nonexistent/ordik/folder");
    EXPECT_TRUE(device::factory::modules().empty());
    EXPECT_TRUE(device::factory::prototypes().empty());
}

} // namespace

} // namespace factory_test
