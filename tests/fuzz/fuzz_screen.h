// The fuzz targets' screen: the arena and a 640 x 512 canvas, made once per process.
#pragma once
#include <cstdlib>

#include "core/arena.h"
#include "vdu/vdu.h"

inline void fuzz_screen_once() {
    static bool ready = [] {
        if (zorb::arena_reserve()) std::abort();
        zorb::vdu_create_screen(640, 512);
        return true;
    }();
    (void)ready;
}
