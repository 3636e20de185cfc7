/* A Windows program, built with mingw-w64 without Qt and run under wine, that reports what wine
 * gives a Windows program about code pages, for the configurator's tests to compare with:
 *   codepageprobe acp              the ANSI code page (GetACP)
 *   codepageprobe oemcp            the OEM code page (GetOEMCP), a console's code page
 *   codepageprobe locales          every locale wine knows:
 *                                  "<name> <LCID> <ANSI code page> <OEM code page>"
 *   codepageprobe lookup           for each name read from standard input, one line as above;
 *                                  LCID 0 when wine has no such locale
 *   codepageprobe decode CP...     every byte and double byte sequence of each code page as
 *                                  MultiByteToWideChar reads it: "<cp> <hex bytes> <UTF-16 units>",
 *                                  or "-" where the sequence is not a character */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void print_locale(const WCHAR *name)
{
    LCID lcid = LocaleNameToLCID(name, 0);
    WCHAR acp[16] = {0}, oemcp[16] = {0};
    if (lcid) {
        GetLocaleInfoEx(name, LOCALE_IDEFAULTANSICODEPAGE, acp, 16);
        GetLocaleInfoEx(name, LOCALE_IDEFAULTCODEPAGE, oemcp, 16);
    }
    wprintf(L"%ls %lx %ls %ls\n", name, (unsigned long)lcid, acp[0] ? acp : L"0", oemcp[0] ? oemcp : L"0");
}

static BOOL CALLBACK each_locale(LPWSTR name, DWORD flags, LPARAM unused)
{
    (void)flags;
    (void)unused;
    print_locale(name);
    return TRUE;
}

static void lookup(void)
{
    char line[LOCALE_NAME_MAX_LENGTH * 2];
    while (fgets(line, sizeof line, stdin)) {
        WCHAR name[LOCALE_NAME_MAX_LENGTH * 2];
        line[strcspn(line, "\r\n")] = 0;
        if (!line[0]) continue;
        MultiByteToWideChar(CP_UTF8, 0, line, -1, name, LOCALE_NAME_MAX_LENGTH * 2);
        print_locale(name);
    }
}

static void decode_one(UINT cp, const char *bytes, int size)
{
    WCHAR units[4];
    int count = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes, size, units, 4);
    printf("%u ", cp);
    for (int i = 0; i < size; ++i) printf("%02X", (unsigned char)bytes[i]);
    if (count <= 0) printf(" -");
    for (int i = 0; i < count; ++i) printf(" %04X", units[i]);
    printf("\n");
}

static void decode(UINT cp)
{
    for (int lead = 0; lead < 256; ++lead) {
        char bytes[2] = {(char)lead, 0};
        if (!IsDBCSLeadByteEx(cp, (BYTE)lead)) {
            decode_one(cp, bytes, 1);
            continue;
        }
        for (int trail = 0; trail < 256; ++trail) {
            bytes[1] = (char)trail;
            decode_one(cp, bytes, 2);
        }
    }
}

int main(int argc, char **argv)
{
    if (argc == 2 && !strcmp(argv[1], "acp")) {
        printf("%u\n", GetACP());
        return 0;
    }
    if (argc == 2 && !strcmp(argv[1], "oemcp")) {
        printf("%u\n", GetOEMCP());
        return 0;
    }
    if (argc == 2 && !strcmp(argv[1], "locales")) {
        EnumSystemLocalesEx(each_locale, LOCALE_ALL, 0, NULL);
        return 0;
    }
    if (argc == 2 && !strcmp(argv[1], "lookup")) {
        lookup();
        return 0;
    }
    if (argc >= 3 && !strcmp(argv[1], "decode")) {
        for (int i = 2; i < argc; ++i) decode((UINT)strtoul(argv[i], NULL, 10));
        return 0;
    }
    fprintf(stderr, "usage: codepageprobe acp | oemcp | locales | lookup | decode CP...\n");
    return 2;
}
