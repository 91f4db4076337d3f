// Program source text (UTF-8) turned into a program image of ProgramLines, and listed back.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorb {

// A fault in source text or in a program image; the message is ready for the user.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Tokenizes source text into a program image: its lines, then 0x00 0xFF 0xFF. A fault is reported
// as "FILE:LINE: message" with `file_name` as FILE.
std::vector<uint8_t> tokenize_source(std::string_view text, std::string_view file_name);

// Checks that `image` is a run of well-formed ProgramLines ended by a zero length byte, and
// returns the offset of that byte.
size_t program_end(std::span<const uint8_t> image);

// The program as UTF-8 text, one line per program line, that tokenizes to the same bytes.
std::string list_program(std::span<const uint8_t> image);

} // namespace zorb
