/*
 * Runs the do_ hooks of a unit so that a standard exception leaves them as an error naming the
 * unit, and collects validation records. Read, write and verify go through exchange, which also
 * reports a progress phase to the protocol's hook; load and save go through storing, which has no
 * phases. A write also pushes a frame onto a per-thread stack, so code running inside it can ask
 * writing() which units enclose it.
 */
#include "common/unit.hpp"

#include "common/message_text.hpp"

#include <algorithm>
#include <vector>

namespace {

// The name is the first argument and the text the second. Boost.Format throws by default on a
// wrong argument count, so a message used here must take exactly two.
std::wstring unit_message(common::msg id, const unit& u, const std::wstring& text)
{
    return (boost::wformat(common::message_text(id)) % u.name() % text).str();
}

// Runs one exchange step inside a progress phase; wraps foreign failures into Error.
template <class Error, class Step>
void exchange(const unit& u, protocol& p, common::msg phase_text, Step step)
{
    try {
        if (process_hook* hook = p.hook())
            hook->begin_phase((boost::wformat(common::message_text(phase_text)) % u.name()).str());
        step();
        if (process_hook* hook = p.hook())
            hook->end_phase();
    } catch (const Error&) {
        // Caught ahead of the general handler, so that with nested units the outer one does not
        // wrap the inner error again.
        throw;
    } catch (const std::exception& e) {
        throw Error(u, what_text(e));
    }
}

template <class Error, class Step>
void storing(const unit& u, Step step)
{
    try {
        step();
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(u, what_text(e));
    }
}

// The serial tells repeated writes of one unit apart: if A (1) writes B twice, B's frames are 2
// and 3 with the same pointer.
thread_local std::vector<unit::write_frame> written_now;
thread_local std::uint64_t writes_begun = 0;

// The destructor pops even when the write throws, which keeps the stack equal to the running
// writes. A copy would pop a frame it never pushed.
class write_frame_scope {
public:
    explicit write_frame_scope(const unit& u) { written_now.push_back({&u, ++writes_begun}); }
    ~write_frame_scope() { written_now.pop_back(); }
    write_frame_scope(const write_frame_scope&) = delete;
    write_frame_scope& operator=(const write_frame_scope&) = delete;
};

} // namespace

bool unit::validator::check(bool ok, const std::wstring& text, const unit* source, int cause, record::type_t type)
{
    if (!ok)
        add(record(type, text, source, cause));
    return ok;
}

bool unit::validator::check(bool ok, const boost::wformat& text, const unit* source, int cause, record::type_t type)
{
    if (!ok)
        add(record(type, text.str(), source, cause));
    return ok;
}

unsigned unit::validator::warnings() const
{
    return static_cast<unsigned>(
        std::count_if(records_.begin(), records_.end(), [](const record& r) { return r.type() == record::warning; }));
}

unsigned unit::validator::errors() const
{
    return static_cast<unsigned>(
        std::count_if(records_.begin(), records_.end(), [](const record& r) { return r.type() == record::error; }));
}

unit::read_error::read_error(const unit& u, const std::wstring& text)
    : exception(unit_message(common::msg::extract_failed, u, text))
{}
unit::write_error::write_error(const unit& u, const std::wstring& text)
    : exception(unit_message(common::msg::load_failed, u, text))
{}
unit::verify_error::verify_error(const unit& u, const std::wstring& text)
    : exception(unit_message(common::msg::verify_failed, u, text))
{}
unit::load_error::load_error(const unit& u, const std::wstring& text)
    : exception(unit_message(common::msg::open_failed, u, text))
{}
unit::save_error::save_error(const unit& u, const std::wstring& text)
    : exception(unit_message(common::msg::save_failed, u, text))
{}

void unit::read(protocol& p)
{
    exchange<read_error>(*this, p, common::msg::reading, [&] { do_read(p); });
}

void unit::write(protocol& p) const
{
    // Declared before exchange so that the frame is already there when the hook's begin_phase
    // runs.
    const write_frame_scope frame(*this);
    exchange<write_error>(*this, p, common::msg::loading, [&] { do_write(p); });
}

std::span<const unit::write_frame> unit::writing()
{
    // A view of the live vector: the next write begun or ended on this thread can invalidate it.
    return written_now;
}

void unit::verify(protocol& p) const
{
    exchange<verify_error>(*this, p, common::msg::verifying, [&] { do_verify(p); });
}

void unit::load(const s11n::storage& node)
{
    storing<load_error>(*this, [&] { do_load(node); });
}

void unit::save(s11n::storage& node) const
{
    storing<save_error>(*this, [&] { do_save(node); });
}

void unit::validate(validator& v) const
{
    do_validate(v);
}

bool unit::check(validator& v, bool ok, const std::wstring& text, int cause, validator::record::type_t type) const
{
    // The record stores this pointer, so the unit must outlive the use of source().
    return v.check(ok, text, this, cause, type);
}

bool unit::check(validator& v, bool ok, const boost::wformat& text, int cause, validator::record::type_t type) const
{
    return v.check(ok, text, this, cause, type);
}

std::wstring unit::korstr(const std::wstring& text)
{
    // An empty vector's data() may be null, so empty text never reaches the codec.
    if (text.empty())
        return text;
    std::vector<unsigned char> bytes(text.size());
    protocol::encode_str(text, bytes.data(), static_cast<unsigned>(bytes.size()));
    return protocol::decode_str(bytes.data(), static_cast<unsigned>(bytes.size()));
}
