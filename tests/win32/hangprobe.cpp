// An engine stand-in that never ends, for the tests that end a run: it starts a child process and
// both wait until something ends them. The child holds "child.alive" in the working folder open,
// shared with nobody, so the file can be deleted only once the child has ended. Both ignore
// Ctrl+C, as a program busy with its own work might: only the job object can end them.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
int child()
{
    HANDLE alive = CreateFileW(L"child.alive", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (alive == INVALID_HANDLE_VALUE) {
        std::printf("hang probe: the child cannot hold child.alive (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("hang probe: child running\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

bool startChild()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = std::wstring(L"\"") + self + L"\" --child";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetConsoleCtrlHandler(nullptr, TRUE);
    if (argc > 1 && std::wstring(argv[1]) == L"--child")
        return child();
    if (argc < 2 || std::wstring(argv[1]).rfind(L"--c=", 0) != 0) {
        std::fputs("usage: hangprobe --c=<job file> (an engine stand-in that never ends)\n", stderr);
        return 2;
    }
    std::printf("hang probe: started\n");
    std::fflush(stdout);
    if (!startChild()) {
        std::printf("hang probe: the child could not be started (error %lu)\n", GetLastError());
        return 1;
    }
    Sleep(INFINITE);
    return 0;
}
