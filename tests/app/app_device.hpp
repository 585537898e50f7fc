#pragma once
// A controller type for the program's tests. Its configuration is one number ("value") kept
// at controller address 100, plus the counts of validation warnings and errors it reports.
// A word 0xDEAD at address 104 makes a read fail after the number was taken; a differing
// number at 100 makes verification fail; the number -1 fails a write, and validation refuses a
// smaller one. Its editor page holds its own copy of the number.

#include "common/device.hpp"
#include "common/load_notes.hpp"

#include <cstdint>
#include <string>
#include <utility>

class app_device;

class app_editor : public editor {
public:
    explicit app_editor(app_device& dev);

    void* hwnd() override { return nullptr; }
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}
    bool navigate(const unit::validator::record& r) override
    {
        navigated = r.cause();
        return true;
    }
    // An edit on the page.
    bool can_append_item() const override { return true; }
    void append_item() override { ++page_value; }

    std::int32_t page_value = 0;
    int navigated = -1;
    // A field that does not read: the page cannot tell what it holds.
    bool unreadable = false;

private:
    app_device& dev_;
};

class app_device : public device {
public:
    explicit app_device(std::wstring type = L"app_test", std::wstring description = L"Тестовый")
        : type_(std::move(type)), descr_(std::move(description))
    {
        auto p = params();
        p.set_avail_types(7);
        set_params(p);
    }

    std::wstring name() const override { return L"Контроллер " + type_; }
    std::wstring class_name() const override { return type_; }
    std::wstring descr() const override { return descr_; }
    std::unique_ptr<device> clone() const override { return std::make_unique<app_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return std::make_unique<app_editor>(*this); }
    std::vector<unsigned char> raw_mod() const override
    {
        std::vector<unsigned char> raw(type_.begin(), type_.end());
        return raw;
    }
    bool is_same(const std::vector<unsigned char>& raw) const override { return raw == raw_mod(); }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }
    unsigned pass_count() const override { return 2; }

    std::int32_t value = 0;
    unsigned warnings = 0;
    unsigned errors = 0;
    std::wstring blob; // bulk to make files large
    // Told by the load of its document, as a list of another size than the controller's is.
    std::wstring load_note;

protected:
    void do_read(protocol& p) override
    {
        std::int32_t v = 0;
        p.read_mem(100, &v, sizeof v);
        value = v;
        std::uint32_t mark = 0;
        p.read_mem(104, &mark, sizeof mark);
        if (mark == 0xDEAD)
            throw exception(std::wstring(L"Обрыв связи"));
    }
    // The number -1 fails the write after it was written.
    void do_write(protocol& p) const override
    {
        p.write_mem(100, &value, sizeof value);
        const std::uint32_t mark = 0;
        p.write_mem(104, &mark, sizeof mark);
        if (value == -1)
            throw exception(std::wstring(L"Отказ записи"));
    }
    void do_verify(protocol& p) const override
    {
        std::int32_t v = 0;
        p.read_mem(100, &v, sizeof v);
        if (v != value)
            throw verify_error(*this, L"Значение не совпадает");
    }
    void do_save(s11n::storage& node) const override
    {
        device::do_save(node);
        node.put(L"value", static_cast<long long>(value));
        node.put(L"warnings", warnings);
        node.put(L"errors", errors);
        if (!blob.empty())
            node.put(L"blob", blob);
        if (!load_note.empty())
            node.put(L"load_note", load_note);
    }
    void do_load(const s11n::storage& node) override
    {
        device::do_load(node);
        long long v = 0;
        node.get(L"value", v);
        value = static_cast<std::int32_t>(v);
        node.get(L"warnings", warnings);
        node.get(L"errors", errors);
        node.get(L"blob", blob);
        if (node.get(L"load_note", load_note))
            load_notes::add(load_note);
    }
    void do_validate(unit::validator& v) const override
    {
        for (unsigned i = 0; i < warnings; ++i)
            v.add({unit::validator::record::warning, L"предупреждение", this, static_cast<int>(i)});
        for (unsigned i = 0; i < errors; ++i)
            v.add({unit::validator::record::error, L"ошибка", this, static_cast<int>(100 + i)});
        if (value < -1)
            v.add({unit::validator::record::error, L"число меньше -1", this, 0});
    }
    void do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const override { p.read_mem(80, raw); }
    void do_write_passwords(protocol& p, const std::vector<unsigned char>& raw) const override { p.write_mem(80, raw); }

private:
    std::wstring type_;
    std::wstring descr_;
};

inline app_editor::app_editor(app_device& dev) : dev_(dev)
{
    refresh();
}
inline bool app_editor::is_modified()
{
    if (unreadable)
        throw exception(std::wstring(L"Синтаксическая ошибка в формуле"));
    return page_value != dev_.value;
}
inline void app_editor::refresh()
{
    page_value = dev_.value;
}
inline void app_editor::commit()
{
    dev_.value = page_value;
}
