#pragma once
#include <QStringList>
#include <span>

// Every setting of a job, declared once. The job-file key of a field is its name.
enum class Field {
    ProjectName,
    ProjectRootFolderName,
    InputFolder,
    ComponentPath,
    OutputFolder,
    MustNotHave,
    ProjectType,
    SyntaxHighlightSourceCode,
    UseLineNumbering,
    ColorCodeInSourceCode,
    HyperlinkInSourceCode,
    UseXMLComments,
    DisplayParentFolderName,
    GuessStoredProcedureCalls,
    HTMLHelpOutput,
    HTMLHelpProg,
    HTMLHelpDisplayType,
    TextOutput,
    RTFOutput,
    XMLOutput,
    DisplayMethods,
};
inline constexpr int kFieldCount = int(Field::DisplayMethods) + 1;

enum class FieldKind {
    Text,         // a text box
    Folder,       // a text box holding a folder, resolved against the program folder when read
    FolderList,   // a list of folders, joined with "|" in the job file
    FlagYes,      // a check box, ticked only by the value "yes"
    FlagNo,       // a check box, unticked only by the value "no"
    SourceOption, // one of the two source-code option buttons; "yes" selects it, any other value clears it
    Choice,       // one of a fixed list of words, chosen by position
};

struct FieldInfo {
    Field field;
    const char* key;                     // the job-file key, in the case the writer uses
    FieldKind kind;
    std::span<const char* const> controls; // main-window objectNames; a Choice may have one per word
    const char* textDefault;             // Text, Folder
    bool flagDefault;                    // flags
    std::span<const char* const> words;  // Choice: the words, by position
    bool resetByNew;                     // false for settings that New leaves alone
};

const FieldInfo& fieldInfo(Field f);
std::span<const FieldInfo> allFields();
inline bool isFlagKind(FieldKind k)
{
    return k == FieldKind::FlagYes || k == FieldKind::FlagNo || k == FieldKind::SourceOption;
}
inline bool isTextKind(FieldKind k) { return k == FieldKind::Text || k == FieldKind::Folder; }
