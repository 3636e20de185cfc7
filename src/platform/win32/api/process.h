#pragma once
// Starting the engine and following its process on Windows, as plain functions over the Win32 API,
// so that they build with any Windows compiler, Qt or not: the configurator's console and the
// launcher of a Windows engine under wine use them.
#include <string>

namespace win32 {

// GetShortPathNameW; the path unchanged when the file system has no short form for it.
std::wstring ShortPathOf(const std::wstring& path);

// How StartMaximised starts a process beyond what it always does.
struct StartOptions {
    // Its standard handles are inheritable copies of this process's, so that its output goes where
    // ours goes; otherwise it has the console's.
    bool shareStandardHandles = false;
    // A console of its own without a window (CREATE_NO_WINDOW), where this process has none to share.
    bool noConsoleWindow = false;
    // Created suspended (CREATE_SUSPENDED), so that it is in a job (EngineJob::adopt) before it can
    // start anything.
    bool suspended = false;
};
struct StartedProcess {
    void* process = nullptr;    // null when it could not be started
    void* mainThread = nullptr; // only for a suspended start: the caller lets it run and closes it
};
// Starts `application` with `commandLine` maximised (SW_SHOWMAXIMIZED) in this process's console
// and current folder. The caller keeps the process's handle until CloseProcess; on failure it is
// null and `error` says why.
StartedProcess StartMaximised(const std::wstring& application, const std::wstring& commandLine,
                              const StartOptions& options, std::wstring& error);

// Whether a started process runs, and once it has ended, its exit code and how long ago it ended.
struct ProcessEnd {
    bool running = false;
    unsigned long exitCode = 0;
    unsigned long long msSinceEnd = 0;
};
ProcessEnd ProcessStateOf(void* process);
void CloseProcess(void* process);
// The system's text for an error code.
std::wstring ErrorText(unsigned long code);

} // namespace win32
