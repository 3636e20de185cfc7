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

// What a change of a setting does to the rest of the main window.
enum class OnChange {
    RefreshControls, // the control states follow at once, as after a user's edit of the control
    ShowOnly,        // only its own control follows (the project name waits for its box to lose the focus)
};

// When the job file holds a setting's line.
enum class WriteRule {
    Always,
    UnlessEmpty,   // only a text or a folder list that holds something
    WithHTMLHelp,  // only while HTML Help output is on
};

struct FieldInfo {
    Field field;
    const char* key;                       // the job-file key, in the case the writer uses
    FieldKind kind;
    std::span<const char* const> controls; // main-window objectNames; a Choice may have one per word
    const char* textDefault;               // Text, Folder
    bool flagDefault;                      // flags; a Choice's default is its first word
    std::span<const char* const> words;    // Choice: the words, by position
    int resetStep;                         // New's order, from 1; 0 for a setting New leaves alone
    OnChange onChange;
    int writeStep;                         // the job file's line order, from 1; 0 for a setting never written
    WriteRule writeRule;
};

const FieldInfo& fieldInfo(Field f);
std::span<const FieldInfo> allFields();
// The settings New resets, in the order of their resetStep: the coupling rules must never fire.
std::span<const Field> resetOrder();
// The settings the job file holds, in the order of their writeStep.
std::span<const Field> writeOrder();
inline bool isTextKind(FieldKind k) { return k == FieldKind::Text || k == FieldKind::Folder; }
