// A device module whose editor page is the editor sampler: every control and markup form the
// editor pages use, and a dialog on the engine's dialog class. What the page holds after each
// event is a line of the program's output.
#include "app_device.hpp"
#include "sampler/sampler.hpp"

#include "platform/win/window.hpp"

#include <cstdio>

namespace {

class sampler_editor : public editor {
public:
    explicit sampler_editor(void* parent)
        : page_(static_cast<platform::win::window*>(parent), [](const std::string& line) {
              std::printf("%s\n", line.c_str());
              std::fflush(stdout);
          })
    {}
    void* hwnd() override { return page_.hwnd(); }
    bool is_modified() override { return false; }
    void refresh() override {}
    void commit() override {}
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}

private:
    sampler::editor page_;
};

class sampler_device : public app_device {
public:
    sampler_device() : app_device(L"sampler_test", L"Образец") {}
    std::unique_ptr<device> clone() const override { return std::make_unique<sampler_device>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override { return std::make_unique<sampler_editor>(parent); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<sampler_device>());
}
