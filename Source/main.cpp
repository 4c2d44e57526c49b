// The program entry: guard the single instance, then hand the command line to
// the start-up, which runs the game.
#include "Core/CommandLine.h"
#include "Core/Shell/StartUp.h"

int main(int argc, char** argv) {
    // The guard gets the whole command line, program path included.
    Build::StartUp::CreateGuard(Build::CommandLine::Join(argc, argv, 0));
    return Build::StartUp::WinMain(Build::CommandLine::Join(argc, argv, 1));
}
