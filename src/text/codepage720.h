#pragma once
// Windows' code page 720 (Arabic, the OEM code page of Arabic, Persian and Urdu consoles), which
// glibc's iconv does not have: the characters of bytes 0x80 to 0xFF as MultiByteToWideChar reads
// them (bytes below 0x80 are ASCII). tests/wine compares every byte with wine.
extern const char16_t kCodePage720High[128];
