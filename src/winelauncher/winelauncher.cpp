// varnel-launch.exe: starts the Windows engine under wine with the command line the configurator
// gives it on Windows, exactly: "<short program folder>\Varnel.exe" --c="<job file>".
//
// Wine builds a program's command line from the Unix argument vector and escapes every quote inside
// an item, so `wine Varnel.exe '--c="Shop.ini"'` reaches the engine as --c=\"Shop.ini\". This
// launcher receives the engine and its arguments as hexadecimal UTF-8 (digits and letters pass every
// layer unchanged) and hands CreateProcessW the line it builds from them:
//
//   varnel-launch.exe <engine: Unix or Windows path> <arguments after the engine's quoted path>
//
// A Unix path is turned into the Windows path that wine shows for it, and the folder into its short
// (8.3) form, as the configurator does on Windows. The engine shares the launcher's standard handles
// and working folder; the launcher waits for it and exits with its exit status. The engine runs in a
// job object (platform/win32/api's, as VarnelCmd.exe's engine does) that ends it when the job's last
// handle closes, which happens when the launcher ends in any way (killed, stopped by a signal, or on
// its own): a time limit or Ctrl+C that ends the launcher ends the engine and whatever it started.
//
// On Windows the engine runs in a console (the configurator's, or the prompt's), and so it does
// here: in the launcher's own when wine gave it one (its output is a terminal), else in a console of
// its own without a window, whose output code page is the locale's OEM code page, as a new console's
// is on Windows. Without a console, a console program asking for its console's code page under wine
// gets 0, which WideCharToMultiByte takes for the ANSI code page.
#include "platform/win32/api/enginejob.h"
#include "platform/win32/api/process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {
// The exit status when the launcher fails: the engine was not started.
constexpr DWORD kCouldNotStart = 126;

int hexValue(wchar_t digit)
{
    if (digit >= L'0' && digit <= L'9')
        return digit - L'0';
    if (digit >= L'a' && digit <= L'f')
        return digit - L'a' + 10;
    if (digit >= L'A' && digit <= L'F')
        return digit - L'A' + 10;
    return -1;
}

// The text that `hex` spells in UTF-8; false unless it is whole hexadecimal pairs of valid UTF-8.
bool decodeHexUtf8(const wchar_t* hex, std::wstring& text)
{
    std::string bytes;
    for (const wchar_t* p = hex; *p; p += 2) {
        const int high = hexValue(p[0]);
        const int low = p[1] ? hexValue(p[1]) : -1;
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    if (bytes.empty())
        return false;
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return false;
    text.assign(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(), size);
    return true;
}

void report(const std::wstring& what)
{
    const std::wstring line = L"varnel-launch: " + what + L"\r\n";
    const int length = static_cast<int>(line.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), length, bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// The Windows path under which wine shows a Unix path; a Windows path stays as it is.
std::wstring windowsPathOf(const std::wstring& path)
{
    if (path.empty() || path[0] != L'/')
        return path;
    using DosName = wchar_t*(__cdecl*)(const char*);
    const auto dosName = reinterpret_cast<DosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    const int length = static_cast<int>(path.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string unixPath(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path.c_str(), length, unixPath.data(), size, nullptr, nullptr);
    wchar_t* converted = dosName ? dosName(unixPath.c_str()) : nullptr;
    if (!converted)
        return path;
    std::wstring result(converted);
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// The engine's path through the short form of its folder, as the configurator names it on Windows.
std::wstring shortEnginePath(const std::wstring& engine)
{
    const std::size_t slash = engine.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return engine;
    return win32::ShortPathOf(engine.substr(0, slash)) + engine.substr(slash);
}

// The engine's console: the launcher's own where it has one, else a new one without a window. Its
// standard handles are the launcher's all the same.
bool hasConsole()
{
    return GetConsoleOutputCP() != 0;
}

DWORD run(const std::wstring& application, const std::wstring& commandLine)
{
    win32::EngineJob job;
    std::wstring error;
    // Suspended until it is in the job, so that nothing it starts can escape the job.
    const win32::StartedProcess engine = win32::StartMaximised(
        application, commandLine, {.shareStandardHandles = true, .noConsoleWindow = !hasConsole(), .suspended = true},
        error);
    if (!engine.process) {
        report(L"could not start " + application + L": " + error);
        return kCouldNotStart;
    }
    if (!job.adopt(engine.process, engine.mainThread, error)) {
        report(L"the engine runs outside a job object: " + error);
        ResumeThread(engine.mainThread);
    }
    win32::CloseProcess(engine.mainThread);
    WaitForSingleObject(engine.process, INFINITE);
    DWORD status = kCouldNotStart;
    GetExitCodeProcess(engine.process, &status);
    win32::CloseProcess(engine.process);
    return status;
}
} // namespace

int wmain()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring engine, engineArguments;
    if (!arguments || count != 3 || !decodeHexUtf8(arguments[1], engine)
        || !decodeHexUtf8(arguments[2], engineArguments)) {
        report(L"usage: varnel-launch.exe <engine> <its arguments>, each in hexadecimal UTF-8");
        return static_cast<int>(kCouldNotStart);
    }
    LocalFree(arguments);
    const std::wstring application = shortEnginePath(windowsPathOf(engine));
    return static_cast<int>(run(application, L"\"" + application + L"\" " + engineArguments));
}
