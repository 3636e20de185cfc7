/*
 * Lists the Windows logical drives for the folder picker and tells whether one is ready, with
 * critical-error boxes suppressed while volumes are queried. listLogicalDrives walks the
 * GetLogicalDrives bitmask from A to Z. It builds each entry's text from the letter and the volume
 * label, then derives the drive's name from that text.
 */
#include "platform/win32/api/drivelist.h"

#include "platform/win32/api/drivename.h"

#include <windows.h>

#include <cwctype>

namespace {
// Asking an empty floppy or card reader must not pop up the system's "insert a disk" box.
class QuietDriveErrors {
public:
    // SetErrorMode returns the previous mode, which the destructor restores; copying is deleted so
    // that it is restored only once.
    QuietDriveErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietDriveErrors() { SetErrorMode(old_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT old_;
};

std::wstring volumeLabel(const std::wstring& rootPath)
{
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(rootPath.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        return {};
    return label;
}

std::wstring entryText(const std::wstring& rootPath, const std::wstring& label)
{
    std::wstring text;
    // "C:\" with the label "System" gives "c: [System]"; an empty label leaves "c:".
    text += static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(rootPath[0])));
    text += L':';
    if (!label.empty())
        text += L" [" + label + L"]";
    return text;
}
} // namespace

std::vector<Win32Drive> listLogicalDrives()
{
    std::vector<Win32Drive> drives;
    const DWORD mask = GetLogicalDrives();
    QuietDriveErrors quiet;
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (DWORD(1) << i)))
            continue;
        std::wstring rootPath{static_cast<wchar_t>(L'A' + i), L':', L'\\'};
        // Floppy drives are not asked for a label: that would spin the drive for every listing.
        const bool removable = GetDriveTypeW(rootPath.c_str()) == DRIVE_REMOVABLE && i < 2;
        // Only a removable A: or B: skips the label; every other drive, removable or not, has its
        // label read.
        const std::wstring text = entryText(rootPath, removable ? std::wstring() : volumeLabel(rootPath));
        drives.push_back(Win32Drive{text, driveNameFromEntry(text), rootPath});
    }
    return drives;
}

bool isDriveReady(const std::wstring& name)
{
    QuietDriveErrors quiet;
    const std::wstring rootPath = name + L"\\";
    return GetVolumeInformationW(rootPath.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
}
