// Windows-1252, the code page of every character the runtime handles, to and from the Unicode of
// the window system's text input, clipboard and message boxes, and of file names on disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zorb {

// The byte for a code point; '?' when the code page has none, as the window system substitutes.
uint8_t code_page_byte_of(uint32_t code_point);
// The code point of a byte; the five bytes the code page leaves undefined stand for themselves.
uint32_t code_point_of(uint8_t byte);

// Decodes UTF-8 text (ended by a zero byte) into code-page bytes; a malformed sequence gives one
// '?'. Writes at most `room` bytes and returns how many.
size_t utf8_to_code_page(const char *utf8, uint8_t *out, size_t room);
// Appends the UTF-8 form of one byte at `out` (room for 3 bytes) and returns its length.
size_t code_page_to_utf8(uint8_t byte, char *out);
// Zero-terminated code-page text in UTF-8.
std::string utf8_of(const char *text);

} // namespace zorb
