/*
 * Turns documents of an older controller type into documents of this one, and defines the device
 * that receives them. The device hands out one shared importer, which makes a device of the newer
 * type and rewrites the document tree in place. Along the way nodes get the names the newer type
 * uses, and channel references move to its numbering through renumber. Whatever the newer
 * controller cannot hold ends the import with an exception from refuse, whose text tells the user
 * what stands in the way.
 */
#include "korda53l2.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/extern_chans.hpp"
#include "family53/input.hpp"
#include "family53/output_modules.hpp"
#include "korda53l/profile.hpp"

#include <boost/format.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace korda53l2 {

namespace family53 = ::kit::family53;

// The leading :: is needed: inside the class, korda53l2 alone names the class itself, not the
// namespace that holds the profile.
korda53l2::korda53l2() : device_body(::korda53l2::profile)
{}

// The importer is built on the first call and then shared by every device of this type, clones
// included. It lives until the program ends, so a caller must not delete the pointer.
importer const* korda53l2::imp() const
{
    static korda53l_importer const one;
    return &one;
}

// Documents are accepted by the older type's class name and a firmware version from 1.03 to 1.05;
// the text between the two versions is the message for a file that does not fit.
korda53l_importer::korda53l_importer()
    : older_importer(L"Файлы конфигурации КОРДА-53.Л версии ПО 1.XX", L".oxf",
                     {::korda53l::class_name, ::korda53l::firmware::v1_03,
                      L"Файл не является конфигурацией КОРДА-53.Л версии ПО 1.XX", ::korda53l::firmware::v1_05})
{}

std::unique_ptr<family53::device_body> korda53l_importer::do_make_device() const
{
    return std::make_unique<korda53l2>();
}

namespace {

using node_t = s11n::storage;

constexpr wchar_t const* newer = L"КОРДА-53.Л версии ПО 3.ХХ";

[[noreturn]] void refuse(std::wstring const& text)
{
    throw importer::error(text);
}

using family53::older_nodes::child;
using family53::older_nodes::each;
using family53::older_nodes::whole_number;

// Reads a flag kept as text: a missing key, an empty value, "0" and "false" mean off, and any
// other text means on.
bool flag(node_t& n, std::wstring_view key)
{
    node_t const* v = child(n, key);
    return v != nullptr && v->value() != L"0" && v->value() != L"false" && !v->value().empty();
}

// A channel number the node holds (its own value or that of its key), `shift` over the channel's
// code: refused for a network parameter, renumbered for an algorithm block.
void renumber(node_t* v, int shift, std::wstring const& owner)
{
    // Only a whole number is renumbered; the load reports what is none.
    const std::optional<unsigned> number = v == nullptr ? std::nullopt : whole_number(*v);
    // The bound leaves numbers beyond the older range as they are and keeps the casts to int from
    // overflowing. With shift 0 it still lets 658 through, which the block range below then leaves
    // unchanged.
    if (!number || *number > unsigned(older_numbering::blocks_from + older_numbering::blocks + shift))
        return;
    const int n = int(*number);
    const int code = n - shift;
    if (n == 0 && shift == 1)
        return;
    // Codes 494 to 557 are the older network parameters, shown to the user counted from 1: code
    // 494 is parameter 1 and code 557 is parameter 64.
    if (code >= older_numbering::nets && code < older_numbering::blocks_from)
        refuse((boost::wformat(L"%s: сетевой параметр %d как канал в %s не поддерживается") % owner
                % (code - older_numbering::nets + 1) % newer)
                   .str());
    // Blocks move down by the 64 network parameters. With shift 0, 558 becomes 494; with shift 1,
    // a stored 559 is code 558 and becomes 495. The shift stays in the stored number because n is
    // reduced, not code.
    if (code >= older_numbering::blocks_from && code < older_numbering::blocks_from + older_numbering::blocks)
        v->set_value(std::to_wstring(n - (older_numbering::blocks_from - older_numbering::nets)));
}

// Turns a zero-based index into the user's numbering, so index 0 reads as 1. The text must hold
// exactly one placeholder, since boost::format throws on a mismatch.
std::wstring numbered(wchar_t const* what, unsigned i)
{
    return (boost::wformat(what) % (i + 1)).str();
}

// The forced indication of a channel on the analog-value screens this controller has not.
void check_alarm(node_t& owner, std::wstring const& name)
{
    if (node_t* a = child(owner, L"alarm"))
        if (node_t* t = child(*a, L"type"); t != nullptr && t->value() == L"analog")
            refuse((boost::wformat(L"%s: принудительная индикация на группах аналоговых значений в %s не "
                                   L"поддерживается")
                    % name % newer)
                       .str());
}

// A case-sensitive search for the listed spellings anywhere in the text, inside longer words too.
bool names_network(std::wstring const& text)
{
    for (wchar_t const* w : {L"сет", L"Сет", L"СЕТ", L"сЕТ"})
        if (text.find(w) != std::wstring::npos)
            return true;
    return false;
}

void convert_outputs(node_t& outputs)
{
    each(outputs, L"module", [](node_t& m, unsigned mi) {
        each(m, L"output", [mi](node_t& o, unsigned oi) {
            const std::wstring name = family53::output::name(mi, oi);
            check_alarm(o, name);
            // The memory-block flag under this module's key.
            if (node_t* k = child(o, L"is_memblock"); k != nullptr && child(o, L"mem_block") == nullptr)
                k->set_name(L"mem_block");
            // Channels inside formula and algorithm texts are not renumbered here; the texts are
            // only searched for network parameters, and one hit refuses the document.
            for (wchar_t const* slot : {L"formula1", L"formula2"})
                if (node_t* f = child(o, slot))
                    for (wchar_t const* text : {L"fml", L"alg"})
                        if (node_t* t = child(*f, text); t != nullptr && names_network(t->value()))
                            refuse((boost::wformat(L"%s: сетевые параметры в логике выхода в %s не поддерживаются")
                                    % name % newer)
                                       .str());
        });
    });
}

void convert_ifaces(node_t& ifaces)
{
    if (node_t* trends = child(ifaces, L"trends"))
        each(*trends, L"group", [](node_t& g, unsigned i) {
            if (flag(g, L"horz"))
                refuse((boost::wformat(L"Группа трендов %d: горизонтальные группы трендов в %s не поддерживаются")
                        % (i + 1) % newer)
                           .str());
        });
    if (node_t* bars = child(ifaces, L"bars"))
        each(*bars, L"group", [](node_t& g, unsigned i) {
            // Vertical groups of eight, horizontal of twelve.
            const bool horz = flag(g, L"horz");
            const unsigned most = horz ? 12 : 8;
            const std::wstring name = numbered(L"Группа барграфов %d", i);
            each(g, L"bar", [&](node_t& b, unsigned k) {
                // Positions count from 0, so in a vertical group k = 8 is the ninth bar and is
                // refused if it holds a channel. Surplus bars that are empty or "0" pass, so a
                // long list with unused places still imports.
                if (k >= most && b.value() != L"0" && !b.value().empty())
                    refuse((boost::wformat(L"%s: в %s %s группа барграфов вмещает %d барграфов") % name % newer
                            % (horz ? L"горизонтальная" : L"вертикальная") % most)
                               .str());
                renumber(&b, 1, name);
            });
            // An orientation already in the document is kept; otherwise it follows from the same
            // flag that set the limit above.
            if (child(g, L"orient") == nullptr)
                g.put(L"orient", std::wstring_view(horz ? L"horz12" : L"vert8"));
        });
    // Groups of analog values the newer controller has not; its signalling groups are the older "info".
    if (node_t* values = child(ifaces, L"analog")) {
        each(*values, L"group", [](node_t&, unsigned i) {
            refuse((boost::wformat(L"Группа аналоговых значений %d: таких групп в %s нет") % (i + 1) % newer).str());
        });
        // Reached only when the node holds no groups. It has to give up the name "analog" before
        // the "info" node takes it below, or two sibling nodes would share that name.
        values->set_name(L"value_groups");
    }
    if (node_t* info = child(ifaces, L"info")) {
        info->set_name(L"analog");
        each(*info, L"group", [](node_t& g, unsigned i) {
            const std::wstring name = numbered(L"Гр. сигнализации %d", i);
            each(g, L"info", [&](node_t& c, unsigned) {
                c.set_name(L"analog");
                renumber(&c, 1, name);
            });
        });
    }
}

} // namespace

// Checks that concern the whole controller come first, then each section that is present; missing
// sections are skipped. Must run once per tree: a block moved from 558 to 494 would be taken for
// network parameter 1 on a second pass. The tree is changed as the sections go by, so a refusal in
// a later one leaves it partly converted.
void korda53l_importer::do_convert(s11n::storage& root) const
{
    if (flag(root, L"slave"))
        refuse((boost::wformat(L"Подчиненный контроллер не переносится в %s: в нем нет сетевых параметров "
                               L"подчиненных контроллеров")
                % newer)
                   .str());
    if (node_t* m = child(root, L"modif"); m != nullptr && flag(*m, L"is_box"))
        refuse((boost::wformat(L"Контроллер шкафного исполнения не переносится в %s") % newer).str());

    if (node_t* inputs = child(root, L"inputs"))
        each(*inputs, L"module", [](node_t& m, unsigned mi) {
            each(m, L"input", [mi](node_t& in, unsigned ii) { check_alarm(in, family53::input::name(mi, ii)); });
        });
    if (node_t* calcs = child(root, L"calcs"))
        each(*calcs, L"calc_input", [](node_t& c, unsigned i) { check_alarm(c, family53::calc_input::name(i)); });
    if (node_t* outputs = child(root, L"outputs"))
        convert_outputs(*outputs);
    // These two references hold the channel's code plus one, with 0 for none, hence the shift of
    // 1. Timers and trends below hold the bare code and pass 0; mixing the two up would move a
    // reference to the neighbouring channel at the edges of the ranges.
    if (node_t* g = child(root, L"general")) {
        renumber(child(*g, L"ack_chan"), 1, L"Общие настройки");
        renumber(child(*g, L"sound_chan_"), 1, L"Общие настройки");
    }
    if (node_t* timers = child(root, L"timers"))
        each(*timers, L"timer",
             [](node_t& t, unsigned i) { renumber(child(t, L"chnum"), 0, numbered(L"Таймер %d", i)); });
    if (node_t* trends = child(root, L"trends"))
        each(*trends, L"trend",
             [](node_t& t, unsigned i) { renumber(child(t, L"chan"), 0, numbered(L"Тренд %d", i)); });
    if (node_t* nets = child(root, L"net_params"))
        each(*nets, L"net_param",
             [](node_t& n, unsigned i) { renumber(child(n, L"channel"), 1, numbered(L"Сетевой параметр %d", i)); });
    // Bus devices whose numbers name network links here.
    if (node_t* ext = child(root, L"extern_chans"))
        each(*ext, L"extern_chan", [](node_t& c, unsigned i) {
            using family53::extern_chan;
            node_t const* n = child(c, L"devnum");
            const std::optional<unsigned> dev = n == nullptr ? std::nullopt : whole_number(*n);
            // The range is half open: LINK_CNT numbers starting at DEVNUM_IP are refused. A device
            // number that is missing or not a whole number passes.
            if (dev && *dev >= extern_chan::DEVNUM_IP && *dev < extern_chan::DEVNUM_IP + extern_chan::LINK_CNT)
                refuse((boost::wformat(L"%s: номер внешнего устройства %d в %s недопустим") % extern_chan::name(i)
                        % *dev % newer)
                           .str());
        });
    if (node_t* cycle = child(root, L"cycle"))
        each(*cycle, L"stage", [](node_t& s, unsigned i) {
            const std::wstring name = numbered(L"Стадия %d", i);
            if (node_t* jumps = child(s, L"jumps"))
                each(*jumps, L"jump", [&](node_t& j, unsigned) { renumber(child(j, L"cause"), 1, name); });
            if (node_t* maps = child(s, L"maps"))
                each(*maps, L"map", [&](node_t& m, unsigned) { renumber(child(m, L"chan"), 1, name); });
        });
    if (node_t* ifaces = child(root, L"ifaces"))
        convert_ifaces(*ifaces);
}

} // namespace korda53l2
