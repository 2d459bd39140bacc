/*
 * Hands argc/argv to runHostProgram and returns its exit code unchanged.
 */
#include "HostProgram.h"

int main(int argc, char** argv)
{
    return runHostProgram(argc, argv);
}
