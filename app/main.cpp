/*
 * Passes the arguments on and returns runApplication's result as exit status.
 */
#include "Startup.h"

int main(int argc, char** argv)
{
    return velmor::runApplication(argc, argv);
}
