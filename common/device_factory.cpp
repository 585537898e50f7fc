#include "common/device.hpp"

#include <system_error>

#include "common/file.hpp"

namespace sys = platform::sys;

namespace {

device::factory::prototype_list& prototype_store()
{
    static device::factory::prototype_list list;
    return list;
}

device::factory::module_list& module_store()
{
    static device::factory::module_list list;
    return list;
}

// The prototypes each module registered as it loaded.
std::deque<std::pair<const device*, sys::module_handle>>& owner_store()
{
    static std::deque<std::pair<const device*, sys::module_handle>> list;
    return list;
}

} // namespace

// The shared library lies among the modules and is kept with them.
extern "C" __attribute__((visibility("default"))) void init()
{}

void device::factory::init()
{
    init(file::modname(nullptr).parent_path());
}

void device::factory::init(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec) || it->path().extension() != ".so")
            continue;
        const std::size_t before = prototype_store().size();
        sys::module_handle module = sys::load_module(it->path());
        if (!module)
            continue;
        // Only the module's own export counts: a lookup through a handle also finds the
        // "init" of the libraries the module depends on (this one among them).
        void* symbol = sys::module_symbol(module, "init");
        auto entry = reinterpret_cast<void (*)()>(symbol);
        if (!symbol || sys::module_of(symbol) != module) {
            sys::free_module(module);
            continue;
        }
        entry();
        module_store().push_back(module);
        for (std::size_t i = before; i < prototype_store().size(); ++i)
            owner_store().push_back({prototype_store()[i].get(), module});
    }
}

void device::factory::reg(std::unique_ptr<device> p)
{
    if (p && find(p->class_name()) == prototype_store().end())
        prototype_store().push_back(std::move(p));
}

sys::module_handle device::factory::module_of(const device& prototype)
{
    for (const auto& [p, m] : owner_store())
        if (p == &prototype)
            return m;
    return nullptr;
}

std::unique_ptr<device> device::factory::make(const std::wstring& type)
{
    auto it = find(type);
    return it == prototype_store().end() ? nullptr : (*it)->clone();
}

const device::factory::prototype_list& device::factory::prototypes()
{
    return prototype_store();
}

const device::factory::module_list& device::factory::modules()
{
    return module_store();
}

void device::factory::done()
{
    owner_store().clear();
    auto& protos = prototype_store();
    while (!protos.empty())
        protos.pop_back();
    auto& modules = module_store();
    for (auto module : modules)
        sys::free_module(module);
    modules.clear();
}

device::factory::prototype_list::const_iterator device::factory::find(const std::wstring& type)
{
    const auto& protos = prototype_store();
    for (auto it = protos.begin(); it != protos.end(); ++it)
        if ((*it)->class_name() == type)
            return it;
    return protos.end();
}

namespace devices {
namespace {

bool only(const wchar_t* type)
{
    const auto& protos = device::factory::prototypes();
    return protos.size() == 1 && protos.front()->class_name() == type;
}

} // namespace

bool is_skel_only()
{
    return only(L"korda_skel");
}

bool is_lavo_only()
{
    return only(L"korda_lavo");
}

bool is_vazo_only()
{
    return only(L"korda42d");
}

bool is_nolt_only()
{
    const auto& protos = device::factory::prototypes();
    if (protos.empty() || protos.size() > 3)
        return false;
    const std::wstring first = protos.front()->class_name();
    return first == L"korda42nolt" || first == L"korda31nolt" || first == L"korda_lavo_nolt";
}

} // namespace devices
