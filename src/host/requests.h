// Requests from the interpreter thread to the window thread: posted ones are fire-and-forget,
// sent ones wait for the window's answer. The host's loop drains the queue.
#pragma once
#include <cstdint>

namespace zorb {

enum class RequestKind : uint8_t {
    Quit,          // QUIT and the end of the stopped state: destroy the window
    CommitMemory,  // commit the MemoryBlock up to the parameter; answer: the address, or 0
    CaretRefresh,  // caret position, shape or visibility changed
    Close,         // close the window as the close box would
    PointerShape,  // @hcsr% changed
    SoundOpen,     // open the wave output; answer: 0 open, else failure
    SoundClose,    // close the wave output and stop MIDI
    PlayMidi,      // play the MIDI file named at the parameter; answer: 0, or an error code
    ModeSize,      // resize the client area to the parameter's width (low 16 bits) x height
};

struct Request {
    RequestKind kind;
    uint32_t param;
    uint32_t answer;
    bool sent;     // the interpreter waits for `answer`
    bool answered;
};

// Interpreter side.
void post_request(RequestKind kind, uint32_t param = 0);
uint32_t send_request(RequestKind kind, uint32_t param = 0);
// Wakes the host's loop without a request, for it to look at the SignalFlags again.
void wake_host();

// Window side: a descriptor that is readable while requests wait (for poll), the next request,
// and the answer to a sent one. Every request taken must be finished with `finish_request`.
int request_wake_fd();
bool take_request(Request *&out);
void finish_request(Request *r, uint32_t answer = 0);
// Answers every waiting sent request with 0 (the window is gone).
void refuse_all_requests();

// The window side of commit_memory: the rule for what is granted.
uint32_t answer_commit_memory(uint32_t address);

} // namespace zorb
