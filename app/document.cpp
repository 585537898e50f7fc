/*
 * Carries out the user's commands on one open configuration, moving data between the editor page,
 * the device, the file and the controller. Edits stay in the page until commit() puts them into
 * the device, so saving, validating, exporting and printing commit first; refresh() shows the
 * device again after it has changed. A save is owed when the device's text differs from the text
 * kept in saved_, or when a read or a parameter change has set a mark. The page refers to the
 * device, so the two are replaced in a fixed order: page out, device swapped, new page made.
 */
#include "app/document.hpp"

#include "app/commands.hpp"
#include "app/document_file.hpp"
#include "common/read_check.hpp"
#include "common/error_display.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"

#include "app/page_frame.hpp"

#include "common/comm/datfile.hpp"
#include "common/exporter.hpp"
#include "common/importer.hpp"
#include "common/resource.hpp"
#include "common/s11n/xml.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

document::document(std::unique_ptr<device> dev, document_ui& ui) : ui_(ui), dev_(std::move(dev))
{
    // Comes before make_editor() and set_path(), which both use dev_ without looking.
    if (!dev_)
        throw std::invalid_argument("null device");
    make_editor();
    set_path({});
    try {
        // The device as handed in counts as the saved state, so a document just opened asks
        // nothing. If its text cannot be built, saved_ stays empty and differs_from_saved()
        // reports a change until a save succeeds.
        saved_ = configuration_text(*dev_);
    } catch (const std::exception&) {
        saved_.reset();
    }
}

// The editor refers to the device: it goes first.
document::~document()
{
    editor_.reset();
}

// The old page is destroyed before the new one is made, so two pages do not share the parent
// window. If the device gives no editor, editor_ stays null and the exception leaves a document
// whose other methods cannot be used.
void document::make_editor()
{
    editor_.reset();
    editor_ = dev_->make_editor(ui_.editor_parent());
    if (!editor_)
        throw std::invalid_argument("null device editor");
}

// The title joins the device's name and the path, so this has to run when either changes.
// on_exchange() calls it with path_ itself after swapping the device; assigning the string to
// itself does no harm.
void document::set_path(const std::wstring& path)
{
    path_ = path;
    title_ = document_title(dev_->name(), path);
    ui_.set_title(title_);
}

// The mark is sticky: undoing an edit by hand does not clear it. The page's own flag is asked
// before the device is turned into text, and once the mark is set neither is looked at.
void document::update_modified()
{
    modified_ = modified_ || page_edited() || differs_from_saved();
}

bool document::page_edited()
{
    try {
        return editor_->is_modified();
    } catch (const std::exception&) {
        // Counting such a page as edited costs at most a needless question; the other answer could
        // drop edits without one.
        return true;
    }
}

// Sees what has been committed to the device, not what is still in the page; page_edited() covers
// that. Exchange parameters are emptied in both texts, so a change in them does not show here and
// is tracked by params_edited_ instead.
bool document::differs_from_saved() const
{
    try {
        return !saved_ || configuration_text(*dev_) != *saved_;
    } catch (const std::exception&) {
        return true;
    }
}

// Commits the page, lets the device check itself and turns the user's answer into go on or stop.
// It catches nothing: a failing commit() or validate() reaches the calling command, which shows
// the error.
bool document::validate(bool for_transfer, bool for_saving)
{
    // The page's changes go into the document here: it asks to be saved for them all the same.
    update_modified();
    editor_->commit();
    unit::validator v(*dev_);
    dev_->validate(v);
    bool result = true;
    // Saving is held up by errors alone. Two records with errors() == 0 let a save pass without a
    // dialog, while a load or a check shows them.
    if (!v.empty() && (!for_saving || v.errors() > 0)) {
        const unit::validator::record* selected = nullptr;
        // The second argument tells the dialog whether to offer going on. A save with one error
        // gives true, a load with one error false, a load with warnings alone true, and a check
        // false.
        const int answer = ui_.show_validator(v, for_transfer && (for_saving || v.errors() == 0), for_saving, selected);
        // Going to a record stops the command as closing does, so that the user can correct the
        // value. An answer other than these two, such as go_on, leaves the result true.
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
        // A chosen but empty name is an error, unlike a cancelled dialog, which returns false
        // quietly.
        if (path.empty())
            throw exception(message_text(msg::no_file_name));
    }
    editor_->commit();
    write_document(*dev_, path);
    // Nothing above this line changes the path, the saved text or the marks, so an exception from
    // commit() or the write leaves them for another try.
    set_path(path);
    // Taken after the commit, so it matches the device as written. The file also holds the
    // exchange parameters that this text leaves out, which is why both marks can be cleared.
    saved_ = configuration_text(*dev_);
    modified_ = false;
    params_edited_ = false;
    return true;
}

void document::on_save(bool save_as)
{
    try {
        // An empty path makes save() ask for a name. A document not yet saved has an empty path_,
        // so a plain save asks as well.
        if (validate(true, true))
            save(save_as ? std::wstring() : path_);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

bool document::ask_save(bool keeps_params)
{
    // The page's edits go into the document first: the question is about all of it, whether or
    // not the page tells them apart.
    if (!modified_) {
        // Asked before commit(), after which the page may no longer count its edits as pending.
        modified_ = page_edited();
        try {
            editor_->commit();
        } catch (const std::exception&) {
            // Edits that cannot be committed still exist in the page, so the question must be put.
            modified_ = true;
        }
    }
    modified_ = modified_ || differs_from_saved();
    // With exchange parameters alone changed, a read from the controller passes here without a
    // question, since it keeps them, while an import asks, since it replaces them too.
    if (!modified_ && (keeps_params || !params_edited_))
        return true;
    const auto text = (boost::wformat(res_string(res_id::str_save_question)) % ui_.save_name(dev_->name())).str();
    // "No" lets the caller go on and lose the changes. Cancelling, leaving the file dialog or a
    // failed save gives false, so the content is not dropped after a save that did not happen.
    switch (ui_.ask_save(text)) {
    case document_ui::answer::cancel: return false;
    case document_ui::answer::no: return true;
    case document_ui::answer::yes: break;
    }
    try {
        return save(path_);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
        return false;
    }
}

// Names the device and the line the exchange will use, so the user can notice a wrong port before
// anything is sent. An id other than load and extract gets the verify question. Address 5 adds ",
// сетевой адрес 5"; address 0 adds nothing.
std::wstring document::exchange_question(unsigned id) const
{
    const msg question = id == cmd::load ? msg::ask_load : id == cmd::extract ? msg::ask_extract : msg::ask_verify;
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

// A load validates, asks and writes; an extract asks, offers to save and reads into a clone; a
// verify asks, commits and compares. In each block the progress window is declared before the
// protocol that reports to it, so the protocol is destroyed first on every way out.
void document::on_exchange(unsigned id)
{
    try {
        if (id == cmd::load) {
            if (devices::is_nolt_only()) {
                auto progress = ui_.make_progress();
                // This protocol and its window are gone before validate() can open a dialog. A
                // null protocol is passed over here; the later make() turns it into an error.
                auto p = protocol::make(*dev_, *progress);
                if (p)
                    dev_->pre_write(*p);
            }
            if (!validate(true, false))
                return;
        }
        const msg verb = id == cmd::load ? msg::load : id == cmd::extract ? msg::extract : msg::verify;
        const std::wstring caption = is_special_edition() ? message_text(verb) : res_string(res_id::str_title);
        if (!ui_.confirm(exchange_question(id), caption))
            return;
        // What is read takes the document's exchange parameters: only the rest would be lost.
        if (id == cmd::extract && !ask_save(true))
            return;

        auto progress = ui_.make_progress();
        if (id == cmd::extract) {
            // Read into a copy: the document changes only when the whole read succeeded.
            auto copy = dev_->clone();
            // The copy gets the parameters the question has just shown, so the read goes over the
            // line the user agreed to.
            copy->set_params(dev_->params());
            auto p = protocol::make(*copy, *progress);
            if (!p)
                throw exception(std::wstring(L"Неизвестный протокол обмена"));
            validated_read(*copy, *p);
            // The cast succeeds when the exchange goes over an image file instead of a controller.
            // A cut image has to fail here, before the swap, while dev_ is still untouched.
            if (const auto* image = dynamic_cast<const comm::datfile*>(p.get()))
                image->check_whole();
            const std::vector<std::wstring> notes = p->read_notes();
            // The protocol works on *copy and must be gone before the copy becomes the document's
            // device; its notes are fetched first. Assigning dev_ destroys the old device, so the
            // page that refers to it goes before that.
            p.reset();
            editor_.reset();
            dev_ = std::move(copy);
            make_editor();
            set_path(path_);
            // Set even if the data read equals the file: the path is kept, and saved_ still
            // describes the old content.
            modified_ = true;
            editor_->refresh();
            if (!notes.empty()) {
                // The progress window is closed first so that it does not stand beside the
                // message.
                progress.reset();
                ui_.notify(read_notes_text(notes), res_string(res_id::str_title));
            }
            return;
        }
        auto p = protocol::make(*dev_, *progress);
        if (!p)
            throw exception(std::wstring(L"Неизвестный протокол обмена"));
        if (id == cmd::load) {
            // No commit is needed here, as validate() has already made one.
            dev_->write(*p);
        } else {
            // A verify does not pass through validate(), so the page's edits would otherwise be
            // left out of the comparison.
            editor_->commit();
            // Past its end an image reads as zeros: a cut image is named, match or no match.
            const auto* image = dynamic_cast<const comm::datfile*>(p.get());
            try {
                dev_->verify(*p);
            } catch (const unit::verify_error&) {
                // A cut image would show up as a mismatch in its missing part. Checking the length
                // first replaces that misleading error with the real one; for a whole image the
                // mismatch is thrown on.
                if (image)
                    image->check_whole();
                throw;
            }
            if (image)
                image->check_whole();
            p.reset();
            progress.reset();
            ui_.notify((boost::wformat(message_text(msg::verify_done)) % dev_->name()).str(),
                       res_string(res_id::str_title));
        }
    } catch (const unit::verify_error& e) {
        // verify_error is a std::exception as well, so this handler has to stand before the
        // general one to keep its own caption.
        ui_.show_error(e, res_id::str_verify_error);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::str_exchange_error);
    }
}

void document::on_check()
{
    try {
        if (validate(false, false))
            ui_.notify((boost::wformat(message_text(msg::check_passed)) % dev_->name()).str(),
                       is_special_edition() ? message_text(msg::validation) : res_string(res_id::str_title));
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

// Turns a null protocol into an error, so callers need no check. The hook has to outlive the
// result: on_metrology() releases the protocol before the progress window.
std::unique_ptr<protocol> document::open_protocol(process_hook& hook)
{
    auto p = protocol::make(*dev_, hook);
    if (!p)
        throw exception(std::wstring(L"Неизвестный протокол обмена"));
    return p;
}

void document::on_view_mode()
{
    try {
        // Committed before the mode changes, so that typed values are not left in a page that has
        // become read-only. If this throws, the mode stays as it was.
        editor_->commit();
        editor_->set_readonly(!editor_->is_readonly());
        editor_->refresh();
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

void document::on_add_item()
{
    if (editor_->can_append_item())
        editor_->append_item();
}

void document::on_remove_item()
{
    if (editor_->can_remove_item())
        editor_->remove_item();
}

// The device type travels with the unit because can_paste() compares it. The empty unit returned
// when nothing can be copied fails the item test there.
clipboard_unit document::copy()
{
    if (!editor_->can_copy())
        return {};
    return {editor_->copy(), dev_->class_name()};
}

bool document::can_paste(const clipboard_unit* clipboard)
{
    // The type first: another module's unit may pass the page's cast.
    return clipboard && clipboard->item && clipboard->device_type == dev_->class_name()
           && editor_->can_paste(*clipboard->item);
}

void document::paste(const clipboard_unit* clipboard)
{
    if (can_paste(clipboard))
        editor_->paste(*clipboard->item);
}

namespace {

// The exchange parameters as the document's file keeps them.
std::string saved_params(const protocol::params& p)
{
    s11n::storage node(nullptr, L"params");
    p.save(node);
    std::ostringstream text;
    s11n::xml::write(text, node);
    return std::move(text).str();
}

} // namespace

template <class Edit>
void document::watch_params(Edit edit)
{
    // A copy taken before the edit, since the edit may change the device's own parameters. An
    // exception from edit() passes through with the mark unchanged, and parameters that cannot be
    // written count as changed.
    const protocol::params before = dev_->params();
    edit();
    // The file keeps them: a change taken is one closing asks about.
    try {
        if (saved_params(dev_->params()) != saved_params(before))
            params_edited_ = true;
    } catch (const std::exception&) {
        params_edited_ = true;
    }
}

void document::on_params()
{
    // The dialog works on a copy, so cancelling leaves the device as it was.
    protocol::params p = dev_->params();
    if (!ui_.edit_params(p))
        return;
    watch_params([&] { dev_->set_params(p); });
}

void document::on_passwords()
{
    device::passwords unused;
    // The dialog gets the device itself and may change its exchange parameters, hence the watch.
    // Online it deals with the controller directly, so the collected passwords are not needed
    // here.
    watch_params([&] { ui_.ask_passwords(*dev_, true, unused); });
}

void document::on_time()
{
    watch_params([&] { ui_.show_time(*dev_); });
}

void document::on_metrology()
{
    if (!dev_->has_metro_po())
        return;
    try {
        auto progress = ui_.make_progress();
        auto p = open_protocol(*progress);
        editor_->commit();
        const std::wstring text = dev_->metro_po(*p);
        // The connection is closed before its window, and both before the message, which may stay
        // open for long.
        p.reset();
        progress.reset();
        if (!text.empty())
            ui_.notify(text, res_string(res_id::str_metrology));
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::str_exchange_error);
    }
}

void document::on_toggle_plugin_read()
{
    dev_->set_not_read_on_plugin(!dev_->not_read_on_plugin());
}

void document::on_port_arrival(const std::wstring& port)
{
    try {
        if (dev_->not_read_on_plugin() || dev_->class_name() != L"korda_skel")
            return;
        // Commits first, so that the refresh after a successful connection does not overwrite
        // typed values with older ones from the device.
        editor_->commit();
        if (dev_->on_serial_connect(ui_.editor_parent(), port)) {
            modified_ = true;
            editor_->refresh();
        }
    } catch (const unit::verify_error& e) {
        ui_.show_error(e, res_id::str_verify_error);
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::str_exchange_error);
    }
}

// Errors are not caught here but go to the caller. ask_save() is called without keeps_params
// because the imported device brings its own exchange parameters.
void document::on_import()
{
    const importer* imp = dev_->imp();
    if (!imp || !ask_save())
        return;
    auto chosen = ui_.ask_open_path(imp->file_filter(), imp->file_ext());
    if (!chosen)
        return;
    std::ifstream in(fs_path(*chosen), std::ios::binary);
    if (!in)
        throw exception(boost::wformat(message_text(msg::cannot_open_file)) % *chosen);
    std::unique_ptr<device> imported;
    {
        auto progress = ui_.make_progress();
        imported = imp->read_config(in, *progress);
    }
    if (!imported)
        throw exception(boost::wformat(message_text(msg::cannot_open_file)) % *chosen);
    // This document is closed by the call, so no member may be used after it.
    ui_.replace_document(std::move(imported));
}

void document::on_flash_image()
{
    try {
        if (!validate(true, false))
            return;
        // Copies for the dialog to change; the device learns the new folder and serial number when
        // the image has been written, so a cancelled or failed export leaves its parameters alone.
        std::wstring folder = dev_->params().path();
        unsigned short serial = dev_->params().serial();
        if (!ui_.ask_usb_target(folder, serial))
            return;
        const auto file = comm::datfile::filename(boost::filesystem::path(platform::sys::wide_to_utf8(folder)), serial);
        if (boost::filesystem::exists(file)
            && !ui_.confirm(
                (boost::wformat(message_text(msg::replace_file)) % platform::sys::utf8_to_wide(file.string())).str(),
                {}))
            return;
        device::passwords passwords;
        if (dev_->pass_count() != 0 && !ui_.ask_passwords(*dev_, false, passwords))
            return;
        // Dialogs have been open since validate() committed, so the page is committed once more
        // before the image is built.
        editor_->commit();
        {
            auto progress = ui_.make_progress();
            write_flash_image(*dev_, folder, serial, passwords, *progress);
        }
        watch_params([&] {
            auto p = dev_->params();
            p.set_serial(serial);
            p.set_path(folder);
            // The image just written is the file of that folder and serial number.
            p.set_image_file({});
            dev_->set_params(p);
        });
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

void document::on_export()
{
    try {
        export_html({});
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

void document::export_html(std::wstring name)
{
    const exporter* exp = dev_->exp();
    if (!exp)
        return;
    if (name.empty()) {
        // The document's own name with the report's extension.
        const std::wstring initial = (path_.empty() ? dev_->class_name() : wide_path(fs_path(path_).stem())) + L".html";
        auto chosen = ui_.ask_export_path(initial);
        if (!chosen)
            return;
        name = *chosen;
        if (name.empty())
            throw exception(message_text(msg::no_file_name));
    }
    std::error_code ec;
    // Compares the files themselves, so another spelling of the path or a link to the document's
    // file is caught too. With the error code given, a name that does not exist yet yields false
    // instead of an exception.
    const bool own_file = !path_.empty() && std::filesystem::equivalent(fs_path(name), fs_path(path_), ec);
    if (own_file || holds_configuration(name))
        throw exception(boost::wformat(L"Файл \"%s\" является файлом конфигурации: отчёт в него не записывается. "
                                       L"Выберите другое имя файла с расширением .html")
                        % name);
    platform::win::wait_cursor wait;
    editor_->commit();
    // The report is built in memory, so an exporter that fails halfway leaves an existing file as
    // it was.
    std::ostringstream report;
    try {
        exp->write_report(report, *dev_, dev_.get());
        if (!report)
            throw exception(std::wstring(L"ошибка записи отчёта"));
    } catch (const std::exception& e) {
        throw exception(boost::wformat(L"Не удалось экспортировать конфигурацию в файл \"%s\": %s") % name
                        % what_text(e));
    }
    // Stands outside the try block: a write failure already names the file and needs no second
    // wrapping.
    write_file_atomically(name, report.str());
}

void document::on_print()
{
    try {
        if (!dev_->exp())
            return;
        platform::win::wait_cursor wait;
        editor_->commit();
        ui_.print(print_page());
    } catch (const std::exception& e) {
        ui_.show_error(e, res_id::no_caption);
    }
}

// Reads the device and not the page, so on_print() commits beforehand. Without an exporter the
// frame encloses an empty report.
std::string document::print_page() const
{
    std::ostringstream report;
    if (const exporter* exp = dev_->exp())
        exp->write_report(report, *dev_, dev_.get());
    return page_frame(message_text(msg::configuration) + dev_->name(), report.str());
}

std::map<unsigned, document::command_state> document::command_states(const clipboard_unit* clipboard)
{
    const bool busy = editor_->in_poll_state();
    const bool readonly = editor_->is_readonly();
    const bool has_exp = dev_->exp() != nullptr;
    std::map<unsigned, command_state> s;
    // While the page is polling, every command in the map is disabled but keeps its check mark.
    auto set = [&](unsigned id, bool enabled, bool checked = false) { s[id] = {enabled && !busy, checked}; };
    set(cmd::export_html, has_exp);
    set(cmd::file_print, has_exp);
    set(cmd::import, dev_->imp() != nullptr);
    set(cmd::edit_copy, !readonly && editor_->can_copy());
    set(cmd::edit_paste, !readonly && can_paste(clipboard));
    set(cmd::add_item, !readonly && editor_->can_append_item());
    set(cmd::remove_item, !readonly && editor_->can_remove_item());
    set(cmd::view_mode, editor_->has_content() && has_exp, readonly);
    set(cmd::toggle_plugin_read, true, dev_->not_read_on_plugin());
    for (unsigned id : {cmd::params, cmd::extract, cmd::load, cmd::verify, cmd::check})
        set(id, !readonly);
    set(cmd::time, !readonly && dev_->has_time());
    set(cmd::passwords, !readonly && dev_->pass_count() != 0);
    set(cmd::flash_image, (dev_->params().avail_types() & 4) != 0);
    return s;
}

std::wstring document::address_pane() const
{
    const unsigned addr = dev_->params().addr();
    return addr ? (boost::wformat(message_text(msg::device_address)) % addr).str() : std::wstring();
}

std::wstring document::port_pane() const
{
    return dev_->params().type_str(true);
}
