// Any settings file is read or set aside with an error, never a crash; a file that reads is
// written back to the same keys and values.
#include "platform/sys/registry.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sys = platform::sys;

namespace {

struct snapshot {
    std::wstring name;
    std::vector<sys::reg_value> values;
    std::vector<snapshot> keys;
    bool operator==(const snapshot&) const = default;
};

snapshot take(const sys::reg_key& key, std::wstring name = {})
{
    snapshot s{std::move(name), key.values(), {}};
    for (auto& sub : key.subkey_names())
        s.keys.push_back(take(*key.open_subkey(sub), sub));
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/ordik-fuzz-registry-XXXXXX";
        std::filesystem::path d = ::mkdtemp(pattern);
        ::setenv("ORDIK_CONFIG_DIR", d.c_str(), 1);
        return d;
    }();
    for (auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    std::ofstream(sys::registry_file(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const sys::reg_key user(sys::reg_root::current_user);
    snapshot before;
    try {
        before = take(user);
    } catch (const sys::registry_error&) {
        return 0; // damaged: set aside and reported
    }
    user.set_dword(L"fuzz marker", 1);
    user.remove_value(L"fuzz marker");
    if (!(take(user) == before)) {
        std::fprintf(stderr, "the store changed when written back\n");
        std::abort();
    }
    return 0;
}
