// Nothing but an empty Qt window, in a program that links Qt Widgets alone: the start-up
// benchmark's second yardstick. Its own empty window runs from a program carrying everything the
// workstation links (the database, printing and chart libraries load before main() there too).

#include "FirstPaint.h"

int main(int argc, char** argv) { return tovme::bench::ShowEmptyWindow(argc, argv); }
