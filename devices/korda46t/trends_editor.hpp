#pragma once
// The "Тренды" page: the trends in use, each with its channel, sampling, duration, kept value
// and limits, and the share of the controller's trend memory they take together.

#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"
#include "model/trends.hpp"

namespace ORDIK_MODULE_NS {

class korda46t;

class trends_editor : public list_editor {
public:
    trends_editor(korda46t& dev, const hl::element& root);
    ~trends_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    trend read_trend() const;
    void show_trend(const trend& t);

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The trend index of a key; -1 when the key names no trend in use.
    int index_of(const hl::value& key) const;
    std::wstring caption(const trend& t) const;
    void fill_channels();
    void fill_lengths(tagged_enum<trend_length_definition> length);
    void update_mem_usage();
    void show_mem_usage(double total);
    bool is_dsc_channel(int c) const;
    void copy_channel_settings(int c);
    void show_scale(const scale& sc);
    void set_titles();

    korda46t& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element enabled_, chan_, low_, high_, period_, length_, sample_, copy_settings_, trends_mem_, lbl_trends_mem_;
};

} // namespace ORDIK_MODULE_NS
