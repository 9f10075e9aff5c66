#pragma once

class QWidget;

// The floor programs of the start-up and memory figures: a Qt Widgets program that shows a
// maximized main window painted in one solid colour (#ff00ff, which nothing else on the bench
// screen has), after dress (when given) has put its widgets on that canvas, and does nothing
// else. With --quit-after-paint it ends once its first paint is done, so that its peak memory
// can be taken.
int runFloorProgram(int argc, char* argv[], void (*dress)(QWidget& canvas));
