// The buttons of a program's message box, from MessageBoxA's type: its low four bits choose the
// set, bits 8-9 the default button. Answers are the platform's codes (IDOK 1 ... IDNO 7).
#pragma once
#include <cstdint>

namespace zorb {

inline constexpr uint32_t kMessageBoxError = 0x10, kMessageBoxWarning = 0x30;

struct MessageButtons {
    int count;
    int codes[3];
    const char *labels[3];
    int chosen; // index of the default button
};

inline MessageButtons message_buttons(uint32_t type) {
    static constexpr MessageButtons kSets[] = {
        {1, {1}, {"OK"}, 0},
        {2, {1, 2}, {"OK", "Cancel"}, 0},
        {3, {3, 4, 5}, {"Abort", "Retry", "Ignore"}, 0},
        {3, {6, 7, 2}, {"Yes", "No", "Cancel"}, 0},
        {2, {6, 7}, {"Yes", "No"}, 0},
        {2, {4, 2}, {"Retry", "Cancel"}, 0},
        {3, {2, 10, 11}, {"Cancel", "Try Again", "Continue"}, 0},
    };
    uint32_t set = type & 15;
    MessageButtons b = kSets[set < 7 ? set : 0];
    int chosen = int(type >> 8 & 3);
    b.chosen = chosen < b.count ? chosen : 0;
    return b;
}

} // namespace zorb
