#include "app/document.hpp"

#include "app/commands.hpp"
#include "app/document_file.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"

#include "resource.hpp"

#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>

#include <stdexcept>

document::document(std::unique_ptr<device> dev, document_ui& ui) : ui_(ui), dev_(std::move(dev))
{
    if (!dev_)
        throw std::invalid_argument("null device");
    make_editor();
    set_path({});
}

// The editor refers to the device: it goes first.
document::~document()
{
    editor_.reset();
}

void document::make_editor()
{
    editor_.reset();
    editor_ = dev_->make_editor(ui_.editor_parent());
    if (!editor_)
        throw std::invalid_argument("null device editor");
}

void document::set_path(const std::wstring& path)
{
    path_ = path;
    title_ = document_title(dev_->name(), path);
    ui_.set_title(title_);
}

void document::poll_modified(const timestamp& now)
{
    if (modified_)
        return;
    if (last_poll_ && (now - *last_poll_).total_millis() <= 499)
        return;
    modified_ = editor_->is_modified();
    last_poll_ = now;
}

bool document::validate(bool for_transfer, bool for_saving)
{
    editor_->commit();
    unit::validator v(*dev_);
    dev_->validate(v);
    bool result = true;
    if (!v.empty() && (!for_saving || v.errors() > 0)) {
        const unit::validator::record* selected = nullptr;
        const int answer = ui_.show_validator(v, for_transfer && (for_saving || v.errors() == 0), for_saving, selected);
        if (answer == document_ui::go_to) {
            if (selected)
                editor_->navigate(*selected);
            result = false;
        } else if (answer == document_ui::close) {
            result = false;
        }
    }
    editor_->refresh();
    return result;
}

bool document::save(std::wstring path)
{
    if (path.empty()) {
        auto chosen = ui_.ask_save_path(dev_->class_name() + edition_extension());
        if (!chosen)
            return false;
        path = *chosen;
        if (path.empty())
            throw exception(message_text(9));
    }
    editor_->commit();
    write_document(*dev_, path);
    set_path(path);
    modified_ = false;
    return true;
}

void document::on_save(bool save_as)
{
    try {
        if (validate(true, true))
            save(save_as ? std::wstring() : path_);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

bool document::ask_save()
{
    if (!modified_ && !editor_->is_modified())
        return true;
    const auto text = (boost::wformat(res_string(res_id::str_save_question)) % dev_->name()).str();
    switch (ui_.ask_save(text)) {
    case document_ui::answer::cancel:
        return false;
    case document_ui::answer::no:
        return true;
    case document_ui::answer::yes:
        break;
    }
    try {
        return save(path_);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
        return false;
    }
}

std::wstring document::exchange_question(unsigned id) const
{
    const unsigned question = id == cmd::load ? 1 : id == cmd::extract ? 0 : 2;
    std::wstring text = (boost::wformat(message_text(question)) % dev_->name()).str();
    text += L"\n\nПараметры обмена: ";
    const protocol::params params = dev_->params();
    if (params.is_tcp_avail() && params.use_tcp())
        text += L"IP " + platform::sys::utf8_to_wide(params.tcp_host().to_string());
    else
        text += params.portname();
    if (params.addr() != 0)
        text += (boost::wformat(L", сетевой адрес %d") % unsigned(params.addr())).str();
    return text;
}

void document::on_exchange(unsigned id)
{
    try {
        if (id == cmd::load) {
            if (devices::is_nolt_only()) {
                auto progress = ui_.make_progress();
                auto p = protocol::make(*dev_, *progress);
                if (p)
                    dev_->pre_write(*p);
            }
            if (!validate(true, false))
                return;
        }
        const unsigned verb = id == cmd::load ? 15 : id == cmd::extract ? 14 : 16;
        const std::wstring caption = is_special_edition() ? message_text(verb) : res_string(res_id::str_title);
        if (!ui_.confirm(exchange_question(id), caption))
            return;
        if (id == cmd::extract && !ask_save())
            return;

        auto progress = ui_.make_progress();
        if (id == cmd::extract) {
            // Read into a copy: the document changes only when the whole read succeeded.
            auto copy = dev_->clone();
            copy->set_params(dev_->params());
            auto p = protocol::make(*copy, *progress);
            if (!p)
                throw exception(std::wstring(L"Неизвестный протокол обмена"));
            copy->read(*p);
            p.reset();
            editor_.reset();
            dev_ = std::move(copy);
            make_editor();
            set_path(path_);
            modified_ = true;
            editor_->refresh();
            return;
        }
        auto p = protocol::make(*dev_, *progress);
        if (!p)
            throw exception(std::wstring(L"Неизвестный протокол обмена"));
        if (id == cmd::load) {
            dev_->write(*p);
        } else {
            editor_->commit();
            dev_->verify(*p);
            p.reset();
            progress.reset();
            ui_.notify((boost::wformat(message_text(20)) % dev_->name()).str(), res_string(res_id::str_title));
        }
    } catch (const unit::verify_error& e) {
        ui_.show_error(e, res_id::str_verify_error);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::str_exchange_error);
    }
}

void document::on_check()
{
    try {
        if (validate(false, false))
            ui_.notify((boost::wformat(message_text(21)) % dev_->name()).str(),
                       is_special_edition() ? message_text(22) : res_string(res_id::str_title));
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}
