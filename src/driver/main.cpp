/*
 * Entry point: the whole command line goes to runvelmora, which never returns.
 */
#include "driver/run.h"

int main(int argc, char** argv)
{
    velmora::runvelmora(argc, argv);
}
