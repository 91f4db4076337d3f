// Name preparation: bar translation, the two parsers, extensions and the case-insensitive match.
#include "services/files/files_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/arena.h"
#include "core/code_page.h"
#include "services/files/files_errors.h"

namespace zorb {

// The NameBuffer is 256 bytes long. `put` and `append` both measure against its end, whatever `at`
// the writer started from, so a name always keeps one byte free for the zero that `finish` writes.
static constexpr uint32_t kNameBufferSize = 256;

char *name_buffer() { return reinterpret_cast<char *>(host(kNameBuffer)); }

NameWriter::NameWriter(char *at) : start(at), out(at), component(at) {}

void NameWriter::put(uint8_t c) {
    // The check fails once `out` reaches the buffer's last byte, so a name holds at most 255
    // characters.
    if (out + 1 >= name_buffer() + kNameBufferSize) raise_file_error(kErrBadName);
    if (c == '\\') c = '/';
    // A separator starts a new component and forgets any earlier dot, so "a.b/c" still gets the
    // extension; ":" counts as a separator here too.
    if (c == '/' || c == ':') {
        dot = false;
        component = out + 1;
    } else if (c == '.') {
        dot = true;
    }
    *out++ = char(c);
}

void NameWriter::append(const char *s) {
    size_t n = std::strlen(s);
    // The whole string is checked before any of it is written. For example, with 250 characters
    // stored, ".ZORB" needs 250 + 5 + 1 = 256 bytes and fits; with 251 characters stored, it
    // raises.
    if (out + n + 1 > name_buffer() + kNameBufferSize) raise_file_error(kErrBadName);
    for (; *s; ++s)
        put(uint8_t(*s));
}

void NameWriter::add_extension(const char *ext) {
    // "prog" becomes "prog.ZORB", "prog.txt" is left alone, and "x.d/prog" gets the extension
    // because its dot is in an earlier component.
    if (!empty() && !dot) append(ext);
}

char *NameWriter::finish() {
    *out = 0;
    return start;
}

static bool ends_text(uint8_t c) { return c == 13 || c == 0; }

// A bar changes the character after it: "!" sets bit 7 of the (translated) next one, 63-95 flip
// bit 6 (so |@ is 0 and |? is 127), anything else stands for itself.
int bar_char(const uint8_t *&p) {
    if (ends_text(*p)) return -1;
    uint8_t c = *p++;
    if (c != '|') return c;
    // A bar with nothing after it ends the text, so a trailing "|" is dropped.
    if (ends_text(*p)) return -1;
    c = *p++;
    if (c == '!') {
        int next = bar_char(p);
        return next < 0 ? -1 : (next | 0x80);
    }
    // For example, "|G" is 71 ^ 64 = 7, while "|!A" is 65 | 0x80 = 193.
    if (c >= 63 && c <= 95) return c ^ 64;
    return c;
}

// Spaces before the name are skipped; spaces after it are kept here and dropped by SystemName.
char *prepare_file_name(const uint8_t *text) {
    while (*text == ' ')
        ++text;
    NameWriter w(name_buffer());
    for (int c; (c = bar_char(text)) >= 0;)
        w.put(uint8_t(c));
    w.add_extension(".ZORB");
    return w.finish();
}

void read_command_name(const uint8_t *&p, NameWriter &w) {
    while (*p == ' ')
        ++p;
    if (*p == '"') {
        ++p;
        // The quote test looks at the raw byte before the bar translation, so "|"" puts a quote
        // inside a quoted name. A CR or 0 byte before the closing quote makes `bar_char` return
        // -1.
        while (*p != '"') {
            int c = bar_char(p);
            if (c < 0) raise_file_error(kErrBadString);
            w.put(uint8_t(c));
        }
        ++p;
    } else {
        // The same raw test lets "| " put a space into an unquoted name.
        while (*p != ' ') {
            int c = bar_char(p);
            if (c < 0) break;
            w.put(uint8_t(c));
        }
    }
    // Trailing spaces are skipped, so `p` is left on whatever follows the name.
    while (*p == ' ')
        ++p;
}

char *command_name(const uint8_t *&p, char *at, const char *ext) {
    NameWriter w(at);
    read_command_name(p, w);
    if (ext) w.add_extension(ext);
    return w.finish();
}

SystemName::SystemName(const char *name) {
    size_t len = std::strlen(name);
    while (len > 0 && name[len - 1] == ' ')
        --len;
    const char *leaf = name + len;
    while (leaf > name && leaf[-1] != '/')
        --leaf;
    size_t leaf_len = size_t(name + len - leaf);
    // An empty name or a leaf of "/" counts as `dots_only`, so `name[len - 1]` is never read
    // before the start and a final "/" is kept.
    bool dots_only = leaf_len <= 2 && std::strspn(leaf, ".") >= leaf_len; // "." or ".."
    if (!dots_only && name[len - 1] == '.') --len;
    size_t n = 0, i = 0;
    // $HOME is already in the system's encoding; a home too long for a path is left unexpanded.
    const char *home = len >= 2 && name[0] == '~' && name[1] == '/' ? std::getenv("HOME") : nullptr;
    if (home && *home && std::strlen(home) < PATH_MAX) {
        n = std::strlen(home);
        std::memcpy(text_, home, n);
        // Starting at 1 drops the "~" and keeps its "/". With HOME=/home/u, "~/x" becomes
        // "/home/u/x".
        i = 1;
    }
    // `text_` is sized for a home shorter than PATH_MAX followed by 256 name characters at three
    // bytes each.
    for (; i < len; ++i)
        n += code_page_to_utf8(uint8_t(name[i]), text_ + n);
    text_[n] = 0;
}

void name_from_system(const char *utf8, char *out, size_t room) {
    // `room - 1` keeps a byte for the terminator.
    size_t n = utf8_to_code_page(utf8, reinterpret_cast<uint8_t *>(out), room - 1);
    out[n] = 0;
}

void match_case(char *name) {
    struct stat st;
    // The name is left alone when it exists, or when `lstat` fails for any reason other than
    // ENOENT.
    if (lstat(name, &st) == 0 || errno != ENOENT) return;
    char *slash = std::strrchr(name, '/');
    char *leaf = slash ? slash + 1 : name;
    if (*leaf == 0) return;
    DIR *d;
    // The name is cut at its last slash just long enough to open the directory. A leaf directly
    // under the root opens "/".
    if (slash) {
        *slash = 0;
        d = opendir(slash == name ? "/" : name);
        *slash = '/';
    } else {
        d = opendir(".");
    }
    if (!d) return;
    char found[NAME_MAX + 1];
    int matches = 0;
    while (dirent *e = readdir(d)) {
        if (strcasecmp(e->d_name, leaf) != 0) continue;
        // Only the first match is kept, but every match is counted, so a directory holding both
        // "A" and "a" leaves the name as written.
        if (++matches == 1) std::snprintf(found, sizeof found, "%s", e->d_name);
    }
    closedir(d);
    // A case-blind match of plain ASCII has the same length, so it fits where the leaf was.
    if (matches == 1 && std::strlen(found) == std::strlen(leaf)) std::strcpy(leaf, found);
}

} // namespace zorb
