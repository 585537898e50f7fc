#pragma once
// The fixed bytes of korbus, which the client and the controller simulator both speak: command
// codes, the acknowledge, the raw entry sequence and the frame marks.

namespace comm::korbus_codes {

// Command bytes: the first byte of a request, repeated as the first byte of its reply.
inline constexpr unsigned char prog_mode = 0xD1; // then 1 on, 0 off
inline constexpr unsigned char read_mod = 0x86;
inline constexpr unsigned char save_mod = 0xE4;
inline constexpr unsigned char write_time = 0x03; // hour, minute, second, day, month - 1, year
inline constexpr unsigned char read_time = 0x83;
inline constexpr unsigned char read_mem = 0xA1;      // n, 16-bit address high byte first
inline constexpr unsigned char read_mem_wide = 0xA8; // 32-bit address, 16-bit n, little-endian
inline constexpr unsigned char write_mem = 0xC1;
inline constexpr unsigned char write_mem_wide = 0xC4;
inline constexpr unsigned char read_analogs = 0x91;
inline constexpr unsigned char reinit_trends = 0xD2;
inline constexpr unsigned char reinit_cyclo = 0xD3;
inline constexpr unsigned char clear_arch = 0xE6;
inline constexpr unsigned char clear_stat = 0xEB;

// The second byte of a positive acknowledge.
inline constexpr unsigned char done = '!';

// The pair of bytes that, sent three times without framing, is the special entry sequence.
inline constexpr unsigned char raw_entry[2] = {0xAA, 0x55};

// Serial frames: a preamble of 0xFF bytes, then DLE STX ... DLE ETX, every DLE of the content doubled.
inline constexpr unsigned char preamble = 0xFF;
inline constexpr unsigned char dle = 0x10;
inline constexpr unsigned char stx = 0x01;
inline constexpr unsigned char etx = 0x02;

// TCP frames: the request between these two markers.
inline constexpr char tcp_head[4] = {'Q', 'O', 'L', 'M'};
inline constexpr char tcp_tail[4] = {'M', 'L', 'O', 'Q'};

} // namespace comm::korbus_codes
