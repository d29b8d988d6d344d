#pragma once

// The program: settings first, then the windows, the message loop, and the settings saved.
int ProgramMain(int argc, char *argv[]);
