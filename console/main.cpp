/*
 * Program entry point; hands the arguments to RunTagdesk and returns its exit code.
 */
#include "Main.h"

int main(int argc, char **argv)
{
    return RunTagdesk(argc, argv);
}
