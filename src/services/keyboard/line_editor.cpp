// The line editor behind INPUT: insert and overtype, movement and deletion within the line, keys
// passed to the VDU driver while it collects parameters, and the copy key, which picks characters
// off the screen with a second cursor. Every change is echoed through the VDU stream, so the
// screen shows the line as the buffer holds it.
#include "services/keyboard/line_editor.h"

#include <array>
#include <cstring>
#include <mutex>

#include "core/interpreter.h"
#include "core/output.h"
#include "core/static_area.h"
#include "host/host.h"
#include "services/keyboard/keyboard.h"
#include "vdu/canvas.h"
#include "vdu/charmap.h"
#include "vdu/driver.h"

namespace zorb {

namespace {

constexpr uint32_t kMaxLength = 255;

enum class Step : uint8_t {
    Enter,
    Control,
    Finish,
    Left,
    Right,
    DeleteLeft,
    DeleteHere,
    Toggle,
    Ignore
};
// How often a key's step is taken: once, up to one viewport width, or until the line's end.
enum class Repeat : uint8_t { Once, Width, All };

struct Action {
    Step step = Step::Enter;
    Repeat repeat = Repeat::Once;
};

constexpr std::array<Action, 256> kActions = [] {
    std::array<Action, 256> t{};
    for (int c = 0; c < 32; ++c)
        t[c] = {Step::Control};
    t[13] = {Step::Finish};
    t[139] = {Step::Left, Repeat::Width};  // Up
    t[138] = {Step::Right, Repeat::Width}; // Down
    t[130] = {Step::Left, Repeat::All};    // Home
    t[131] = {Step::Right, Repeat::All};   // End
    t[21] = {Step::DeleteLeft, Repeat::All};
    t[10] = {Step::DeleteHere, Repeat::All};
    t[8] = t[127] = {Step::DeleteLeft};
    t[136] = {Step::Left};
    t[137] = {Step::Right};
    t[135] = {Step::DeleteHere};
    t[134] = {Step::Toggle};
    t[140] = t[141] = {Step::Ignore}; // the wheel
    return t;
}();

constexpr int kTab = 9, kShiftTab = 155;
constexpr int kLeft = 136, kRight = 137, kDown = 138, kUp = 139;

int32_t cell_width() { return sa().char_width; }
int32_t cell_height() { return sa().char_height; }

// While copy mode waits for a key: the caret at the copy cursor (the host draws it at the text
// cursor, which is moved there for the wait) and the cell at the edit position inverted. The
// destructor puts both back, also when the wait ends in an error or the thread's end.
class CopyView {
  public:
    CopyView(int32_t copy_x, int32_t copy_y) {
        VduVariables &v = sa().vdu;
        text_x_ = v.text_x;
        text_y_ = v.text_y;
        cell_ = rect_at(text_x_, text_y_, cell_width(), cell_height());
        invert();
        v.text_x = copy_x;
        v.text_y = copy_y;
        if (g_host) g_host->refresh_caret();
    }
    ~CopyView() {
        VduVariables &v = sa().vdu;
        v.text_x = text_x_;
        v.text_y = text_y_;
        invert();
        if (g_host) g_host->refresh_caret();
    }
    CopyView(const CopyView &) = delete;
    CopyView &operator=(const CopyView &) = delete;

  private:
    void invert() {
        ShadowScreen &screen = shadow_screen();
        {
            std::lock_guard hold(screen.lock);
            screen.invert_rect(cell_);
        }
        if (g_host) g_host->invalidate(cell_);
    }
    int32_t text_x_, text_y_;
    Rect cell_;
};

class Editor {
  public:
    explicit Editor(uint8_t *buffer) : buf_(buffer) { buf_[0] = 13; }

    // The next key for the editor, through the copy-key layer.
    int fetch();
    // Acts on one key; false when the key ends the line.
    bool act(int key);
    // Echoes the rest of the line and its 13.
    void finish();
    uint32_t length() const { return len_; }

  private:
    bool step(Step s);
    bool left();
    bool right();
    bool delete_left();
    bool delete_here();
    void enter(uint8_t c);
    void redraw_rest();
    void echo(uint8_t b);
    void copy_move(int key);
    int copy_char() const;

    uint8_t *buf_;
    uint32_t len_ = 0, pos_ = 0;
    bool copying_ = false;
    int32_t copy_x_ = 0, copy_y_ = 0;
};

// Output of the line through the VDU stream. When it scrolls the screen, the text under the copy
// cursor moves, and the copy cursor with it: a character's echo scrolled up when the text cursor
// went up or came back to the left edge of its own row; a step back scrolled down when the cursor
// jumped right on its own row.
void Editor::echo(uint8_t b) {
    const VduVariables &v = sa().vdu;
    int32_t x = v.text_x, y = v.text_y;
    oswrch(b);
    if (!copying_) return;
    if (b == 8 || b == 127) {
        if (v.text_y == y && v.text_x > x) copy_y_ += cell_height();
    } else if (b >= 32) {
        if (v.text_y < y || (v.text_y == y && v.text_x == v.text_left)) copy_y_ -= cell_height();
    }
}

bool Editor::left() {
    if (pos_ == 0) return false;
    echo(8);
    --pos_;
    return true;
}

bool Editor::right() {
    if (pos_ == len_) return false;
    echo(buf_[pos_++]);
    return true;
}

// The rest of the line from the edit position, a space over what used to end it, and back.
void Editor::redraw_rest() {
    for (uint32_t i = pos_; i < len_; ++i)
        echo(buf_[i]);
    echo(' ');
    for (uint32_t i = pos_; i <= len_; ++i)
        echo(8);
}

bool Editor::delete_here() {
    if (pos_ == len_) return false;
    std::memmove(buf_ + pos_, buf_ + pos_ + 1, len_ - pos_);
    --len_;
    redraw_rest();
    return true;
}

bool Editor::delete_left() {
    if (pos_ == 0) return false;
    echo(127);
    --pos_;
    return delete_here();
}

// A full line refuses a character at its end with the bell; inserting into it drops its last one.
void Editor::enter(uint8_t c) {
    bool overtype = (sa().vdu.vdu_flags & kVduBlockCaret) != 0;
    if (overtype || pos_ == len_) {
        if (pos_ == kMaxLength) {
            echo(7);
            return;
        }
        if (pos_ == len_) buf_[++len_] = 13;
        buf_[pos_++] = c;
        echo(c);
        return;
    }
    uint32_t kept = len_ < kMaxLength ? len_ : kMaxLength - 1;
    std::memmove(buf_ + pos_ + 1, buf_ + pos_, kept - pos_);
    len_ = kept + 1;
    buf_[len_] = 13;
    buf_[pos_++] = c;
    echo(c);
    redraw_rest();
}

bool Editor::step(Step s) {
    switch (s) {
    case Step::Left: return left();
    case Step::Right: return right();
    case Step::DeleteLeft: return delete_left();
    case Step::DeleteHere: return delete_here();
    default: return false;
    }
}

bool Editor::act(int key) {
    // The repeat counter: a fresh key may act up to one line of the text viewport.
    const StaticArea &s = sa();
    int32_t width = s.char_width > 0 ? (s.vdu.text_right - s.vdu.text_left) / s.char_width : 0;
    Action a = kActions[uint8_t(key)];
    switch (a.step) {
    case Step::Finish: return false;
    case Step::Enter: enter(uint8_t(key)); return true;
    case Step::Control: oswrch(uint8_t(key)); return true;
    case Step::Ignore: return true;
    case Step::Toggle:
        sa().vdu.vdu_flags ^= kVduBlockCaret;
        reset_caret_shape();
        return true;
    default: break;
    }
    int32_t count = a.repeat == Repeat::Once ? 1 : a.repeat == Repeat::Width ? width : INT32_MAX;
    while (count-- > 0 && step(a.step)) {
    }
    return true;
}

void Editor::finish() {
    for (uint32_t i = pos_; i < len_; ++i)
        echo(buf_[i]);
    buf_[len_] = 13;
    echo(13);
}

// The character in the CharMap under the copy cursor, or -1 off the screen.
int Editor::copy_char() const {
    const StaticArea &s = sa();
    if (copy_x_ < 0 || copy_y_ < 0 || copy_x_ >= s.screen_width || copy_y_ >= s.screen_height)
        return -1;
    const uint8_t *cell = char_map_cell(copy_x_, copy_y_);
    return cell ? *cell : -1;
}

// One cell; never off the left edge or above the top row or below the bottom one, and past the
// right edge onto the start of the next row.
void Editor::copy_move(int key) {
    const StaticArea &s = sa();
    int32_t cw = cell_width(), ch = cell_height();
    switch (key) {
    case kLeft:
        if (copy_x_ - cw >= 0) copy_x_ -= cw;
        break;
    case kRight:
        copy_x_ += cw;
        if (int64_t(copy_x_) + cw > s.screen_width) {
            copy_x_ = 0;
            if (int64_t(copy_y_) + 2 * ch <= s.screen_height) copy_y_ += ch;
        }
        break;
    case kUp:
        if (copy_y_ - ch >= 0) copy_y_ -= ch;
        break;
    case kDown:
        if (int64_t(copy_y_) + 2 * ch <= s.screen_height) copy_y_ += ch;
        break;
    }
}

int Editor::fetch() {
    for (;;) {
        if (!copying_) {
            int key = read_key();
            if (key != kTab) return key;
            copying_ = true;
            copy_x_ = sa().vdu.text_x;
            copy_y_ = sa().vdu.text_y;
            continue;
        }
        int key;
        {
            CopyView view(copy_x_, copy_y_);
            key = read_key();
        }
        switch (key) {
        case kTab: {
            int c = copy_char();
            copy_move(kRight);
            if (c >= 0) return c;
            break;
        }
        case kLeft:
        case kRight:
        case kUp:
        case kDown: copy_move(key); break;
        case kShiftTab: copying_ = false; break;
        default: return key;
        }
    }
}

} // namespace

uint32_t read_line(uint8_t *buffer) {
    Editor editor(buffer);
    bool escaped = false;
    for (;;) {
        int key = editor.fetch();
        if (signal_set(kSignalEscape | kSignalQuit)) {
            escaped = true;
            break;
        }
        // A control code typed earlier is still collecting its parameters: the key is one.
        if (sa().bytes_needed != 0) {
            oswrch(uint8_t(key));
            continue;
        }
        if (!editor.act(key)) break;
    }
    editor.finish();
    if (escaped) escape_check(); // raises "Escape", or ends the thread when the window closed
    oswrch(10);
    return editor.length();
}

} // namespace zorb
