// The StatementTable: the handler of every statement token, and of the plain-text starts of a
// statement (":", CR, "*", "=", an assignment).
#include "core/control.h"
#include "core/error_statements.h"
#include "core/executor.h"
#include "core/procedures.h"
#include "core/program_statements.h"
#include "core/text.h"
#include "core/tokens.h"
#include "services/files/file_statements.h"
#include "services/keyboard/mouse.h"
#include "services/sound/sound_statements.h"
#include "services/system/sys_statements.h"
#include "values/asm/assembler.h"
#include "values/assign.h"
#include "values/input.h"
#include "values/print.h"
#include "values/strings.h"
#include "values/variables.h"
#include "vdu/graphics/graphics_statements.h"
#include "vdu/vdu_statements.h"

namespace zorb {

// Every byte the table does not otherwise route to a statement lands here: all tokens at 0x80 and
// above that are not assigned below, and byte 0.
static Flow syntax_error() { raise_error(kErrSyntax); }
// WHEN and OTHERWISE met by the executor rather than by CASE's own scan raise this.
static Flow when_not_first() { raise_error(kErrWhenNotFirst); }
static Flow separator() { return Flow::Next; }
// CR ends the line, so execution moves to the following program line.
static Flow end_of_line() { return Flow::NextLine; }

// ELSE met while executing: the THEN part of a one-line IF has ended.
static Flow statement_else() {
    // Passing over the rest of the line skips the ELSE part of a one-line IF whose THEN part has
    // just run.
    skip_line();
    return Flow::NextLine;
}

// The dispatcher has already consumed the token, so g_p[-1] tells the shared assignment whether it
// is LEFT$(, MID$( or RIGHT$(.
static Flow statement_slice() { return (statement_slice_assignment(g_p[-1]), Flow::After); }

static Flow statement_line() {
    skip_spaces();
    // A following INPUT token makes this LINE INPUT; any other byte leaves LINE as the drawing
    // statement.
    if (*g_p == kTokInput) {
        ++g_p;
        return statement_line_input();
    }
    return statement_draw_line();
}

static Flow statement_star() {
    // The command's start must be kept before skip_line moves g_p. The text runs to the line's CR,
    // which the tokenizer leaves untokenized after a star.
    const uint8_t *command = g_p;
    skip_line();
    star_command(command);
    return Flow::NextLine;
}

// Anything else begins an assignment: step back onto the target.
static Flow statement_implied() {
    // The dispatcher has consumed the first byte, so g_p is stepped back for the assignment to
    // read the whole target.
    --g_p;
    return statement_assignment();
}

// DIM and SWAP are called only for their effect; these wrappers supply the Flow the table's
// handlers return.
static Flow statement_dim_list() {
    statement_dim();
    return Flow::After;
}
static Flow statement_swap_pair() {
    statement_swap();
    return Flow::After;
}

// Indexed by the first byte of a statement.
StatementHandler g_statement_table[256];

static struct StatementTableInit {
    StatementTableInit() {
        StatementHandler *t = g_statement_table;
        // Later assignments override these defaults. For example, '!' keeps statement_implied,
        // while an unassigned token keeps syntax_error.
        for (int b = 0; b < 256; ++b) t[b] = b >= 0x80 ? syntax_error : statement_implied;
        for (int b = '@'; b <= 'Z'; ++b) t[b] = statement_static_assignment;
        for (int b = '_'; b <= 'z'; ++b) t[b] = statement_remembered_assignment;
        // Byte 0 is below 0x80, so without this line it would start an assignment.
        t[0] = syntax_error;
        t[uint8_t(':')] = separator;
        t[13] = end_of_line;
        t[uint8_t('*')] = statement_star;
        t[uint8_t('=')] = statement_fn_result;
        t[uint8_t('[')] = statement_assemble;
        // All three share one handler because it reads the token back from g_p[-1].
        t[kTokLeftS] = t[kTokMidS] = t[kTokRightS] = statement_slice;
        t[kTokElse] = statement_else;
        t[kTokLine] = statement_line;
        t[kTokOff] = statement_cursor_off;
        t[kTokError] = statement_error;

        t[kTokWhile] = statement_while;
        t[kTokCase] = statement_case;
        t[kTokWhen] = when_not_first;
        t[kTokOf] = syntax_error;
        // ENDCASE and ENDIF do nothing when executed.
        t[kTokEndcase] = statement_nothing;
        t[kTokOtherwise] = when_not_first;
        t[kTokEndif] = statement_nothing;
        t[kTokEndwhile] = statement_endwhile;
        t[kTokPtrStmt] = statement_ptr;
        // These are the statement-form tokens, which the tokenizer writes for PTR, PAGE, TIME,
        // LOMEM and HIMEM at a statement's start.
        t[kTokPageStmt] = statement_page;
        t[kTokTimeStmt] = statement_time;
        t[kTokLomemStmt] = statement_lomem;
        t[kTokHimemStmt] = statement_himem;
        t[kTokSound] = statement_sound;
        t[kTokBput] = statement_bput;
        t[kTokCall] = statement_call;
        t[kTokChain] = statement_chain;
        t[kTokClear] = statement_clear;
        t[kTokClose] = statement_close;
        t[kTokClg] = statement_clg;
        t[kTokCls] = statement_cls;
        // DATA is passed over like REM when execution reaches it.
        t[kTokData] = statement_rem;
        t[kTokDef] = statement_def;
        t[kTokDim] = statement_dim_list;
        t[kTokDraw] = statement_draw;
        t[kTokEnd] = statement_end;
        t[kTokEndproc] = statement_endproc;
        t[kTokEnvelope] = statement_envelope;
        t[kTokFor] = statement_for;
        t[kTokGosub] = statement_gosub;
        t[kTokGoto] = statement_goto;
        t[kTokGcol] = statement_gcol;
        t[kTokIf] = statement_if;
        t[kTokInput] = statement_input;
        t[kTokLet] = statement_let;
        t[kTokLocal] = statement_local;
        t[kTokMode] = statement_mode;
        t[kTokMove] = statement_move;
        t[kTokNext] = statement_next;
        t[kTokOn] = statement_on;
        t[kTokVdu] = statement_vdu;
        t[kTokPlot] = statement_plot;
        t[kTokPrint] = statement_print;
        t[kTokProc] = statement_proc;
        t[kTokRead] = statement_read;
        t[kTokRem] = statement_rem;
        t[kTokRepeat] = statement_repeat;
        t[kTokReport] = statement_report;
        t[kTokRestore] = statement_restore;
        t[kTokReturn] = statement_return;
        t[kTokRun] = statement_run;
        t[kTokStop] = statement_stop;
        t[kTokColour] = statement_colour;
        t[kTokTrace] = statement_trace;
        t[kTokUntil] = statement_until;
        t[kTokWidth] = statement_width;
        t[kTokOscli] = statement_oscli;

        t[kTokCircle] = statement_circle;
        t[kTokEllipse] = statement_ellipse;
        t[kTokFill] = statement_fill;
        t[kTokMouse] = statement_mouse;
        t[kTokOrigin] = statement_origin;
        t[kTokQuit] = statement_quit;
        t[kTokRectangle] = statement_rectangle;
        t[kTokSwap] = statement_swap_pair;
        t[kTokSys] = statement_sys;
        t[kTokTint] = statement_tint;
        // WAIT reads no argument and does nothing, unlike TINT, which evaluates its argument and
        // discards it.
        t[kTokWait] = statement_nothing;
        t[kTokInstall] = statement_install;
    }
} g_statement_table_init;

} // namespace zorb
