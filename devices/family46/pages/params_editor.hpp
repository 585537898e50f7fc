#pragma once
// The page "Модификация": the controller's firmware version, internal analog board, discrete
// input board, intrinsically safe execution and expansion-bus module, and reading them from a
// connected controller. Board changes reach the device at once.

#include "common/editor.hpp"
#include "model/modif.hpp"
#include "platform/dom/event_handler.hpp"

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;

// "1C": the major number as a digit, the minor byte as a character ("A" is .00).
inline std::wstring version_text(const modif::version& v)
{
    return {wchar_t(L'0' + v.major), wchar_t(v.minor)};
}

// The version of such a text over v; v itself when the text is none.
inline modif::version version_of_text(const std::wstring& text, modif::version v)
{
    if (text.size() == 2 && text[0] >= L'0' && text[0] <= L'9') {
        v.major = std::uint8_t(text[0] - L'0');
        v.minor = std::uint8_t(text[1]);
    }
    return v;
}

class params_editor : public editor, protected hl::event_handler {
public:
    // Finds its fields in the whole document of root.
    params_editor(family_device& dev, const hl::element& root);
    ~params_editor() override;

    void* hwnd() override { return nullptr; }
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    // The modification the page shows.
    modif read_page() const;
    void fill(const modif& m);
    // The designation on the page and in the document window's caption.
    void show_modif(const modif& m);
    // Reads the modification from the controller into the device and the page.
    void read_from_controller();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The execution choice: no "Напряжения" inputs on an intrinsically safe controller.
    void change_execution();
    void enable_inputs_tab(bool on);
    // Whether the modification's board carries the external module.
    bool carries_ext(const modif& m) const;

    family_device& dev_;
    // The board last filled in: boards 0 and 1 have no radio to show it.
    unsigned shown_board_;
    // The external module a board that carries none took, given back when a board that carries
    // one is chosen again while the list has not been set (0: none).
    unsigned ext_taken_ = 0;
    hl::element inputs_tab_, panel_, view_, read_mod_, mod_str_, discr_inps_, ver_po_, ex_, inp_type_, ext_k83_;
};

} // namespace kit::family46
