#include "app/startup/start_up.h"

int main(int argc, char** argv) { return tunedex::RunTunedex(argc, argv); }
