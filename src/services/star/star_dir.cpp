// *DIR (and *.): the entries of a directory that match a pattern, four to a line of 80 columns.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/stack.h"
#include "core/static_area.h"
#include "services/files/files_names.h"
#include "services/star/star_actions.h"

namespace zorb {

// Patterns name files on a case-blind system, so they match without regard to case; the entries
// are listed in name order, since the system gives them in none.
static std::vector<std::string> matching_entries(const char *pattern) {
    std::string dir = ".";
    const char *leaf = pattern;
    if (const char *slash = std::strrchr(pattern, '/')) {
        dir = slash == pattern ? "/" : std::string(pattern, slash);
        leaf = slash + 1;
    }
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (fnmatch(leaf, e->d_name, FNM_CASEFOLD) == 0) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

static bool read_only(const char *pattern, const std::string &name) {
    std::string path = name;
    if (const char *slash = std::strrchr(pattern, '/'))
        path = std::string(pattern, slash + 1) + name;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

// Columns start at 20, 40 and 60; an entry that ends past 60 ends the line.
static void next_column() {
    print_char(' ');
    for (;;) {
        int32_t column = sa().count;
        if (column == 0 || column == 20 || column == 40 || column == 60) return;
        if (column > 60) return print_newline();
        print_char(' ');
    }
}

void star_dir(const uint8_t *arg) {
    check_room();
    NameWriter w(name_buffer());
    read_command_name(arg, w);
    if (w.component_empty()) w.append("*");
    w.add_extension(".ZORB");
    const char *pattern = w.finish();

    print_text("Directory of ");
    char shown[256];
    if (pattern[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) {
            name_from_system(cwd, shown, sizeof shown);
            print_text(shown);
            if (cwd[std::strlen(cwd) - 1] != '/') print_char('/');
        }
    }
    print_text(pattern);
    print_newline();
    SystemName system_pattern(pattern);
    for (const std::string &name : matching_entries(system_pattern.c_str())) {
        if (signal_set(kSignalEscape)) break;
        print_char(read_only(system_pattern.c_str(), name) ? '*' : ' ');
        print_char(' ');
        name_from_system(name.c_str(), shown, sizeof shown);
        print_text(shown);
        next_column();
    }
    print_newline();
}

} // namespace zorb
