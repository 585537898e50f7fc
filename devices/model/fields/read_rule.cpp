/*
 * Words the differences between a record and its repacked copy as notes and hands them to the
 * protocol of the read running on this thread. A read_scope sets that protocol; read_note marks
 * the bits a note covers and picks the wording, and add_read_notes stores the result, or drops it
 * when no read runs.
 */
#include "model/fields/read_rule.hpp"

#include "common/read_check.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace kit::fields {

namespace {

thread_local protocol* read_on = nullptr;
thread_local code_watch* codes_watched = nullptr;

} // namespace

// Returned by reference, so a caller can set this thread's pointer as well as read it.
code_watch*& code_watcher()
{
    return codes_watched;
}

protocol* reading()
{
    return read_on;
}

read_scope::read_scope(protocol& p) : outer_(read_on)
{
    read_on = &p;
}

read_scope::~read_scope()
{
    // Restoring the outer protocol lets scopes nest, provided they end in reverse order on the
    // thread that opened them.
    read_on = outer_;
}

unsigned long read_bits(byte_t const* r, unsigned len, read_place const& p)
{
    unsigned long whole = 0;
    // Bytes the place touches, rounded up: first 6 and width 4 give 17 / 8 = 2. Bytes past len
    // count as zero bits.
    unsigned const bytes = unsigned(p.first + p.width + 7) / 8;
    for (unsigned k = 0; k < bytes && p.at + k < len; ++k)
        whole |= (unsigned long)(r[p.at + k]) << (8 * k);
    return (whole >> p.first) & ((1ul << p.width) - 1);
}

std::wstring number_text(double v)
{
    std::wstring t = (boost::wformat(L"%g") % v).str();
    std::replace(t.begin(), t.end(), L'.', L',');
    return t;
}

void name_read_bytes(read_difference const& d)
{
    // Bits may run into later bytes: at 10, first 6, width 4 marks 0x40 and 0x80 in byte 10, then
    // 0x01 and 0x02 in byte 11.
    if (read_record* const rec = recording(reading()); rec && d.record)
        for (int b = d.place.first; b < d.place.first + d.place.width; ++b)
            rec->name_bits(d.record + d.place.at + unsigned(b / 8), (unsigned char)(1u << (b % 8)));
}

std::wstring read_note(unit const& item, read_difference const& d)
{
    // The bytes a note names are not told again by the comparison of the whole read.
    if (!d.bytes_left)
        name_read_bytes(d);
    if (!d.note.empty())
        return d.note;
    if (d.unwritable)
        return item.name()
               + L": в контроллере задано то, чего документ не может хранить; записать элемент, пока он не "
                 L"исправлен, нельзя";
    // A field its list names no caption for is a fault of the list: the note says so, and the tests
    // that read every field find it.
    std::wstring field = !d.caption.empty() ? L"«" + d.caption + L"»" : L"без названия «" + d.key + L"»";
    // Index 0 shows as (1); a negative index means no array element.
    if (d.index >= 0)
        field += (boost::wformat(L" (%d)") % (d.index + 1)).str();
    // Tested before held_shown, since a text may be held empty and still needs this wording.
    if (d.is_text)
        return (boost::wformat(L"%s: в контроллере поле %s задано текстом «%s»; при записи будет «%s»") % item.name()
                % field % d.held_shown % d.written_shown)
            .str();
    if (!d.held_shown.empty())
        return (boost::wformat(L"%s: в контроллере поле %s задано числом %s; при записи будет %s") % item.name() % field
                % d.held_shown % d.written_shown)
            .str();
    if (d.taken.empty())
        return (boost::wformat(L"%s: в контроллере поле %s задано числом %u; при записи будет %u") % item.name() % field
                % d.held % d.written)
            .str();
    return (boost::wformat(L"%s: в контроллере поле %s задано числом %u, считано как %s; при записи будет %u")
            % item.name() % field % d.held % d.taken % d.written)
        .str();
}

void add_read_notes(std::vector<std::wstring> notes)
{
    protocol* const p = reading();
    if (!p)
        return;
    for (auto& note : notes) {
        // Looked up afresh for each note, so repeats within one batch are caught too.
        auto const& said = p->read_notes();
        if (std::find(said.begin(), said.end(), note) == said.end())
            p->add_read_note(std::move(note));
    }
}

void add_read_notes(unit const& item, std::vector<read_difference> const& found)
{
    std::vector<std::wstring> notes;
    for (auto const& d : found)
        notes.push_back(read_note(item, d));
    add_read_notes(std::move(notes));
}

} // namespace kit::fields
