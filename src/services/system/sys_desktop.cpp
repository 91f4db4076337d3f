// MessageBoxA through the host's message box. ShellExecuteA(hwnd, operation, file, parameters,
// directory, show): an executable file runs with the parameters split into its arguments (quotes
// group, as the platform's command lines do); anything else that exists, or a URL, goes to
// xdg-open. No shell ever sees the text. The child reads no keys and writes to stderr (stdout is
// the headless transcript); a thread waits for it.
#include "services/system/sys_desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/arena.h"
#include "core/code_page.h"
#include "host/host.h"
#include "host/message_buttons.h"

extern char **environ;

namespace zorb {

// Zero-terminated text at an argument's address, in the code page; "" for a null address.
static std::string code_page_text(uint32_t address) {
    if (address == 0) return {};
    return {reinterpret_cast<const char *>(host(address)), checked_text_length(address, 0x10000)};
}

// MessageBoxA(hwnd, text, caption, type): the host's message box; a null caption is "Error", as
// the platform's default.
uint32_t message_box_a(const uint32_t *a) {
    std::string text = code_page_text(a[1]);
    std::string caption = a[2] ? code_page_text(a[2]) : "Error";
    if (g_host) return uint32_t(g_host->ask(caption.c_str(), text.c_str(), a[3]));
    MessageButtons b = message_buttons(a[3]);
    return uint32_t(b.codes[b.chosen]);
}

static constexpr uint32_t kOpened = 42, kFileNotFound = 2, kPathNotFound = 3, kNoAssociation = 31;

// Zero-terminated text at an argument's address as a host string: UTF-8, "\" as "/".
static std::string text_at(uint32_t address, bool path) {
    std::string s = utf8_of(code_page_text(address).c_str());
    if (path) std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Splits parameters into words: spaces separate, double quotes group, "" inside quotes is one
// quote.
static std::vector<std::string> split_parameters(const std::string &p) {
    std::vector<std::string> words;
    size_t i = 0;
    while (true) {
        while (i < p.size() && (p[i] == ' ' || p[i] == '\t'))
            ++i;
        if (i == p.size()) return words;
        std::string w;
        bool quoted = false;
        for (; i < p.size() && (quoted || (p[i] != ' ' && p[i] != '\t')); ++i) {
            if (p[i] != '"')
                w += p[i];
            else if (quoted && i + 1 < p.size() && p[i + 1] == '"')
                w += p[i++];
            else
                quoted = !quoted;
        }
        words.push_back(w);
    }
}

static bool spawn(const std::vector<std::string> &argv, const std::string &directory) {
    std::vector<char *> v;
    for (const std::string &a : argv)
        v.push_back(const_cast<char *>(a.c_str()));
    v.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid;
    int rc = posix_spawnp(&pid, v[0], &actions, nullptr, v.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

static bool is_url(const std::string &s) {
    return s.find("://") != std::string::npos || strncasecmp(s.c_str(), "mailto:", 7) == 0;
}

uint32_t shell_execute_a(const uint32_t *a) {
    std::string operation = text_at(a[1], false), file = text_at(a[2], true);
    std::string parameters = text_at(a[3], false), directory = text_at(a[4], true);
    if (!operation.empty() && strcasecmp(operation.c_str(), "open") != 0 &&
        strcasecmp(operation.c_str(), "explore") != 0)
        return kNoAssociation;
    if (file.empty()) return kFileNotFound;
    struct stat st;
    if (!directory.empty() && (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return kPathNotFound;
    if (is_url(file)) return spawn({"xdg-open", file}, directory) ? kOpened : kNoAssociation;
    std::string named = file[0] == '/' || directory.empty() ? file : directory + "/" + file;
    char *real = realpath(named.c_str(), nullptr);
    if (!real || stat(real, &st) != 0) {
        std::free(real);
        return kFileNotFound;
    }
    std::string path = real; // absolute: the child starts in the directory
    std::free(real);
    if (S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0) {
        std::vector<std::string> argv = split_parameters(parameters);
        argv.insert(argv.begin(), path);
        return spawn(argv, directory) ? kOpened : kFileNotFound;
    }
    return spawn({"xdg-open", path}, directory) ? kOpened : kNoAssociation;
}

} // namespace zorb
