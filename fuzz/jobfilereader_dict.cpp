// Writes the job file reader fuzzer's dictionary (libFuzzer's format, one quoted token a line) to the
// file its argument names: each setting's line start, "[Key] = ", from the field table, with the
// words of its values (a flag's "yes" and "no", a choice's words); then the database lines, which the
// table does not hold, and the pieces of a value the reader takes apart.
#include "job/jobfields.h"

#include <cstdio>
#include <set>
#include <string>

namespace {
// What is not a setting of the field table: the database lines' keys, a list's separator, a line
// end, and the starts of folders (a share, a drive, a relative folder), and a comment.
const char* const kBeyondTheTable[] = {"\"[Database] = \"", "\"[DatabaseTypes] = \"", "\"[DSN] = \"", "\"|\"",
                                       "\"\\x0D\\x0A\"", "\"\\\\\\\\\"", "\"C:\\\\\"", "\"../\"", "\"#\""};

bool isFlag(FieldKind kind)
{
    return kind == FieldKind::FlagOffUnlessYes || kind == FieldKind::FlagOnUnlessNo || kind == FieldKind::SourceOption;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DICTIONARY\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::set<std::string> words;
    for (const FieldInfo& field : allFields()) {
        std::fprintf(out, "\"[%s] = \"\n", field.key);
        if (isFlag(field.kind))
            words.insert({"yes", "no"});
        for (const char* word : field.words)
            words.insert(word);
    }
    for (const char* token : kBeyondTheTable)
        std::fprintf(out, "%s\n", token);
    for (const std::string& word : words)
        std::fprintf(out, "\"%s\"\n", word.c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
