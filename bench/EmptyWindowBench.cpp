// Nothing but an empty Qt window (or, with --words, one holding eight buttons with a word on each),
// in a program that links Qt Widgets alone: the start-up benchmark's yardstick.

#include "FirstPaint.h"

#include <cstring>

int main(int argc, char** argv) {
    const bool words = argc > 1 && std::strcmp(argv[1], "--words") == 0;
    return tovme::bench::ShowEmptyWindow(argc, argv, words);
}
