/*
 * Hands over to runProgram, whose result becomes the exit code.
 */
#include "app/RunPanel.h"

int main(int argc, char *argv[])
{
    return app::runProgram(argc, argv);
}
