/*
 * Passes the arguments to VornTestMain and returns its result as exit status.
 */
#include "toolkit/TestMain.h"

int main(int argc, char** argv) { return VornTestMain(argc, argv); }
