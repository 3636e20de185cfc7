/*
 * Thin Win32 wrappers for starting the engine and following it. StartMaximised may give the
 * process inheritable copies of our standard handles, closing them once CreateProcessW has run,
 * and returns the process handle, plus the main thread for a suspended start. ProcessStateOf polls
 * that handle, CloseProcess releases it, and ErrorText gives the texts the others report.
 */
#include "platform/win32/api/process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

namespace {
// The process's standard handles are inheritable copies of ours, so its output goes where ours goes.
void copyStandardHandles(STARTUPINFOW& startup)
{
    const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE* slots[] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
    for (int i = 0; i < 3; ++i) {
        const HANDLE own = GetStdHandle(which[i]);
        HANDLE copy = nullptr;
        // A standard handle that is missing or cannot be duplicated leaves its slot null.
        if (own && own != INVALID_HANDLE_VALUE
            && DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
            *slots[i] = copy;
    }
    startup.dwFlags |= STARTF_USESTDHANDLES;
}

// The started process has inherited them; ours are not needed any more.
void closeStandardHandleCopies(const STARTUPINFOW& startup)
{
    for (HANDLE copy : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (copy)
            CloseHandle(copy);
    }
}
} // namespace

namespace win32 {

std::wstring ShortPathOf(const std::wstring& path)
{
    // The first call gives the size needed including the terminating null; the second gives the
    // length written without it, so a result not below `needed` means the name did not fit, and
    // the path comes back unchanged.
    const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0)
        return path;
    std::vector<wchar_t> buffer(needed);
    const DWORD length = GetShortPathNameW(path.c_str(), buffer.data(), needed);
    if (length == 0 || length >= needed)
        return path;
    return std::wstring(buffer.data(), length);
}

std::wstring ErrorText(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW allocates the text itself, hence LocalFree; a code the system has no text for
    // gives "error " and its number. The trailing line break of the system's text is cut below.
    std::wstring result = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    if (text)
        LocalFree(text);
    while (!result.empty() && (result.back() == L'\r' || result.back() == L'\n' || result.back() == L' '))
        result.pop_back();
    return result;
}

StartedProcess StartMaximised(const std::wstring& application, const std::wstring& commandLine,
                              const StartOptions& options, std::wstring& error)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    if (options.shareStandardHandles)
        copyStandardHandles(startup);
    const DWORD flags = (options.noConsoleWindow ? CREATE_NO_WINDOW : 0) | (options.suspended ? CREATE_SUSPENDED : 0);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    // No working folder: the process shares our current folder, and our console unless told otherwise.
    const BOOL started = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr,
                                        options.shareStandardHandles, flags, nullptr, nullptr, &startup, &process);
    // The error is read before the handle copies are closed, as CloseHandle could change the last
    // error.
    if (!started)
        error = ErrorText(GetLastError());
    if (options.shareStandardHandles)
        closeStandardHandleCopies(startup);
    if (!started)
        return {};
    // Only a suspended start needs the thread handle, to resume it; otherwise it is closed here
    // and the caller owns just the process handle.
    if (!options.suspended) {
        CloseHandle(process.hThread);
        process.hThread = nullptr;
    }
    return {process.hProcess, process.hThread};
}

ProcessEnd ProcessStateOf(void* process)
{
    ProcessEnd state;
    // A zero timeout only looks: WAIT_TIMEOUT means the process has not ended, so no exit code or
    // times are read.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        state.running = true;
        return state;
    }
    GetExitCodeProcess(process, &state.exitCode);
    FILETIME created, exited, kernel, user, now;
    GetSystemTimeAsFileTime(&now);
    // msSinceEnd stays 0 when the times cannot be read or the clock stands before the exit;
    // otherwise 25 000 000 ticks give 2500 ms.
    if (GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        const auto ticks = [](const FILETIME& time) {
            return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        // File times count 100-nanosecond steps.
        if (ticks(now) > ticks(exited))
            state.msSinceEnd = (ticks(now) - ticks(exited)) / 10000;
    }
    return state;
}

void CloseProcess(void* process)
{
    CloseHandle(process);
}

} // namespace win32
