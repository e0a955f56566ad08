/*
 * Program entry point, which passes the arguments to RunTagtune and returns its result.
 */
#include "Main.h"

int main(int argc, char **argv)
{
    return RunTagtune(argc, argv);
}
