// The default parts of the host interface.
#include "host/host.h"

#include <cstdio>
#include <string>

#include "host/message_buttons.h"

namespace zorb {

Host *g_host = nullptr;

void Host::message_box(const char *text) { std::fprintf(stderr, "%s\n", text); }

// This default shows "caption: text" through message_box and answers with the code of the type's
// chosen default button, without asking anyone.
int Host::ask(const char *caption, const char *text, uint32_t type) {
    std::string box = std::string(caption) + ": " + text;
    message_box(box.c_str());
    MessageButtons b = message_buttons(type);
    return b.codes[b.chosen];
}

} // namespace zorb
