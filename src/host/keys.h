// The KeyBuffer and EventQueue rings in the workspace, and the interpreter's short sleeps that
// the window thread cuts short when it delivers something.
#pragma once
#include <cstdint>

namespace zorb {

struct EventRecord {
    uint32_t lparam, wparam, msg, handler;
};

// Window thread.
bool key_insert(uint8_t code);
void event_insert(uint32_t handler, uint32_t msg, uint32_t wparam, uint32_t lparam);
// A key from the keyboard, with the Escape rule; beeps when the buffer is full.
void key_press(uint8_t code);

// Interpreter thread.
int key_remove();            // oldest code, or -1
bool key_buffer_empty();
void key_buffer_flush();
bool event_take(EventRecord &out);

// Sleep up to ms milliseconds, or until the window thread calls wake_interpreter.
void interpreter_sleep(int ms);
void wake_interpreter();

} // namespace zorb
