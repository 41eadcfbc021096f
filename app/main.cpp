/*
 * Starts the program and returns RunOrbicula's result as the exit code.
 */
#include "app/program.h"

int main() { return orbicula::RunOrbicula(); }
