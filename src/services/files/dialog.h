// The file dialog that an open of an empty name shows: a dialog program (zenity or kdialog) for
// the window host, a prompt on the terminal for the tty host, and a cancel when headless.
#pragma once
#include <cstddef>

namespace zorb {

enum class FileDialog : unsigned char { Cancel, Program, Prompt };
// Chosen by the start-up code with the host; Cancel until then.
extern FileDialog g_file_dialog;

// Asks for the name of a file to open and writes it, zero-terminated, to `name` (at most
// `capacity` bytes with the terminator). False when the user cancels or nothing can ask.
bool file_dialog(char *name, size_t capacity);

} // namespace zorb
