// zorbwrun: process start. Everything happens in start_process.
#include "host/startup.h"

int main(int argc, char **argv) { return zorb::start_process(argc, argv); }
