/*
 * Wraps a job object that ends its processes when its handle closes. The constructor makes the job
 * or stores why it could not, adopt puts a suspended engine in and resumes it, and endAll
 * terminates the job and polls until it is empty. With no job the handle stays null, and each
 * method falls back: adopt gives the stored error, activeProcesses 0, endAll false.
 */
#include "platform/win32/api/enginejob.h"

#include "platform/win32/api/process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {
// How often endAll() looks whether the job's processes have gone.
constexpr DWORD kEndLookMs = 5;
} // namespace

namespace win32 {

EngineJob::EngineJob()
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) {
        createError_ = ErrorText(GetLastError());
        return;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    // Without this limit, closing the handle would leave the processes running; on failure the job
    // is closed, so the object holds none.
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        createError_ = ErrorText(GetLastError());
        CloseHandle(job);
        return;
    }
    handle_ = job;
}

EngineJob::~EngineJob()
{
    if (handle_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

bool EngineJob::adopt(void* process, void* mainThread, std::wstring& error)
{
    if (!handle_) {
        error = createError_;
        return false;
    }
    if (!AssignProcessToJobObject(static_cast<HANDLE>(handle_), static_cast<HANDLE>(process))) {
        error = ErrorText(GetLastError());
        return false;
    }
    // Set before the resume, so that endAll can still end a process that stays suspended when
    // ResumeThread fails.
    holdsProcesses_ = true;
    if (ResumeThread(static_cast<HANDLE>(mainThread)) == static_cast<DWORD>(-1)) {
        error = ErrorText(GetLastError());
        return false;
    }
    return true;
}

unsigned long EngineJob::activeProcesses() const
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!handle_ || !QueryInformationJobObject(static_cast<HANDLE>(handle_), JobObjectBasicAccountingInformation,
                                               &accounting, sizeof accounting, nullptr))
        return 0;
    return accounting.ActiveProcesses;
}

bool EngineJob::endAll(unsigned exitCode, unsigned waitMs)
{
    if (!handle_ || !holdsProcesses_)
        return false;
    TerminateJobObject(static_cast<HANDLE>(handle_), exitCode);
    const ULONGLONG until = GetTickCount64() + waitMs;
    // A failed query counts as no processes and stops the loop; true comes back whether or not the
    // job emptied in time.
    while (activeProcesses() > 0 && GetTickCount64() < until)
        Sleep(kEndLookMs);
    return true;
}

} // namespace win32
