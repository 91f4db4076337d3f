// File names on their way to the system: the bar translation, the two name parsers (the channel
// form and the star-command form), the default extension, "\" as a separator, and the
// case-insensitive match for names that are read.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>

namespace zorb {

// Builds one zero-terminated name in the NameBuffer, tracking whether its last path component has
// a dot. A name of 256 characters, or one whose extension and terminator do not fit, is "Bad name".
struct NameWriter {
    explicit NameWriter(char *at);
    void put(uint8_t c); // "\" is stored as "/"
    bool empty() const { return out == start; }
    bool component_empty() const { return out == component; }
    // Appends `ext` when the name is not empty and its last component has no dot.
    void add_extension(const char *ext);
    void append(const char *s);
    char *finish();                        // terminates; returns the name
    char *next() const { return out + 1; } // where a second name starts, after finish

    char *start, *out, *component;
    bool dot = false;
};

// One character of a name with the bar translation; -1 when the text ends (CR or 0) instead.
int bar_char(const uint8_t *&p);

// The channel form: leading spaces skipped, the name runs to CR or 0 (spaces belong to it),
// ".ZORB" added. The result is the NameBuffer.
char *prepare_file_name(const uint8_t *text);
// The star-command form, written through `w` without an extension or terminator: a quoted name
// runs to the next quote (missing: "Bad string"), else to the next space or CR. Spaces around it
// are skipped.
void read_command_name(const uint8_t *&p, NameWriter &w);
// read_command_name into a new name at `at`, `ext` (or nullptr) added; returns the name.
char *command_name(const uint8_t *&p, char *at, const char *ext);
// The NameBuffer as a character pointer.
char *name_buffer();

// A name as the system takes it. Names are Western code page text inside the runtime and UTF-8 on
// disk; and as the platform's file calls do, trailing spaces and then one trailing dot are dropped
// (`data.` is `data`; "." and ".." stay what they are). A leading "~/" is the home directory
// ($HOME), as users of the platform's shells expect.
class SystemName {
  public:
    explicit SystemName(const char *name);
    const char *c_str() const { return text_; }
    char *data() { return text_; }

  private:
    char text_[PATH_MAX + 3 * 256 + 1];
};

// A name the system gives (UTF-8) as Western code page text of at most `room` - 1 bytes, ended
// by a zero byte.
void name_from_system(const char *utf8, char *out, size_t room);

// A name to be read that does not exist as written is replaced by the one entry of its directory
// that matches it without regard to case, when there is exactly one.
void match_case(char *name);

} // namespace zorb
