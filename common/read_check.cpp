#include "common/read_check.hpp"

#include "common/device.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <exception>

namespace {

using namespace read_check_detail;

// The latest read buffers kept to find where a byte a note names came from.
constexpr std::size_t recent_reads = 256;
// Bytes told by name for each unit; the rest are counted.
constexpr std::size_t shown_per_unit = 5;

struct written_cell {
    std::uint32_t call = 0;
    // Who wrote the byte, and where the block or part it is told in begins.
    std::uint32_t frame = 0;
    unsigned base = 0;
    unsigned char value = 0;
    bool set = false;
};

struct packed_part {
    const unsigned char* at;
    unsigned len;
    std::wstring name;
    std::uint64_t serial;
};

// A controller in memory that a write goes to: it keeps what each request writes and which unit
// wrote it, answers a read with what was written or else with what the read took, and does
// nothing for the commands that change no configuration byte.
class image_writer : public protocol {
public:
    struct call {
        unsigned addr;
        unsigned len;
        std::uint32_t frame;
    };

    explicit image_writer(const read_record& read) : read_(read) {}

    using protocol::read_mem;
    using protocol::write_mem;

    void set_prog_mode(bool, bool) override {}
    std::vector<unsigned char> read_mod() override { return read_.mod(); }
    void save_mod() override {}
    void write_time(const timestamp&) override {}
    timestamp read_time() override { return {}; }
    void read_mem(unsigned addr, void* buf, unsigned len) override
    {
        auto* out = static_cast<unsigned char*>(buf);
        for (unsigned k = 0; k < len; ++k) {
            const written_cell* w = image_.find(addr + k);
            const taken_cell* t = read_.taken(addr + k);
            out[k] = w && w->set ? w->value : t && t->taken ? t->value : 0;
        }
    }
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned addr, const void* data, unsigned len) override
    {
        if (len == 0)
            return;
        const auto id = static_cast<std::uint32_t>(calls_.size());
        const std::uint32_t frame = frame_now();
        calls_.push_back({addr, len, frame});
        const auto* in = static_cast<const unsigned char*>(data);
        for (unsigned k = 0; k < len; ++k)
            image_.at(addr + k) = {id, frame, addr, in[k], true};
        tell_parts(addr, in, len);
    }
    void add_part(const unit& item, const void* at, unsigned len)
    {
        const auto stack = unit::writing();
        parts_.push_back(
            {static_cast<const unsigned char*>(at), len, item.name(), stack.empty() ? 0 : stack.back().serial});
    }
    void reinit_trends(const void*, unsigned) override {}
    void reinit_cyclo() override {}
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

    const std::vector<call>& calls() const { return calls_; }
    const std::wstring& frame_name(std::uint32_t f) const { return frames_[f]; }
    const written_cell* written(unsigned addr) const { return image_.find(addr); }

private:
    // The units writing now, named as the user knows them: the outermost (the one whose write
    // was asked for) only where no inner one writes.
    std::uint32_t frame_now()
    {
        const auto stack = unit::writing();
        const std::uint64_t top = stack.empty() ? 0 : stack.back().serial;
        if (const auto it = by_serial_.find(top); it != by_serial_.end())
            return it->second;
        std::wstring name;
        for (std::size_t i = 1; i < stack.size(); ++i) {
            const std::wstring n = stack[i].u->name();
            if (n.empty())
                continue;
            name += (name.empty() ? L"" : L", ") + n;
        }
        if (name.empty() && !stack.empty())
            name = stack.front().u->name();
        return intern(top, std::move(name));
    }
    std::uint32_t intern(std::uint64_t serial, std::wstring name)
    {
        const std::uint32_t id = named(std::move(name));
        by_serial_.emplace(serial, id);
        return id;
    }
    std::uint32_t named(std::wstring name)
    {
        const auto [it, fresh] = by_name_.emplace(name, static_cast<std::uint32_t>(frames_.size()));
        if (fresh)
            frames_.push_back(std::move(name));
        return it->second;
    }
    // The bytes of the block that parts packed for their items are told as the items'; an inner
    // part as its own, within the parts around it.
    void tell_parts(unsigned addr, const unsigned char* in, unsigned len)
    {
        const auto stack = unit::writing();
        // A part of a write that ended is no part of this block.
        std::erase_if(parts_, [&](const packed_part& p) {
            return p.serial != 0 && std::none_of(stack.begin(), stack.end(), [&](const unit::write_frame& f) {
                       return f.serial == p.serial;
                   });
        });
        std::vector<const packed_part*> inside;
        for (const auto& p : parts_)
            if (p.at >= in && p.at + p.len <= in + len && p.len > 0)
                inside.push_back(&p);
        if (inside.empty())
            return;
        std::stable_sort(inside.begin(), inside.end(),
                         [](const packed_part* a, const packed_part* b) { return a->len > b->len; });
        for (std::size_t i = 0; i < inside.size(); ++i) {
            const packed_part& p = *inside[i];
            std::wstring name;
            for (std::size_t o = 0; o < i; ++o) {
                const packed_part& outer = *inside[o];
                if (outer.at <= p.at && p.at + p.len <= outer.at + outer.len)
                    name += outer.name + L", ";
            }
            const std::uint32_t frame = named(name + p.name);
            const unsigned from = addr + unsigned(p.at - in);
            for (unsigned k = 0; k < p.len; ++k) {
                written_cell& c = image_.at(from + k);
                c.frame = frame;
                c.base = from;
            }
        }
        // A part is told in the block it was packed for, not in one a later buffer at its place fills.
        std::erase_if(
            parts_, [&](const packed_part& p) { return std::find(inside.begin(), inside.end(), &p) != inside.end(); });
    }

    const read_record& read_;
    paged<written_cell> image_;
    std::vector<call> calls_;
    std::vector<std::wstring> frames_;
    std::unordered_map<std::uint64_t, std::uint32_t> by_serial_;
    std::unordered_map<std::wstring, std::uint32_t> by_name_;
    std::vector<packed_part> parts_;
};

// The write compared on this thread, if one is.
thread_local image_writer* compared = nullptr;

class compared_scope {
public:
    explicit compared_scope(image_writer& w) : outer_(compared) { compared = &w; }
    ~compared_scope() { compared = outer_; }
    compared_scope(const compared_scope&) = delete;
    compared_scope& operator=(const compared_scope&) = delete;

private:
    image_writer* outer_;
};

std::wstring hex2(unsigned v)
{
    return (boost::wformat(L"%02X") % v).str();
}

} // namespace

read_record::read_record(protocol& real) : real_(real)
{
    set_dev(real.dev());
    set_hook(real.hook());
}

void read_record::set_prog_mode(bool on, bool flag)
{
    real_.set_prog_mode(on, flag);
}

std::vector<unsigned char> read_record::read_mod()
{
    mod_ = real_.read_mod();
    return mod_;
}

void read_record::save_mod()
{
    real_.save_mod();
}

void read_record::write_time(const timestamp& t)
{
    real_.write_time(t);
}

timestamp read_record::read_time()
{
    return real_.read_time();
}

void read_record::set_korbus()
{
    real_.set_korbus();
}

void read_record::read_mem(unsigned addr, void* buf, unsigned len)
{
    real_.read_mem(addr, buf, len);
    const auto* in = static_cast<const unsigned char*>(buf);
    for (unsigned k = 0; k < len; ++k) {
        taken_cell& c = image_.at(addr + k);
        // A byte read again is taken again: what a note named of it stands.
        if (c.taken && c.value != in[k])
            c.named = 0;
        c.value = in[k];
        c.taken = true;
    }
    if (len == 0)
        return;
    // A buffer filled again replaces the read it held.
    std::erase_if(recent_, [&](const filled& f) { return f.buf < in + len && in < f.buf + f.len; });
    if (recent_.size() >= recent_reads)
        recent_.erase(recent_.begin());
    recent_.push_back({in, len, addr});
}

std::vector<float> read_record::read_analogs(bool swap)
{
    return real_.read_analogs(swap);
}

void read_record::write_mem(unsigned addr, const void* data, unsigned len)
{
    real_.write_mem(addr, data, len);
}

void read_record::reinit_trends(const void* data, unsigned len)
{
    real_.reinit_trends(data, len);
}

void read_record::reinit_cyclo()
{
    real_.reinit_cyclo();
}

void read_record::clear_arch()
{
    real_.clear_arch();
}

void read_record::clear_stat(unsigned ms)
{
    real_.clear_stat(ms);
}

void read_record::name_bits(const void* byte, unsigned char mask)
{
    const auto* b = static_cast<const unsigned char*>(byte);
    // A buffer freed since its read may hold a later one's record: the byte must still be what the
    // read took there.
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it)
        if (it->buf <= b && b < it->buf + it->len) {
            auto* c = image_.find(it->addr + unsigned(b - it->buf));
            if (c && c->taken && c->value == *b) {
                c->named |= mask;
                return;
            }
        }
}

const read_check_detail::taken_cell* read_record::taken(unsigned addr) const
{
    const auto* c = image_.find(addr);
    return c && c->taken ? c : nullptr;
}

read_record* recording(protocol* p)
{
    return dynamic_cast<read_record*>(p);
}

std::vector<std::wstring> write_changes(const unit& u, const read_record& rec)
{
    image_writer w(rec);
    w.set_dev(rec.dev());
    try {
        const compared_scope scope(w);
        u.write(w);
    } catch (const std::exception&) {
        return {};
    }
    struct change {
        unsigned offset;
        unsigned char held, written;
    };
    struct group {
        std::uint32_t frame;
        std::vector<change> shown;
        std::size_t more = 0;
    };
    std::vector<group> groups;
    std::unordered_map<std::uint32_t, std::size_t> group_of;
    const auto& calls = w.calls();
    for (std::uint32_t id = 0; id < calls.size(); ++id) {
        const auto& c = calls[id];
        for (unsigned k = 0; k < c.len; ++k) {
            const written_cell* now = w.written(c.addr + k);
            // A byte written again counts at its last write.
            if (!now || now->call != id)
                continue;
            const taken_cell* held = rec.taken(c.addr + k);
            if (!held || ((held->value ^ now->value) & ~held->named) == 0)
                continue;
            auto [it, fresh] = group_of.emplace(now->frame, groups.size());
            if (fresh)
                groups.push_back({now->frame, {}, 0});
            group& g = groups[it->second];
            if (g.shown.size() < shown_per_unit)
                g.shown.push_back({c.addr + k - now->base, held->value, now->value});
            else
                ++g.more;
        }
    }
    std::vector<std::wstring> notes;
    for (const group& g : groups) {
        const std::wstring& name = w.frame_name(g.frame);
        for (const change& c : g.shown)
            notes.push_back((boost::wformat(L"%s: байт %u — в контроллере %s, при записи будет %s") % name % c.offset
                             % hex2(c.held) % hex2(c.written))
                                .str());
        if (g.more)
            notes.push_back((boost::wformat(L"%s: … и ещё %u байт") % name % g.more).str());
    }
    return notes;
}

void write_part(const unit& item, const void* at, unsigned len)
{
    if (compared)
        compared->add_part(item, at, len);
}

namespace {

// A note p's read does not say yet.
void add_note_once(protocol& p, std::wstring note)
{
    const auto& said = p.read_notes();
    if (std::find(said.begin(), said.end(), note) == said.end())
        p.add_read_note(std::move(note));
}

// The errors validation gives on dev, each as a note names it.
std::vector<std::wstring> refused_values(const device& dev)
{
    unit::validator v(dev);
    dev.validate(v);
    std::vector<std::wstring> out;
    for (const auto& r : v)
        if (r.type() == unit::validator::record::error)
            out.push_back((r.source() ? r.source()->name() + L": " : std::wstring()) + L"не пройдёт проверку — "
                          + r.descr());
    return out;
}

} // namespace

void checked_read(unit& u, protocol& p)
{
    read_record rec(p);
    u.read(rec);
    std::vector<std::wstring> notes = rec.read_notes();
    for (auto& n : write_changes(u, rec))
        notes.push_back(std::move(n));
    for (auto& n : notes)
        add_note_once(p, std::move(n));
}

void validated_read(device& d, protocol& p)
{
    std::vector<std::wstring> before = refused_values(d);
    checked_read(d, p);
    for (auto& e : refused_values(d)) {
        // An error as many times as before is the document's, not the read's.
        if (const auto it = std::find(before.begin(), before.end(), e); it != before.end())
            before.erase(it);
        else
            add_note_once(p, std::move(e));
    }
}

void name_reply_codes(const unit& u, protocol& p, const std::vector<unsigned char>& reply,
                      const std::vector<unsigned char>& again, const std::vector<reply_code>& codes)
{
    if (!recording(&p))
        return;
    const auto byte = [](const std::vector<unsigned char>& r, unsigned at) -> unsigned {
        return at < r.size() ? r[at] : 0;
    };
    const auto code_of = [&](const std::vector<unsigned char>& r, const reply_code& c) {
        const unsigned v = byte(r, c.at) & c.bits;
        return c.absent_99 && v == 99 ? 0u : v;
    };
    for (const reply_code& c : codes) {
        const unsigned held = code_of(reply, c), written = code_of(again, c);
        const bool masked = c.mask >= 0;
        const unsigned held_mask = masked ? byte(reply, unsigned(c.mask)) : 0;
        const unsigned written_mask = masked ? byte(again, unsigned(c.mask)) : 0;
        if (held == written && held_mask == written_mask)
            continue;
        const auto shown = [masked](unsigned code, unsigned mask) {
            return masked ? (boost::wformat(L"%02u (маска %02u)") % code % mask).str()
                          : (boost::wformat(L"%02u") % code).str();
        };
        std::wstring note = (boost::wformat(L"%s, %s: в контроллере код %s, при записи будет %s") % u.name() % c.label
                             % shown(held, held_mask) % shown(written, written_mask))
                                .str();
        add_note_once(p, std::move(note));
    }
}
