#pragma once
#include <string>
#include <vector>

// The logical drives as the Windows drive list shows them, without Qt.
struct Win32Drive {
    std::wstring text;     // "c: [System]": lower-case letter and colon, the volume label in brackets
    std::wstring name;     // "C:", by driveNameFromEntry
    std::wstring rootPath; // "C:\"
};

std::vector<Win32Drive> listLogicalDrives();
// True when the drive's volume can be read now (false for an empty removable drive, for example).
bool isDriveReady(const std::wstring& name);
