// The probe engine: a Windows console program that stands in for Varnel.exe where a test checks
// what the engine receives, read the way a classic Windows engine reads it. It writes "probe.txt"
// in its working folder (UTF-8), one fact per line:
//   command line: <GetCommandLineW, whole and raw>
//   code page: <GetACP>
//   console code page: <GetConsoleOutputCP: 0 without a console>
//   console bytes: <the bytes of VARNEL_PROBE_CONSOLE_TEXT written on standard output, in hexadecimal>
//   folder: <the working folder>
//   short folder: <the short (8.3) form of its own folder, as the file system gives it>
//   job file: <the file named after --c= in the raw command line>
//   job bytes: <that file's bytes in hexadecimal>            (or "job bytes: unreadable")
//   found: <key> <value>    or    missing: <key> <value>     for every InputFolder, ComponentPath
//                                                            and OutputFolder item, decoded from the
//                                                            ANSI code page (MultiByteToWideChar CP_ACP)
// and prints "probe: done" on standard output. Tests steer it through the environment:
//   VARNEL_PROBE_LOCK_MS    hold the lock file Varnel.lok in its own folder this long (default: no lock)
//   VARNEL_PROBE_LOCK_AFTER_MS  create that lock file only this long after starting, as an engine
//                           whose first start is slow does (default 0)
//   VARNEL_PROBE_LEAVE_LOCK 1: end without removing the lock file
//   VARNEL_PROBE_EXIT       its exit status (default 0)
//   VARNEL_PROBE_HANG       1: never end, until something ends it
//   VARNEL_PROBE_LOG_HEX    a text in UTF-8, as hexadecimal: written as the job's log
//                           <OutputFolder>\<ProjectName>.log in the ANSI code page, as a classic
//                           engine writes it (WideCharToMultiByte CP_ACP)
//   VARNEL_PROBE_CONSOLE_TEXT   text in hexadecimal UTF-8 to write on standard output before
//                           "probe: done", as a console program writes text: WriteFile of the bytes
//                           WideCharToMultiByte makes of it in GetConsoleOutputCP()
//   VARNEL_PROBE_CONSOLE_PAUSE_AT  write those bytes in two pieces, this many first, then the rest
//                           half a second later (a character cut between two reads)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring fromUtf8(const std::string& bytes)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), size);
    return out;
}

std::wstring fromAnsi(const std::string& bytes)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), size);
    return out;
}

int environmentNumber(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The job file's name as an engine that reads its raw command line takes it: after "--c=", up to
// the closing quote when it starts with one, else up to the next blank.
std::wstring jobFileName(const std::wstring& commandLine)
{
    const std::size_t at = commandLine.find(L"--c=");
    if (at == std::wstring::npos)
        return {};
    std::size_t start = at + 4;
    if (start < commandLine.size() && commandLine[start] == L'"') {
        ++start;
        return commandLine.substr(start, commandLine.find(L'"', start) - start);
    }
    return commandLine.substr(start, commandLine.find_first_of(L" \t", start) - start);
}

bool readFile(const std::wstring& path, std::string& bytes)
{
    FILE* in = _wfopen(path.c_str(), L"rb");
    if (!in)
        return false;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, got);
    std::fclose(in);
    return true;
}

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string unhex(const char* digits)
{
    std::string out;
    for (const char* p = digits; p[0] && p[1]; p += 2)
        out += static_cast<char>(std::strtoul(std::string(p, 2).c_str(), nullptr, 16));
    return out;
}

// VARNEL_PROBE_CONSOLE_TEXT as a console program writes text: in its console's code page.
std::string consoleBytes()
{
    const char* text = std::getenv("VARNEL_PROBE_CONSOLE_TEXT");
    if (!text || !*text)
        return {};
    const std::wstring wide = fromUtf8(unhex(text));
    const UINT page = GetConsoleOutputCP();
    const int size = WideCharToMultiByte(page, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(page, 0, wide.c_str(), static_cast<int>(wide.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The bytes on standard output, in two pieces where VARNEL_PROBE_CONSOLE_PAUSE_AT says.
void writeConsoleBytes(const std::string& bytes)
{
    const std::size_t first = std::min<std::size_t>(
        bytes.size(), static_cast<std::size_t>(environmentNumber("VARNEL_PROBE_CONSOLE_PAUSE_AT", 0x7fffffff)));
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(first), &written, nullptr);
    if (first < bytes.size()) {
        Sleep(500);
        WriteFile(out, bytes.data() + first, static_cast<DWORD>(bytes.size() - first), &written, nullptr);
    }
}

bool isFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "found:" or "missing:" for every folder item of the job file's folder settings.
void recordFolders(FILE* out, const std::string& job)
{
    std::size_t lineStart = 0;
    while (lineStart < job.size()) {
        std::size_t lineEnd = job.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = job.size();
        std::string line = job.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (const char* key : {"InputFolder", "ComponentPath", "OutputFolder"}) {
            const std::string prefix = std::string("[") + key + "] = ";
            if (line.compare(0, prefix.size(), prefix) != 0)
                continue;
            std::string items = line.substr(prefix.size()) + "|";
            for (std::size_t from = 0, bar; (bar = items.find('|', from)) != std::string::npos; from = bar + 1) {
                const std::wstring folder = fromAnsi(items.substr(from, bar - from));
                if (!folder.empty())
                    std::fprintf(out, "%s %s %s\n", isFolder(folder) ? "found:" : "missing:", key,
                                 utf8(folder).c_str());
            }
        }
    }
}

// The value of a job file's line "[key] = value", as the engine reads it.
std::wstring jobValue(const std::string& job, const std::string& key)
{
    const std::string prefix = "[" + key + "] = ";
    const std::size_t at = job.find(prefix);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + prefix.size();
    return fromAnsi(job.substr(start, job.find_first_of("\r\n", start) - start));
}

void writeLog(const std::string& job)
{
    const char* hexText = std::getenv("VARNEL_PROBE_LOG_HEX");
    if (!hexText || !*hexText)
        return;
    std::string text;
    for (const char* at = hexText; at[0] && at[1]; at += 2)
        text += static_cast<char>(std::strtol(std::string(at, 2).c_str(), nullptr, 16));
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring unicode(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), unicode.data(), wide);
    const int size = WideCharToMultiByte(CP_ACP, 0, unicode.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, unicode.data(), wide, ansi.data(), size, nullptr, nullptr);
    const std::wstring path = jobValue(job, "OutputFolder") + L"\\" + jobValue(job, "ProjectName") + L".log";
    if (FILE* log = _wfopen(path.c_str(), L"wb")) {
        std::fwrite(ansi.data(), 1, ansi.size(), log);
        std::fclose(log);
    }
}

std::wstring ownFolder()
{
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring text(path.data(), length);
    return text.substr(0, text.find_last_of(L"\\/"));
}

std::wstring shortForm(const std::wstring& path)
{
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetShortPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    return length ? std::wstring(buffer.data(), length) : path;
}
} // namespace

int main()
{
    const std::wstring commandLine = GetCommandLineW();
    const std::wstring lockPath = ownFolder() + L"\\Varnel.lok";
    const int lockMs = environmentNumber("VARNEL_PROBE_LOCK_MS", -1);
    if (lockMs >= 0) {
        Sleep(static_cast<DWORD>(environmentNumber("VARNEL_PROBE_LOCK_AFTER_MS", 0)));
        CloseHandle(CreateFileW(lockPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }

    wchar_t folder[MAX_PATH * 4] = {};
    GetCurrentDirectoryW(MAX_PATH * 4, folder);
    const std::wstring job = jobFileName(commandLine);
    std::string jobBytes;
    const bool readable = !job.empty() && readFile(job, jobBytes);

    FILE* out = _wfopen(L"probe.txt", L"wb");
    if (!out)
        return 1;
    std::fprintf(out, "command line: %s\n", utf8(commandLine).c_str());
    std::fprintf(out, "code page: %u\n", GetACP());
    std::fprintf(out, "console code page: %u\n", GetConsoleOutputCP());
    const std::string console = consoleBytes();
    std::fprintf(out, "console bytes: %s\n", hex(console).c_str());
    std::fprintf(out, "folder: %s\n", utf8(folder).c_str());
    std::fprintf(out, "short folder: %s\n", utf8(shortForm(ownFolder())).c_str());
    std::fprintf(out, "job file: %s\n", utf8(job).c_str());
    std::fprintf(out, "job bytes: %s\n", readable ? hex(jobBytes).c_str() : "unreadable");
    recordFolders(out, jobBytes);
    std::fclose(out);
    writeLog(jobBytes);
    writeConsoleBytes(console);
    std::printf("probe: done\n");
    std::fflush(stdout);

    if (environmentNumber("VARNEL_PROBE_HANG", 0) == 1)
        for (;;)
            Sleep(1000);
    if (lockMs >= 0) {
        Sleep(static_cast<DWORD>(lockMs));
        if (environmentNumber("VARNEL_PROBE_LEAVE_LOCK", 0) != 1)
            DeleteFileW(lockPath.c_str());
    }
    return environmentNumber("VARNEL_PROBE_EXIT", 0);
}
