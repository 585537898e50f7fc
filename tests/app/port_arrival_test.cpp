// Serial ports that appear while a document is open: the main window hears them from the device
// folder and passes them to the active document, which reads a "korda_skel" controller on it.
#include "app/main_frame.hpp"

#include "fixtures.hpp"
#include "../win/win_fixture.hpp"

#include "platform/win/ui.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

namespace port_arrival_test {

using namespace platform::win;

namespace {

class port_device : public app_device {
public:
    port_device(std::wstring type, std::vector<std::wstring>& heard) : app_device(std::move(type)), heard_(&heard) {}
    std::unique_ptr<device> clone() const override { return std::make_unique<port_device>(*this); }
    bool on_serial_connect(void*, std::wstring port) override
    {
        heard_->push_back(port);
        value = static_cast<std::int32_t>(heard_->size()) * 10; // what the controller gave
        return true;
    }
    bool not_read_on_plugin() const override { return mark; }
    void set_not_read_on_plugin(bool v) override { mark = v; }

    bool mark = false;

private:
    std::vector<std::wstring>* heard_;
};

// The notices the main window got: event and port name.
class notice_frame : public main_frame {
public:
    std::vector<std::pair<unsigned, std::wstring>> notices;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg == WM_DEVICECHANGE && lparam)
            notices.emplace_back(static_cast<unsigned>(wparam),
                                 reinterpret_cast<const device_broadcast*>(lparam)->name);
        return main_frame::do_message(msg, wparam, lparam);
    }
};

struct port_arrival : ::testing::Test {
    test_folder folder;
    wintest::user user;
    std::filesystem::path dev;
    installed_types none{{}};

    port_arrival()
    {
        dev = folder.dir / "dev";
        std::filesystem::create_directory(dev);
        setenv("ORDIK_DEVICE_DIR", dev.c_str(), 1);
    }
    ~port_arrival() override { unsetenv("ORDIK_DEVICE_DIR"); }

    // Makes (or removes) a device and runs the loop until the main window heard of it.
    void plug(notice_frame& f, const std::string& name, bool in = true)
    {
        const std::size_t before = f.notices.size();
        if (in)
            std::ofstream(dev / name) << "";
        else
            std::filesystem::remove(dev / name);
        for (int i = 0; i < 1000 && f.notices.size() == before; ++i)
            ui::get().process_messages(nullptr);
        ASSERT_EQ(f.notices.size(), before + 1) << name;
    }
    int close(main_frame& f)
    {
        post_message(&f, WM_CLOSE);
        return ui::get().run();
    }
};

TEST_F(port_arrival, a_skel_document_reads_the_port_that_appeared_and_shows_what_it_read)
{
    std::vector<std::wstring> heard;
    notice_frame f;
    f.create();
    plug(f, "ttyUSB5"); // no document: nothing to tell
    mdi_frame* doc = f.create_document_window(std::make_unique<port_device>(L"korda_skel", heard));
    auto& skel = dynamic_cast<port_device&>(doc->doc().dev());

    plug(f, "ttyUSB0");
    EXPECT_EQ(f.notices.back(), (std::pair<unsigned, std::wstring>{DBT_DEVICEARRIVAL, L"ttyUSB0"}));
    EXPECT_EQ(heard, std::vector<std::wstring>{L"ttyUSB0"});
    EXPECT_FALSE(doc->doc().ed().is_modified()) << "the page shows what was read";
    EXPECT_EQ(dynamic_cast<app_editor&>(doc->doc().ed()).page_value, 10);

    std::ofstream(dev / "notaport") << "";
    plug(f, "ttyACM1");
    EXPECT_EQ(f.notices.back().second, L"ttyACM1") << "other names are no ports";
    plug(f, "ttyUSB0", false);
    EXPECT_EQ(f.notices.back().first, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(heard, (std::vector<std::wstring>{L"ttyUSB0", L"ttyACM1"})) << "a port that goes is not read";

    skel.mark = true;
    plug(f, "ttyUSB2");
    EXPECT_EQ(heard.size(), 2u) << "the document is not to be read on plug-in";
    // What was read is no file of the user's: closing asks to save it ("Нет").
    std::wstring asked;
    user.then([&](HWND top) { asked = top->document()->root().find_first("p.text").text(); }).click(IDNO);
    EXPECT_EQ(close(f), 1);
    EXPECT_EQ(asked, L"Сохранить конфигурацию Контроллер korda_skel ?");
}

TEST_F(port_arrival, other_controller_types_ignore_ports)
{
    std::vector<std::wstring> heard;
    notice_frame f;
    f.create();
    f.create_document_window(std::make_unique<port_device>(L"korda_skel2", heard));
    plug(f, "ttyUSB0");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(close(f), 1);
}

} // namespace

} // namespace port_arrival_test
