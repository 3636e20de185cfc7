#pragma once
#include <QString>

class Prompter;
class Console;
class Shell;
class HelpViewer;
class DriveSource;

// What the configurator needs from the operating system, passed in so that tests can supply fakes.
// None of the pointers is owned here.
struct Services {
    QString programFolder;           // jobs, the engine and its lock file (platform/programfolder.h)
    QString guideFolder;             // the user guide; the program folder when empty
    Prompter* prompter = nullptr;    // questions and error messages
    Console* console = nullptr;      // the run's console and the engine process
    Shell* shell = nullptr;          // opening documents and web addresses
    HelpViewer* help = nullptr;      // opening the compiled help file
    DriveSource* drives = nullptr;   // drives and their readiness, for the folder picker
    int watchFirstIntervalMs = 12000; // from the engine's start to the first look for its lock file
    int watchPollIntervalMs = 60;     // between later looks
    int watchLockLeftBehindMs = 5000; // from the end of the engine's process to the question about its lock file

    QString guide() const { return guideFolder.isEmpty() ? programFolder : guideFolder; }
};
