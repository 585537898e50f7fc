// A device module for the browser tests of a document's page: its editor page has a text
// field, a number field and a check box, and its configuration reports two warnings and an
// error, so the check command (F2) shows the validation dialog.
#include "app_device.hpp"

#include "platform/win/window.hpp"

namespace {

class page_editor : public editor {
public:
    page_editor(app_device& dev, void* parent) : dev_(dev), window_(static_cast<platform::win::window*>(parent))
    {
        if (htmlayout::view* v = window_ ? window_->document() : nullptr)
            if (auto body = v->root().find_first("body"))
                body.set_html(
                    "<p>Название <input id=name value=\"Первый\"></p><p>Количество <widget id=count "
                    "type=number>5</widget></p>"
                    "<p><input id=flag type=checkbox> Признак</p>");
    }
    void* hwnd() override { return window_; }
    bool is_modified() override { return false; }
    void refresh() override {}
    void commit() override {}
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override { return std::make_unique<app_device>(dev_); }
    bool can_paste(const unit&) override { return true; }
    void paste(const unit&) override
    {
        // The program's paste command leaves a mark on the page.
        if (htmlayout::view* v = window_ ? window_->document() : nullptr)
            v->root().find_first("body").append(htmlayout::element::create("p", L"Вставлен блок"));
    }

private:
    app_device& dev_;
    platform::win::window* window_;
};

class page_device : public app_device {
public:
    page_device() : app_device(L"page_test", L"Страница")
    {
        warnings = 2;
        errors = 1;
    }
    std::unique_ptr<device> clone() const override { return std::make_unique<page_device>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override { return std::make_unique<page_editor>(*this, parent); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<page_device>());
}
