#pragma once
#include <QProcessEnvironment>
#include <QString>

// The folder that holds the running program, in native form, as the platform means it: on Windows
// the folder of the module's own file (GetModuleFileNameW), on Linux that of /proc/self/exe. Never
// the current folder, and argv[0] only where the system offers neither. Safe before any Qt
// application object exists.
QString executableFolder(const char* argv0);
// The folder as the system says it (programfolder_posix.cpp, programfolder_win32.cpp); empty when
// it cannot.
QString systemExecutableFolder();
// `folder` as the engine's command line names it: its short form (8.3 names, no spaces) on Windows
// where the volume has short names, else the folder itself; POSIX file systems have no short names.
QString shortFolderPath(const QString& folder);

// The environment variable that names another program folder, such as a build server's workspace
// with the engine in it (Linux only).
inline constexpr char kProgramFolderVariable[] = "VARNEL_PROGRAM_FOLDER";
// The per-user program folder's name under $XDG_DATA_HOME.
inline constexpr char kPerUserFolderName[] = "varnel";

// Where the configurator's own files lie and where it keeps the user's. The program folder holds
// the jobs, the engine Varnel.exe, its lock file and the engine's working folder, and relative
// folders in a job are taken from it. It is the executable's folder, as in a build's program/ or
// the Windows program folder; but an installed package's folders belong to dpkg, not to the user,
// so a package build (VARNEL_PER_USER_PROGRAM_FOLDER) keeps them per user in
// $XDG_DATA_HOME/varnel, which is decided when the program is built, never by whether the
// executable's folder can be written (root can write anywhere).
struct ProgramFolders {
    QString installed;     // the executable's folder: the launcher of a Windows engine, bundled fonts
    QString guide;         // Varnel.chm and the guide's HTML pages in help/
    QString program;       // the program folder; empty when there is none (see problem)
    QString problem;       // why there is no program folder, as a one-line message
    bool chosen = false;   // the program folder is not the executable's: the window works in it
    bool madeOnUse = false; // the per-user folder: made on first use (Save, Load, Run, --run)
};

// What decides the folders, read from the process by programFolders(); tests give their own.
struct ProgramFolderSources {
    QString executableFolder;
    QString packagedGuideFolder; // where a package build installed the guide
    bool perUserLayout = false;  // a package build
    QProcessEnvironment environment;
};
ProgramFolders chooseProgramFolders(const ProgramFolderSources& sources);
// The folders of this program, as it was built and as its environment says.
ProgramFolders programFolders(const char* argv0);
// Makes the per-user program folder when it does not exist yet. False, with the reason in
// `problem`, when there is no program folder or it cannot be made.
bool makeProgramFolder(const ProgramFolders& folders, QString* problem);
