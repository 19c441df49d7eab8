// Program entry: runs the program on the SDL host.
#include "app/program.h"
#include "platform/sdl/sdl_host.h"

int main() {
    setHost(sdlHost());
    return runProgram();
}
