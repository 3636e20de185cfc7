#pragma once
// The engine of a command-line run and everything it starts, held together in a Windows job object
// so that they end together; plain Win32, so that it builds with any Windows compiler, Qt or not.
#include <string>

namespace win32 {

// The job is made to end every process in it when its last handle closes (kill on close): then
// nothing the engine started can outlive the run's program, however that program ends (Ctrl+C,
// its console closed, killed from the task manager). The object holds that handle.
class EngineJob {
public:
    EngineJob();
    ~EngineJob(); // closes the handle: whatever is left in the job ends
    EngineJob(const EngineJob&) = delete;
    EngineJob& operator=(const EngineJob&) = delete;

    // Puts a process that was created suspended into the job and then lets it run, so that it is
    // in the job before it can start anything. `process` and `mainThread` are its HANDLEs. On
    // failure the process is left suspended, `error` says why, and false comes back.
    bool adopt(void* process, void* mainThread, std::wstring& error);
    // Ends every process in the job with `exitCode` and waits up to `waitMs` until none is left.
    // False when the job holds nothing it could end.
    bool endAll(unsigned exitCode, unsigned waitMs);
    // How many processes of the job are still running.
    unsigned long activeProcesses() const;

private:
    void* handle_ = nullptr;
    std::wstring createError_;
    bool holdsProcesses_ = false;
};

} // namespace win32
