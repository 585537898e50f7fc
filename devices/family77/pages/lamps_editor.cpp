#include "family77/pages/lamps_editor.hpp"

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <cmath>

namespace kit::family77 {

namespace {

void fill_rows(hl::element const& select, choice_rows const& rows)
{
    hl::element list = select;
    for (unsigned i = 0, n = select.children_count(); i < n; ++i)
        if (hl::element c = select.child(i); c.get_element_type() == "popup")
            list = c;
    list.clear();
    for (auto const& [value, caption] : rows)
        append_enum_option(list, value, caption.c_str());
    finish_enum_options(select, unsigned(rows.size()));
    if (!rows.empty())
        set_control_value(select, hl::value(rows.front().first));
}

// The value of a drop-down; one outside its rows gives the first.
int chosen(hl::element const& select, choice_rows const& rows)
{
    int const v = int_value(select, rows.empty() ? 0 : rows.front().first);
    for (auto const& r : rows)
        if (r.first == v)
            return v;
    return rows.empty() ? 0 : rows.front().first;
}

float rounded_seconds(float v)
{
    return float(std::round(double(v) * 1e5) / 1e5);
}

} // namespace

basic_delay<delay_traits> delay_in(float seconds, bool coarse)
{
    basic_delay<delay_traits> d;
    d.set_coarse(coarse);
    d.set_count(rounded_seconds(seconds), d.step());
    return d;
}

int lamps_page_model::record_prior(unit::validator::record const& r) const
{
    int const c = r.cause();
    if (c >= 0 && c < 3)
        return c;
    if (c >= 6 && c < 9)
        return c - 6;
    return -1;
}

lamps_editor::lamps_editor(hl::element const& root, std::unique_ptr<lamps_page_model> model, lamps_page_rules rules)
    : list_editor(root, ".expl", ".view"),
      model_(std::move(model)),
      rules_(rules),
      has_enabled_box_(bool(root.find_first(".editor [name='unit'] [name='enabled']"))),
      unit_(root, has_enabled_box_ ? unit_editor::default_title : nullptr)
{
    std::vector<hl::element> groups = panel_.find_all("[name='prior_group']");
    bool const priorities = !groups.empty();
    if (!priorities)
        groups.push_back(panel_.find_first(".editor"));
    for (unsigned p = 0; p < lamp_priors && p < groups.size(); ++p) {
        hl::element const& g = groups[p];
        prior_elements& e = pr_[p];
        auto in = [&](char const* name) { return g.find_first("[name='" + std::string(name) + "']"); };
        e.fenabled = in("fenabled");
        e.color_cap = in("color_cap");
        e.color = in("color");
        e.arch = in("arch");
        e.alarm_cap = in("alarm_cap");
        e.alarm = in("alarm");
        e.kvit_cap = in("kvit_cap");
        e.kvit = in("kvit");
        e.del_on = in("del_on");
        e.del_off = in("del_off");
        e.algo = in("algo");
        e.br_type = in("br_type");
        e.formula = in("formula");
        e.fstate = in("fstate");
        e.fedit = in("fedit");
        e.del_on_sc = in("del_on_sc");
        e.del_off_sc = in("del_off_sc");
        fill_rows(e.color, model_->colors());
        fill_rows(e.alarm, model_->alarms());
        fill_rows(e.kvit, model_->kvits(false));
        fill_rows(e.br_type, model_->types());
        attach_input_behavior(e.del_on);
        attach_input_behavior(e.del_off);
        for (hl::element f : {e.fenabled, e.algo, e.fedit, e.formula, e.br_type})
            f.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        for (hl::element f : {e.del_on_sc, e.del_off_sc})
            if (f)
                f.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        if (rules_.snap_left_times)
            for (hl::element f : {e.del_on, e.del_off})
                f.attach_event_handler(this, hl::HANDLE_FOCUS);
    }
    // The tooltips speak of priorities.
    if (priorities)
        set_titles();
}

lamps_editor::~lamps_editor()
{
    for (prior_elements& e : pr_)
        for (hl::element f :
             {e.fenabled, e.algo, e.fedit, e.formula, e.br_type, e.del_on_sc, e.del_off_sc, e.del_on, e.del_off})
            if (f)
                f.detach_event_handler(this);
}

int lamps_editor::index_of(hl::value const& key) const
{
    if (!key.is_int())
        return -1;
    int const i = key.get(-1);
    return i >= 0 && unsigned(i) < model_->size() ? i : -1;
}

void lamps_editor::show_report()
{
    show_unit_report(view_, model_->owner(), model_->set());
}

void lamps_editor::fill_list()
{
    hl::element(nav_).clear();
    for (unsigned i = 0; i < model_->size(); ++i) {
        append_option(nav_, model_->item(i).name(), int(i), model_->any_enabled(i), false);
        if (hl::element o = nav_.find_first("option[value='" + std::to_string(i) + "']"))
            o.set_attribute("num", std::to_wstring(model_->item(i).num()).c_str());
    }
}

bool lamps_editor::has_item(hl::value const& key)
{
    return index_of(key) >= 0;
}

void lamps_editor::show_delays(prior_elements const& e, prior_fields const& v) const
{
    if (e.del_on_sc)
        show_delay(e.del_on, e.del_on_sc, delay_in(v.del_on, v.del_on_coarse));
    else
        show_real(e.del_on, v.del_on);
    if (e.del_off_sc)
        show_delay(e.del_off, e.del_off_sc, delay_in(v.del_off, v.del_off_coarse));
    else
        show_real(e.del_off, v.del_off);
}

void lamps_editor::read_delays(prior_elements const& e, prior_fields& v) const
{
    if (e.del_on_sc) {
        auto const d = read_delay(e.del_on, e.del_on_sc);
        v.del_on = d.seconds();
        v.del_on_coarse = d.is_coarse();
    } else {
        v.del_on = read_real(e.del_on);
    }
    if (e.del_off_sc) {
        auto const d = read_delay(e.del_off, e.del_off_sc);
        v.del_off = d.seconds();
        v.del_off_coarse = d.is_coarse();
    } else {
        v.del_off = read_real(e.del_off);
    }
}

// Both delays of the priority as their units now hold them.
void lamps_editor::reshow_delays(unsigned p) const
{
    prior_elements const& e = pr_[p];
    prior_fields v;
    read_delays(e, v);
    show_delays(e, v);
}

void lamps_editor::show_fields(unsigned i, lamp_fields const& f)
{
    unit_.set_unit(&model_->item(i));
    if (has_enabled_box_)
        unit_.set_enabled(f.enabled);
    bool const sound = model_->is_sound(i);
    for (unsigned p = 0; p < lamp_priors; ++p) {
        prior_elements& e = pr_[p];
        prior_fields const& v = f[p];
        fill_rows(e.kvit, model_->kvits(sound));
        set_checked(e.fenabled, v.fenabled);
        set_control_value(e.color, hl::value(v.color));
        set_checked(e.arch, v.arch);
        set_control_value(e.alarm, hl::value(v.alarm));
        set_control_value(e.kvit, hl::value(v.kvit));
        show_delays(e, v);
        set_control_value(e.br_type, hl::value(v.type));
        e.shown_type = v.type;
        set_checked(e.algo, v.algo);
        set_control_value(e.formula, hl::value(v.text));
        update_state(p);
        for (hl::element c : {e.color_cap, e.color})
            c.set_style_attribute("display", sound ? L"none" : L"block");
    }
    if (!has_enabled_box_)
        mark_option();
    update_enabling();
}

bool lamps_editor::show_item(hl::value const& key)
{
    return run_or_show([&] {
        int const i = index_of(key);
        if (i < 0) {
            unit_.set_unit(nullptr);
            return;
        }
        lamp_fields f = model_->show(unsigned(i));
        if (held_ && held_->item == unsigned(i) && held_->stored == f)
            f = held_->typed;
        show_fields(unsigned(i), f);
    });
}

lamp_fields lamps_editor::read_fields() const
{
    lamp_fields f;
    f.enabled = !has_enabled_box_ || unit_.is_enabled();
    for (unsigned p = 0; p < lamp_priors; ++p) {
        prior_elements const& e = pr_[p];
        prior_fields& v = f[p];
        v.fenabled = is_checked(e.fenabled);
        v.color = chosen(e.color, model_->colors());
        v.arch = is_checked(e.arch);
        v.alarm = chosen(e.alarm, model_->alarms());
        int const i = selected();
        v.kvit = chosen(e.kvit, model_->kvits(i >= 0 && model_->is_sound(unsigned(i))));
        read_delays(e, v);
        v.algo = is_checked(e.algo);
        v.type = chosen(e.br_type, model_->types());
        v.text = field_text(e.formula);
    }
    return f;
}

bool lamps_editor::apply_item(hl::value const& key)
{
    int const i = index_of(key);
    if (i < 0)
        return true;
    return run_or_show([&] { apply_named(unsigned(i)); });
}

// A text that does not parse stops the caller (a save, a transfer) at its field: the item stays
// shown as typed, the focus in the refused text.
void lamps_editor::commit()
{
    leave_for_commit();
    int const i = selected();
    if (has_content() && i >= 0)
        apply_named(unsigned(i));
}

void lamps_editor::apply_named(unsigned i)
{
    lamp_fields const typed = read_fields();
    if (held_ && held_->item == i)
        held_.reset();
    try {
        model_->apply(i, typed);
    } catch (std::exception const& e) {
        // Every other field typed is stored, each refused trigger left as the model holds it.
        lamp_fields rest = typed;
        lamp_fields const old = model_->show(i);
        for (unsigned p = 0; p < lamp_priors; ++p) {
            try {
                model_->check(rest[p].algo, rest[p].type, rest[p].text);
            } catch (std::exception const&) {
                rest[p].algo = old[p].algo;
                rest[p].type = old[p].type;
                rest[p].text = old[p].text;
            }
        }
        try {
            model_->apply(i, rest);
            held_ = held_refusal{i, model_->show(i), typed};
        } catch (std::exception const&) {
            // Refused for more than its texts: the item stays as it was.
        }
        std::wstring where = model_->item(i).name();
        for (prior_elements const& pe : pr_) {
            if (!pe.formula)
                continue;
            try {
                model_->check(is_checked(pe.algo), chosen(pe.br_type, model_->types()), field_text(pe.formula));
            } catch (std::exception const&) {
                if (pe.fenabled)
                    where += L", " + pe.fenabled.text();
                hl::element field = pe.formula;
                field.set_state(hl::STATE_FOCUS);
                field.scroll_to_view();
                break;
            }
        }
        if (!rules_.named_refusals)
            throw;
        throw ::exception(where + L": " + what_text(e));
    }
}

hl::value lamps_editor::record_key(record const& r)
{
    for (unsigned i = 0; i < model_->size(); ++i)
        if (r.source() == &model_->item(i))
            return hl::value(int(i));
    return hl::value();
}

hl::element lamps_editor::record_field(record const& r)
{
    int const p = model_->record_prior(r);
    return p >= 0 && unsigned(p) < lamp_priors ? pr_[unsigned(p)].formula : hl::element();
}

bool lamps_editor::is_modified()
{
    int const i = selected();
    if (i < 0)
        return false;
    try {
        return model_->differs(unsigned(i), read_fields());
    } catch (std::exception const&) {
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
    }
}

bool lamps_editor::can_copy()
{
    return selected() >= 0;
}

std::unique_ptr<unit> lamps_editor::copy()
{
    int const i = selected();
    return i < 0 ? nullptr : model_->read(unsigned(i), read_fields());
}

bool lamps_editor::can_paste(unit const& u)
{
    int const i = selected();
    return i >= 0 && model_->show_unit(u, unsigned(i)).has_value();
}

void lamps_editor::paste(unit const& u)
{
    int const i = selected();
    if (i < 0)
        return;
    if (auto const f = model_->show_unit(u, unsigned(i)))
        show_fields(unsigned(i), *f);
}

void lamps_editor::mark_option()
{
    bool any = false;
    for (prior_elements const& e : pr_)
        any = any || is_checked(e.fenabled);
    if (hl::element o = nav_.find_first("option:current"))
        o.set_attribute("active", any ? L"" : nullptr);
}

void lamps_editor::update_enabling()
{
    for (prior_elements const& e : pr_) {
        bool const on = !e.fenabled || is_checked(e.fenabled);
        for (hl::element const& f : {e.color, e.arch, e.alarm, e.kvit, e.del_on, e.del_off, e.algo, e.formula, e.fedit})
            enable(f, on);
        for (hl::element const& f : {e.del_on_sc, e.del_off_sc})
            if (f)
                enable(f, on);
        enable(e.br_type, on && !is_checked(e.algo));
    }
}

void lamps_editor::update_state(unsigned p)
{
    prior_elements const& e = pr_[p];
    std::wstring state;
    try {
        model_->check(is_checked(e.algo), chosen(e.br_type, model_->types()), field_text(e.formula));
    } catch (std::exception const&) {
        state = L"ошибка";
    }
    hl::element(e.fstate).set_text(state);
}

void lamps_editor::switch_mode(unsigned p)
{
    int const i = selected();
    if (i < 0)
        return;
    prior_elements const& e = pr_[p];
    bool const to_algo = is_checked(e.algo);
    try {
        std::wstring const text =
            model_->switch_mode(unsigned(i), p, to_algo, chosen(e.br_type, model_->types()), field_text(e.formula));
        set_control_value(e.formula, hl::value(text));
        update_enabling();
        update_state(p);
    } catch (std::exception const& ex) {
        show_error(platform::win::window_of(panel_), ex);
        set_checked(e.algo, !to_algo);
        update_enabling();
    }
}

void lamps_editor::change_type(unsigned p)
{
    prior_elements& e = pr_[p];
    int const to = chosen(e.br_type, model_->types());
    try {
        set_control_value(e.formula, hl::value(model_->retype(e.shown_type, to, field_text(e.formula))));
        e.shown_type = to;
        update_state(p);
    } catch (std::exception const& ex) {
        show_error(platform::win::window_of(panel_), ex);
    }
    set_control_value(e.br_type, hl::value(e.shown_type));
}

void lamps_editor::edit(unsigned p)
{
    int const i = selected();
    if (i < 0)
        return;
    try {
        if (auto const f = model_->edit(platform::win::window_of(panel_), unsigned(i), p, read_fields()))
            show_fields(unsigned(i), *f);
    } catch (std::exception const& ex) {
        show_error(platform::win::window_of(panel_), ex);
    }
}

bool lamps_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    for (unsigned p = 0; p < lamp_priors; ++p) {
        prior_elements const& e = pr_[p];
        if (!e.formula)
            continue;
        if (cmd == hl::BUTTON_CLICK && he == e.fenabled) {
            update_enabling();
            if (!has_enabled_box_)
                mark_option();
            return true;
        }
        if (cmd == hl::BUTTON_CLICK && he == e.algo) {
            switch_mode(p);
            return true;
        }
        if (cmd == hl::BUTTON_CLICK && he == e.fedit) {
            edit(p);
            return true;
        }
        if (cmd == hl::EDIT_VALUE_CHANGED && he == e.formula) {
            update_state(p);
            return true;
        }
        if (cmd == hl::SELECT_SELECTION_CHANGED && he == e.br_type) {
            change_type(p);
            return true;
        }
        if (cmd == hl::SELECT_SELECTION_CHANGED && e.del_on_sc && (he == e.del_on_sc || he == e.del_off_sc)) {
            reshow_delays(p);
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

bool lamps_editor::on_focus(hl::element he, hl::element target, unsigned cmd)
{
    if (!rules_.snap_left_times)
        return list_editor::on_focus(he, target, cmd);
    if (cmd == (hl::FOCUS_LOST | hl::SINKING))
        for (prior_elements const& e : pr_)
            if (e.del_on_sc && (he == e.del_on || he == e.del_off))
                reshow_left_delay(he, {e.del_on, e.del_off}, {e.del_on_sc, e.del_off_sc});
    return false;
}

void lamps_editor::set_titles()
{
    for (prior_elements const& e : pr_)
        kit::set_titles({
            {e.color, L"Определяет цвет свечения для выбранного приоритета"},
            {e.arch,
             L"Позволяет отключить занесение событий,\n\r произошедших по выбранному приоритету, в архив "
             L"событий Контроллера"},
            {e.alarm, L"Определяет вид прерывания сигнала при срабатывании выбранного приоритета"},
            {e.kvit, L"Задает способ квитирования сигнала после срабатывания выбранного приоритета"},
            {e.del_on, L"Определяет время задержки на включение выбранного приоритета"},
            {e.del_off, L"Определяет время принудительного отключения выбранного приоритета"},
            {e.algo, L"Позволяет для канала задать алгоритм срабатывания вместо формулы"},
            {e.br_type, L"Задает вид формулы для канала"},
            {e.formula, L"Отображает заданную формулу или заданный алгоритм работы канала"},
            {e.fedit,
             L"Открывает окно «Редактирование формулы выхода» или \n\r «Редактирование алгоритма выхода» "
             L"для задания логики работы канала"},
        });
}

} // namespace kit::family77
