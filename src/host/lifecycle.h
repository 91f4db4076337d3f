// What every host does the same way: start the interpreter thread, and the destroy handshake
// (set the quit signal, answer requests until the interpreter has cleared SignalFlags).
#pragma once
#include <pthread.h>

namespace zorb {

pthread_t start_interpreter_thread(bool no_program);
// Serves one waiting request of the common kinds; returns false for kinds the host must handle
// itself (it then gets the request in `unhandled`).
struct Request;
bool serve_common_request(Request *r);
// The 250 ms timer: the tick signal, and an ON TIME event when a handler is set.
void timer_tick();
// The close box: with an ON CLOSE handler the first close only queues the event (`closed` remembers
// it) and false is returned; otherwise true: the window is to be destroyed.
bool close_box(bool &closed);

// Window destruction: quit signal, wait for the interpreter to finish, join it.
void destroy_handshake(pthread_t interpreter);

} // namespace zorb
