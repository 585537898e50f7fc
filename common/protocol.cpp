#include "common/protocol.hpp"

#include "common/comm/framing.hpp"
#include "common/message_text.hpp"
#include "platform/sys/pause.hpp"

#include <chrono>
#include <thread>

namespace {

// Cyrillic letters without a Latin look-alike, in the order of their codes from 0x80;
// ё sits at 0x99 between the capital and small letters.
constexpr wchar_t letters[] = L"БГДЖЗИЙЛПУФЦЧШЩЪЫЬЭЮЯбвгдёжзийклмнптфцчшщъыьэюя";
constexpr unsigned first_letter = 0x80;
constexpr unsigned letter_count = sizeof(letters) / sizeof(letters[0]) - 1;

// Windows-1251 code of the Cyrillic letters А-я, or 0 for a look-alike sent as Latin.
unsigned char encode_letter(wchar_t c)
{
    switch (c) {
    case L'А': return 'A';
    case L'В': return 'B';
    case L'Е': return 'E';
    case L'К': return 'K';
    case L'М': return 'M';
    case L'Н': return 'H';
    case L'О': return 'O';
    case L'Р': return 'P';
    case L'С': return 'C';
    case L'Т': return 'T';
    case L'Х': return 'X';
    case L'а': return 'a';
    case L'е': return 'e';
    case L'о': return 'o';
    case L'р': return 'p';
    case L'с': return 'c';
    case L'у': return 'y';
    case L'х': return 'x';
    default: break;
    }
    for (unsigned i = 0; i < letter_count; ++i)
        if (letters[i] == c)
            return static_cast<unsigned char>(first_letter + i);
    return ' ';
}

unsigned char encode_char(wchar_t c)
{
    switch (c) {
    case L' ': return 0x20;
    case L'ё': return 0x99;
    case L'Ё': return 'E';
    case L'²': return 0xB1;
    case L'³': return 0xB2;
    case L'°': return 0xB8;
    case L'№': return 'N';
    case L'←': return 0xBC;
    case L'↑': return 0xB9;
    case L'→': return 0xBD;
    case L'↓': return 0xBA;
    default: break;
    }
    if (c >= 0x20 && c < 0x80)
        return static_cast<unsigned char>(c);
    if (c == 0x0402) // Ђ, 0x80 in Windows-1251
        return 0x80;
    if (c >= 0x0410 && c <= 0x044F)
        return encode_letter(c);
    return ' ';
}

wchar_t decode_char(unsigned char b)
{
    if (b < 0x20)
        return L' ';
    if (b < 0x80)
        return static_cast<wchar_t>(b);
    if (b < first_letter + letter_count)
        return letters[b - first_letter];
    switch (b) {
    case 0xB1: return L'²';
    case 0xB2: return L'³';
    case 0xB8: return L'°';
    case 0xB9: return L'↑';
    case 0xBA: return L'↓';
    case 0xBC: return L'←';
    case 0xBD: return L'→';
    default: return L' ';
    }
}

} // namespace

protocol::error::error(error_code code, const std::wstring& text) : exception(text), code_(code)
{}

protocol::send_error::send_error() : error(not_sent, common::message_text(common::msg::not_sent))
{}
protocol::receive_error::receive_error() : error(no_answer, common::message_text(common::msg::no_answer))
{}
protocol::timeout_error::timeout_error() : error(timed_out, common::message_text(common::msg::timeout))
{}
protocol::bad_cmd_crc::bad_cmd_crc() : error(bad_crc, common::message_text(common::msg::bad_crc))
{}
protocol::bad_cmd_format::bad_cmd_format() : error(bad_format, common::message_text(common::msg::bad_format))
{}
protocol::cmd_failed::cmd_failed() : error(not_done, common::message_text(common::msg::not_done))
{}

void protocol::read_mem(unsigned addr, std::vector<unsigned char>& buf)
{
    if (!buf.empty())
        read_mem(addr, buf.data(), static_cast<unsigned>(buf.size()));
}

void protocol::write_mem(unsigned addr, const std::vector<unsigned char>& buf)
{
    if (!buf.empty())
        write_mem(addr, buf.data(), static_cast<unsigned>(buf.size()));
}

void protocol::encode_str(const std::wstring& text, void* out, unsigned len)
{
    auto* bytes = static_cast<unsigned char*>(out);
    for (unsigned i = 0; i < len; ++i)
        bytes[i] = i < text.size() ? encode_char(text[i]) : 0x20;
}

std::wstring protocol::decode_str(const void* in, unsigned len)
{
    const auto* bytes = static_cast<const unsigned char*>(in);
    std::wstring text;
    text.reserve(len);
    for (unsigned i = 0; i < len; ++i)
        text.push_back(decode_char(bytes[i]));
    const auto last = text.find_last_not_of(L" \t\n\r\v\f");
    text.erase(last == std::wstring::npos ? 0 : last + 1);
    return text;
}

void protocol::wait_response(unsigned ms)
{
    if (ms == 0)
        return;
    const unsigned n = ms / 1000;
    if (hook_)
        hook_->set_stage_count(n);
    for (unsigned i = 0; i < n; ++i) {
        if (hook_)
            hook_->begin_stage((boost::wformat(common::message_text(common::msg::waiting_response)) % (n - i)).str());
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        if (hook_)
            hook_->end_stage();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms % 1000));
}

void protocol::check(error_code code)
{
    switch (code) {
    case ok: return;
    case not_sent: throw send_error();
    case no_answer: throw receive_error();
    case bad_crc: throw bad_cmd_crc();
    case bad_format: throw bad_cmd_format();
    default: throw cmd_failed();
    }
}

void protocol::check_term()
{
    if (hook_ && hook_->yield())
        throw terminated();
}

void protocol::execute(comm::link& l, const comm::framing& f, unsigned char addr, const comm::buffer& request,
                       comm::buffer& reply, const comm::retry_rules& rules, unsigned attempts, unsigned wait_ms,
                       const reply_check& check)
{
    auto sleep_ms = [](unsigned ms) { platform::sys::pause_ms(ms); };
    comm::buffer frame, sent;
    f.write(addr, request, frame, sent);
    if (rules.reread)
        sleep_ms(1);
    error_code code = ok;
    for (unsigned a = 1; a <= attempts; ++a) {
        if (rules.count_attempts && hook_)
            hook_->begin_stage((boost::wformat(common::message_text(common::msg::attempt)) % a).str());
        check_term();
        const unsigned written = l.write(frame.data(), frame.size());
        if (rules.whole_frame ? written < frame.size() : written == 0) {
            code = not_sent;
        } else if (rules.reread) {
            sleep_ms(1);
            code = f.read(l, addr, sent, reply);
            const unsigned s = wait_ms / 1000;
            if (hook_ && s > 0)
                hook_->set_stage_count(s);
            for (unsigned waited = 0; code != ok && waited < s; ++waited) {
                sleep_ms(1000);
                if (hook_)
                    hook_->begin_stage(
                        (boost::wformat(common::message_text(common::msg::awaiting_reply)) % (s - waited)).str());
                code = f.read(l, addr, sent, reply);
                if (hook_)
                    hook_->end_stage();
            }
        } else {
            wait_response(wait_ms);
            code = f.read(l, addr, sent, reply);
        }
        if (code == ok && check)
            code = check(reply);
        if (code == ok)
            break;
        l.reset();
    }
    protocol::check(code);
}
