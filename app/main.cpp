/*
 * Creates the application, registers the program's windows, then runs start-up.
 */
#include "app/wiring.h"
#include "estimate/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    BangravaApplication app(argc, argv);
    RegisterProgramWindows();
    return StartProgram();
}
