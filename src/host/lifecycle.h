// What every host does the same way: start the interpreter thread, and the destroy handshake
// (set the quit signal, answer requests until the interpreter has cleared SignalFlags).
#pragma once
#include <pthread.h>

#include <initializer_list>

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

// The request loop of the hosts that draw no window (terminal, headless): the common kinds, Quit,
// and Close as the close box; `destroy` is set when the run is to end.
void serve_windowless_requests(bool &destroy, bool &closed);

// Signals reach the host's loop as bytes on a pipe, one byte (the signal's number) per signal:
// installs the handlers and returns the pipe's read end, -1 when there is none. SIGTERM and SIGHUP
// end the run as QUIT does in every host (ON CLOSE is not asked), so nothing buffered is lost.
int signal_pipe(std::initializer_list<int> signals);

// Window destruction: quit signal, wait for the interpreter to finish, join it; a write-back that
// failed as its channels closed is shown in a message box.
void destroy_handshake(pthread_t interpreter);

} // namespace zorb
