// The empty floor program: one colour, no text.
#include "floorapp.h"

int main(int argc, char* argv[]) {
    return runFloorProgram(argc, argv, nullptr);
}
