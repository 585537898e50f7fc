#include "platform/sys/module.hpp"

#include <dlfcn.h>
#include <link.h>

#include <map>
#include <system_error>

namespace platform::sys {

namespace {

std::string& last_error()
{
    static std::string text;
    return text;
}

// dlopen handles of the modules loaded through load_module, by base address.
std::map<module_handle, void*>& loaded()
{
    static std::map<module_handle, void*> modules;
    return modules;
}

int first_object(dl_phdr_info* info, size_t, void* data)
{
    *static_cast<const void**>(data) = info->dlpi_phdr;
    return 1;
}

} // namespace

module_handle module_of(const void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

module_handle executable_module()
{
    static const module_handle self = [] {
        const void* phdr = nullptr;
        dl_iterate_phdr(first_object, &phdr);
        return module_of(phdr);
    }();
    return self;
}

module_handle load_module(const std::filesystem::path& file)
{
    void* dl = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl == nullptr) {
        const char* e = dlerror();
        last_error() = e != nullptr ? e : "dlopen";
        return nullptr;
    }
    link_map* map = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
        last_error() = "dlinfo";
        dlclose(dl);
        return nullptr;
    }
    module_handle handle = module_of(map->l_ld);
    auto [it, added] = loaded().emplace(handle, dl);
    if (!added)
        dlclose(dl); // already loaded: dlopen only counted up the reference
    return handle;
}

void* module_symbol(module_handle module, const char* name)
{
    void* dl = nullptr;
    if (module == nullptr || module == executable_module()) {
        dl = dlopen(nullptr, RTLD_NOW);
    } else {
        auto it = loaded().find(module);
        if (it == loaded().end()) {
            last_error() = "модуль не загружен";
            return nullptr;
        }
        dl = it->second;
    }
    dlerror();
    void* symbol = dlsym(dl, name);
    if (symbol == nullptr) {
        const char* e = dlerror();
        last_error() = e != nullptr ? e : name;
    }
    return symbol;
}

bool free_module(module_handle module)
{
    auto it = loaded().find(module);
    if (it == loaded().end())
        return false;
    void* dl = it->second;
    loaded().erase(it);
    return dlclose(dl) == 0;
}

std::string last_module_error()
{
    return last_error();
}

std::filesystem::path executable_path()
{
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

std::filesystem::path module_path(module_handle module)
{
    if (module == nullptr || module == executable_module())
        return executable_path();
    Dl_info info{};
    if (dladdr(module, &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code ec;
    auto p = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path(info.dli_fname) : p;
}

std::filesystem::path loaded_library_path(const std::string& name)
{
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return {};
    std::filesystem::path out;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name) {
        std::error_code ec;
        out = std::filesystem::canonical(map->l_name, ec);
        if (ec)
            out = map->l_name;
    }
    dlclose(handle);
    return out;
}

} // namespace platform::sys
