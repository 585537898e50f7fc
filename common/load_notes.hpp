#pragma once
// What a document's load tells the user once it is open: lists the file holds with another number
// of items than the controller and the like. A load gathers them on its thread while a
// load_notes lives; with none alive they are dropped.

#include <string>
#include <vector>

class load_notes {
public:
    load_notes();
    ~load_notes();
    load_notes(const load_notes&) = delete;
    load_notes& operator=(const load_notes&) = delete;

    // Each text once, in the order given.
    const std::vector<std::wstring>& texts() const { return texts_; }

    // To the innermost gathering of this thread, if one lives.
    static void add(std::wstring text);
    static bool gathering();

private:
    load_notes* outer_;
    std::vector<std::wstring> texts_;
};

// The message that tells a load's notes to the user.
std::wstring load_notes_text(const std::vector<std::wstring>& notes);
