// Message boxes, and standard error where the display can show none (no fonts, no display): the
// message is never lost.
#include <cstdio>
#include <string>

#include "core/code_page.h"
#include "host/message_buttons.h"
#include "host/window/window_state.h"

namespace zorb {

namespace {

// Only the bits under 0xF0 of `type` choose the icon; any value there other than error or warning
// shows the information icon.
uint32_t icon_flags(uint32_t type) {
    switch (type & 0xF0) {
    case kMessageBoxError: return SDL_MESSAGEBOX_ERROR;
    case kMessageBoxWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

} // namespace

// The answer is thrown away; the box always carries the warning icon.
void show_message_box(SDL_Window *parent, const char *caption, const char *text) {
    ask_message_box(parent, caption, text, kMessageBoxWarning);
}

int ask_message_box(SDL_Window *parent, const char *caption, const char *text, uint32_t type) {
    std::string title = utf8_of(caption), message = utf8_of(text);
    MessageButtons b = message_buttons(type);
    SDL_MessageBoxButtonData buttons[3];
    // SDL's button ids are the codes themselves, so the pressed id is returned as the answer;
    // Return picks the button `chosen` names.
    for (int i = 0; i < b.count; ++i) {
        uint32_t flags = i == b.chosen ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // The button whose code is 2, or a box's only button, also answers Escape.
        if (b.codes[i] == 2 || b.count == 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons[i] = SDL_MessageBoxButtonData{flags, b.codes[i], b.labels[i]};
    }
    SDL_MessageBoxData data{icon_flags(type), parent,  title.c_str(), message.c_str(),
                            b.count,          buttons, nullptr};
    int pressed = 0;
    // With no SDL, a failed box or no positive id pressed, the text goes to standard error and the
    // default button's code is the answer.
    if (!load_sdl() || sdl.SDL_ShowMessageBox(&data, &pressed) != 0 || pressed <= 0) {
        std::fprintf(stderr, "%s\n", text);
        return b.codes[b.chosen];
    }
    return pressed;
}

} // namespace zorb
