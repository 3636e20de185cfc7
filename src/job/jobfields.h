#pragma once
#include <QStringList>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

// Every setting of a job, declared once. The job-file key of a field is its name; its row in the
// field table (jobfields.cpp) says everything else about it.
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
    Count // not a setting: how many there are. New settings go above it.
};
inline constexpr int kFieldCount = int(Field::Count);

enum class FieldKind {
    Text,             // a text box
    Folder,           // a text box holding a folder, resolved against the program folder when read
    FolderList,       // a list of folders, joined with "|" in the job file
    FlagOffUnlessYes, // a check box; a job file's value ticks it when it is "yes", and any other unticks it
    FlagOnUnlessNo,   // a check box; a job file's value unticks it when it is "no", and any other ticks it
    SourceOption,     // one of the two source-code option buttons; "yes" selects it, any other value clears it
    Choice,           // one of a fixed list of words, chosen by position
};

// What New does to a setting.
enum class OnNew {
    Reset, // gives it its default, in New's order (resetOrder())
    Keep,  // leaves it as it is
};

// What a change of a setting does to the rest of the main window.
enum class OnChange {
    RefreshControls, // the control states follow at once, as after a user's edit of the control
    ShowOnly,        // only its own control follows (the project name waits for its box to lose the focus)
};

// When the job file holds a setting's line.
enum class WriteRule {
    Always,
    UnlessEmpty,  // only a text or a folder list that holds something
    WithHTMLHelp, // only while HTML Help output is on
    Never,        // the reader takes the key; another setting's line says it
};

// A few names written in place in a table row: a setting's controls, or a choice's words.
class NameList {
public:
    static constexpr std::size_t kCapacity = 4;
    constexpr NameList() = default;
    constexpr NameList(std::initializer_list<const char*> names)
    {
        if (names.size() > kCapacity)
            throw "a row holds at most four names in one list"; // stops the compiler at the row
        for (const char* name : names)
            items_[count_++] = name;
    }
    constexpr std::size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }
    constexpr const char* operator[](std::size_t i) const { return items_[i]; }
    constexpr const char* const* begin() const { return items_.data(); }
    constexpr const char* const* end() const { return items_.data() + count_; }

private:
    std::array<const char*, kCapacity> items_{};
    std::size_t count_ = 0;
};

// One setting. A row names each value it gives; what it leaves out takes the value given here.
struct FieldInfo {
    Field field;
    const char* key; // the job-file key, in the case the writer uses
    FieldKind kind;
    NameList controls;            // main-window objectNames; a Choice may have one per word
    const char* textDefault = ""; // Text, Folder
    bool flagDefault = false;     // the flag kinds and SourceOption; a Choice's default is its first word
    NameList words = {};          // Choice: the words, by position
    OnNew onNew = OnNew::Reset;
    OnChange onChange = OnChange::RefreshControls;
    WriteRule written = WriteRule::Always;
};

const FieldInfo& fieldInfo(Field f);
// Every setting, in the order of the job file's lines (a setting written Never sits where it reads best).
std::span<const FieldInfo> allFields();
// The settings New resets, in New's order: the coupling rules must never fire.
std::span<const Field> resetOrder();
constexpr bool isTextKind(FieldKind k) { return k == FieldKind::Text || k == FieldKind::Folder; }
