#pragma once
// The mimic-scheme page of a module, whatever its kind of scheme: the list of schemes with their
// elements, the chosen scheme handed to the canvas and taken back, the toolbar of element kinds,
// layer and alignment commands, the colour palette, and adding, deleting and clearing schemes.
// The module gives its scheme, canvas device, device and property table types, its element
// kinds on the toolbar, its scheme limit and its delete question.

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "common/window_utility.hpp"
#include "editors/list_editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "widgets/number_field.hpp"
#include "platform/dom/constants.hpp"
#include "platform/win/ui.hpp"
#include "widgets/plan.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace kit {

namespace hl = ::htmlayout;

struct toolbar_button {
    int value;
    char const* key;
    wchar_t const* title;
};

// The layer and alignment commands of the toolbar.
inline constexpr toolbar_button zorder_buttons[] = {
    {0, "top", L"На вверхний уровень"},
    {1, "up", L"На уровень вперед"},
    {2, "down", L"На уровень назад"},
    {3, "bottom", L"На нижний уровень"},
};
inline constexpr toolbar_button align_buttons[] = {
    {0, "left", L"По левом краю"},   {1, "right", L"По правому краю"},  {2, "hcenter", L"Центры по горизонтали"},
    {3, "top", L"По верхнему краю"}, {4, "bottom", L"По нижнему краю"}, {5, "vcenter", L"Центры по вертикали"},
};
inline constexpr toolbar_button canvas_align_buttons[] = {
    {0x80, "left_canvas", L"По левом краю мнемосхемы"},
    {0x81, "right_canvas", L"По правому краю мнемосхемы"},
    {0x82, "hcenter_canvas", L"От центра мнемосхемы по горизонтали"},
    {0x83, "top_canvas", L"По верхнему краю мнемосхемы"},
    {0x84, "bottom_canvas", L"По нижнему краю мнемосхемы"},
    {0x85, "vcenter_canvas", L"От центра мнемосхемы по вертикали"},
};

// One toolbar button per entry, appended to bar: a draggable widget of the kind, value and
// title, with the picture of format (its "%s" replaced by the entry's key); h hears its clicks.
void append_toolbar_buttons(hl::element bar, hl::event_handler* h, std::span<toolbar_button const> buttons,
                            wchar_t const* kind, std::string const& picture, bool is_elem);
// The palette "#msch_colors" of the page's colour cells, filled once.
void fill_scheme_palette(hl::element const& root);
// The picture file chosen in the open dialog on owner's window, starting at start; empty when the
// user cancels.
std::wstring choose_background(hl::element const& owner, std::wstring const& start);
// The PNG file chosen in the save dialog is written by save; a file it cannot write is told.
void save_background_as(hl::element const& owner, std::wstring const& start,
                        std::function<bool(std::wstring const&)> const& save);

// The background row of a property table: the picture's path field and its save button, and
// the canvas whose scheme takes the picture.
template <class Canvas>
struct background_row {
    hl::element table, path, save;

    // The picture at file becomes the background (none for an empty file); a refused one is told
    // by the canvas and leaves the path shown.
    void set(Canvas& canvas, std::wstring const& file) const
    {
        platform::win::wait_cursor wait;
        if (canvas.set_background(file) && !file.empty())
            set_control_value(path, hl::value(file));
        enable(save, !canvas.scheme().back().empty());
    }
    void browse(Canvas& canvas) const
    {
        if (std::wstring const file = choose_background(table, field_text(path)); !file.empty())
            set(canvas, file);
    }
    void save_as(Canvas const& canvas) const
    {
        save_background_as(table, field_text(path),
                           [&canvas](std::wstring const& file) { return canvas.save_background(file); });
    }
};

template <class Scheme, class CanvasDevice, class Device, class Props>
class basic_msch_editor : public list_editor {
public:
    using plan_canvas = basic_plan_canvas<Scheme, CanvasDevice>;
    using plan_call = basic_plan_call<Scheme, CanvasDevice>;

    // props_args: what the property table takes beyond the device, the page and the canvas.
    template <class... PropsArgs>
    basic_msch_editor(Device& dev, hl::element const& root, wchar_t const* clear_title, PropsArgs const&... props_args)
        : list_editor(root, ".expl2", ".view"), dev_(dev)
    {
        editor_ = panel_.find_first(".editor");
        caption_ = editor_.find_first(".caption");
        clear_ = editor_.find_first("button[name='clear']");
        plan_ = editor_.find_first("[name='plan']");
        add_ = panel_.find_first("[name='add_msch_butt']");
        del_ = panel_.find_first("[name='del_msch_butt']");
        toolbar_ = editor_.find_first("[name='msch_toolbar']");
        for (hl::element e : {add_, del_, clear_})
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        pos_.set_attribute("title", L"Задает наименование мнемосхемы.\n\rДо 19 символов");
        if (clear_title)
            clear_.set_attribute("title", clear_title);
        fill_scheme_palette(panel_.root());
        if (plan_canvas* p = plan()) {
            props_ = std::make_unique<Props>(dev_, root, *p, props_args...);
            p->on_props = [this](typename Scheme::element const* e) { props_->show(e); };
            p->on_chan_selects = [this] { props_->fill_chan_selects(); };
            p->on_notify = [this](std::wstring const& text) {
                show_error(platform::win::window_of(plan_), text.c_str());
            };
        }
    }

    ~basic_msch_editor() override
    {
        if (plan_canvas* p = plan()) {
            p->on_props = nullptr;
            p->on_chan_selects = nullptr;
            p->on_notify = nullptr;
        }
        props_.reset();
        for (hl::element e : toolbar_.find_all(".tb-button"))
            e.detach_event_handler(this);
        for (hl::element e : {clear_, del_, add_})
            e.detach_event_handler(this);
    }

    bool is_modified() override
    {
        int const i = scheme_of(current_key());
        return i >= 0 && !(take_msch() == dev_.mschs()[unsigned(i)]);
    }
    bool can_copy() override
    {
        hl::value const key = selected_key();
        return scheme_of(key) >= 0 && key.get(0) % 1000 == 0;
    }
    std::unique_ptr<unit> copy() override { return std::make_unique<Scheme>(take_msch()); }
    bool can_paste(unit const& u) override { return can_copy() && dynamic_cast<Scheme const*>(&u) != nullptr; }
    // Shows the pasted scheme in place of the chosen one; the model takes it when applied.
    void paste(unit const& u) override
    {
        auto const* s = dynamic_cast<Scheme const*>(&u);
        int const i = scheme_of(selected_key());
        if (!s || i < 0)
            return;
        // A copy keeps no number of its own: the pasted scheme takes the chosen scheme's.
        Scheme shown = *s;
        shown.set_num(unsigned(i));
        fill_list();
        show_msch(shown, pasted_element());
        nav_.set_value(hl::value(msch_item_value(i, -1)));
    }

    // The scheme on the canvas, with the name typed on the page.
    Scheme take_msch() const
    {
        plan_call call(PLAN_TAKE_SCHEME);
        Scheme s;
        if (plan_.call_behavior_method(call) && call.scheme)
            s = *call.scheme;
        s.set_pos(pos_.get_value().to_string());
        return s;
    }
    void show_msch(Scheme const& s, int element)
    {
        caption_.set_value(hl::value(s.name()));
        pos_.set_value(hl::value(s.pos()));
        plan_call call(PLAN_SET_SCHEME);
        call.dev = &dev_;
        call.scheme = &s;
        call.index = int(s.num());
        call.element = element;
        plan_.call_behavior_method(call);
        editor_.update(0x8012);
    }
    // The canvas behaviour of the page; null when the page has none.
    plan_canvas* plan() const
    {
        plan_call call(PLAN_TAKE_SCHEME);
        return plan_ && plan_.call_behavior_method(call) ? call.behavior : nullptr;
    }
    Props& props() const { return *props_; }

protected:
    // The element kinds the toolbar offers now.
    virtual std::span<toolbar_button const> element_buttons() const = 0;
    // How many schemes the device may have.
    virtual unsigned limit() const = 0;
    virtual std::wstring delete_question(unsigned scheme) const = 0;
    // The element selected in a pasted scheme; -1 for none.
    virtual int pasted_element() const { return -1; }

    void show_report() override { show_unit_report(view_, dynamic_cast<::device const&>(dev_), dev_.mschs()); }
    void fill_list() override
    {
        fill_toolbar();
        unsigned const n = std::min(dev_.mschs().size(), limit());
        if (n == 0) {
            nav_.set_value(hl::value());
            forget_current();
            editor_.set_style_attribute("display", L"none");
        }
        nav_.clear();
        for (unsigned i = 0; i < n; ++i) {
            hl::element o = hl::element::create("option", dev_.mschs()[i].name());
            o.set_attribute("value", std::to_wstring(msch_item_value(int(i), -1)));
            nav_.append(o);
            plan_call call(PLAN_LIST_ELEMENTS);
            call.dev = &dev_;
            call.scheme = &dev_.mschs()[i];
            call.index = int(i);
            plan_.call_behavior_method(call);
        }
    }
    bool has_item(hl::value const& key) override { return scheme_of(key) >= 0; }
    bool apply_item(hl::value const& key) override
    {
        int const i = scheme_of(key);
        if (i < 0)
            return true;
        try {
            dev_.mschs()[unsigned(i)] = take_msch();
            return true;
        } catch (std::exception const& e) {
            show_error(platform::win::window_of(editor_), e);
            return false;
        }
    }
    bool show_item(hl::value const& key) override
    {
        int const i = scheme_of(key);
        editor_.set_style_attribute("display", i >= 0 ? L"block" : L"none");
        if (i < 0)
            return true;
        try {
            show_msch(dev_.mschs()[unsigned(i)], key.get(0) % 1000 - 1);
            return true;
        } catch (std::exception const& e) {
            show_error(platform::win::window_of(editor_), e);
            return false;
        }
    }
    void update_item_option(hl::value const&) override {}
    // A message about a scheme selects the scheme, or its element of the cause's number.
    hl::value record_key(record const& r) override
    {
        auto const* s = dynamic_cast<Scheme const*>(r.source());
        return s ? hl::value(msch_item_value(int(s->num()), r.cause() - 1)) : hl::value();
    }
    hl::element record_field(record const&) override { return {}; }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override
    {
        if (cmd == hl::BUTTON_CLICK) {
            if (target == clear_) {
                if (confirm(platform::win::window_of(clear_), L"Удалить все элементы на мнемосхеме?")) {
                    plan_call call(PLAN_CLEAR);
                    plan_.call_behavior_method(call);
                }
            } else if (target == add_) {
                add_scheme();
                return true;
            } else if (target == del_) {
                delete_scheme();
                return true;
            } else if (target.test(".tb-button")) {
                std::wstring const kind = target.get_attribute("kind");
                if (kind == L"zorder" || kind == L"align") {
                    plan_call call(kind == L"zorder" ? PLAN_ZORDER : PLAN_ALIGN);
                    call.value = target.get_attribute_int("value", -1);
                    plan_.call_behavior_method(call);
                }
            }
        }
        return list_editor::on_event(he, target, cmd, reason);
    }

    // The scheme index of a list key; -1 for none.
    int scheme_of(hl::value const& key) const
    {
        if (!key.is_int())
            return -1;
        unsigned const i = unsigned(key.get(0) / 1000 - 1);
        return i < std::min(dev_.mschs().size(), limit()) ? int(i) : -1;
    }

    Device& dev_;
    hl::element editor_, caption_, clear_, plan_, add_, del_, toolbar_;

private:
    void fill_toolbar()
    {
        for (hl::element e : toolbar_.find_all(".tb-button"))
            e.detach_event_handler(this);
        toolbar_.clear();
        append_toolbar_buttons(toolbar_, this, element_buttons(), L"element", "res:msch_%s.png", true);
        toolbar_.append(hl::element::create("hr"));
        append_toolbar_buttons(toolbar_, this, zorder_buttons, L"zorder", "res:msch_z_%s.png", false);
        toolbar_.append(hl::element::create("hr"));
        append_toolbar_buttons(toolbar_, this, align_buttons, L"align", "res:msch_align_%s.png", false);
        toolbar_.append(hl::element::create("hr"));
        append_toolbar_buttons(toolbar_, this, canvas_align_buttons, L"align", "res:msch_align_%s.png", false);
    }
    // Up to the limit; a list longer than the limit is never cut by a click.
    void add_scheme()
    {
        unsigned const count = dev_.mschs().size();
        if (count >= limit())
            return;
        if (scheme_of(selected_key()) >= 0)
            apply_item(selected_key());
        dev_.mschs().resize(count + 1);
        hl::value const key = nav_.get_value();
        fill_list();
        nav_.set_value(key);
    }
    void delete_scheme()
    {
        unsigned const count = dev_.mschs().size();
        hl::value const key = nav_.get_value();
        if (count == 0 || !key.is_int() || key.get(0) == 0)
            return;
        int i = key.get(0) / 1000 - 1;
        if (i < 0 || unsigned(i) >= count)
            return;
        if (!confirm(platform::win::window_of(nav_), delete_question(unsigned(i))))
            return;
        forget_current();
        dev_.erase_scheme(unsigned(i));
        fill_list();
        if (count == 1)
            return;
        if (unsigned(i) == count - 1)
            --i;
        nav_.set_value(hl::value(msch_item_value(i, -1)));
        nav_.send_event(hl::SELECT_SELECTION_CHANGED, nav_);
    }

    std::unique_ptr<Props> props_;
};

} // namespace kit
