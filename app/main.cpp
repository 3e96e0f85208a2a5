/*
 * Runs the game with the parsed options, or exits with the parser's status.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv)
{
    const app::ParseResult parsed = app::parseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitStatus;
    }
    return app::runGame(*parsed.options);
}
