#include "job/jobfields.h"

#include <algorithm>

namespace {
using F = Field;
using K = FieldKind;

// The field table: one row per setting, in the order of the job file's lines, so a new line is a
// new row where it goes. A row gives only what differs from FieldInfo's defaults: an empty text,
// a flag that is off, reset by New, refreshing the window's states on a change, always written.
constexpr FieldInfo kRows[] = {
    {.field = F::ProjectName, .key = "ProjectName", .kind = K::Text, .controls = {"TextProjectName"},
     .onChange = OnChange::ShowOnly},
    {.field = F::ProjectRootFolderName, .key = "ProjectRootFolderName", .kind = K::Text,
     .controls = {"TextProjectRootFolderName"}, .written = WriteRule::UnlessEmpty},
    {.field = F::OutputFolder, .key = "OutputFolder", .kind = K::Folder, .controls = {"TextOutputFolder"}},
    {.field = F::InputFolder, .key = "InputFolder", .kind = K::FolderList, .controls = {"ListInputFolders"},
     .onChange = OnChange::ShowOnly, .written = WriteRule::UnlessEmpty},
    {.field = F::ComponentPath, .key = "ComponentPath", .kind = K::FolderList, .controls = {"ListComponentPaths"},
     .onChange = OnChange::ShowOnly, .written = WriteRule::UnlessEmpty},
    {.field = F::MustNotHave, .key = "MustNotHave", .kind = K::Text, .controls = {"TextMustNotHave"},
     .textDefault = "_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"},
    {.field = F::ProjectType, .key = "ProjectType", .kind = K::Choice, .controls = {"OptionASPNet", "OptionWindows"},
     .words = {"WEB", "WINDOWS"}},
    // Its box sits on the project type's row. New leaves the tick as it is.
    {.field = F::GuessStoredProcedureCalls, .key = "GuessStoredProcedureCalls", .kind = K::FlagOnUnlessNo,
     .controls = {"CheckGuessStoredProcedureCalls"}, .onNew = OnNew::Keep},
    {.field = F::SyntaxHighlightSourceCode, .key = "SyntaxHighlightSourceCode", .kind = K::FlagOffUnlessYes,
     .controls = {"CheckColorCoding"}, .flagDefault = true},
    {.field = F::UseLineNumbering, .key = "UseLineNumbering", .kind = K::FlagOffUnlessYes,
     .controls = {"CheckLineNumbering"}, .flagDefault = true},
    {.field = F::ColorCodeInSourceCode, .key = "ColorCodeInSourceCode", .kind = K::SourceOption,
     .controls = {"OptionColorCoding"}},
    // Not written: the ColorCodeInSourceCode line says which of the pair is selected.
    {.field = F::HyperlinkInSourceCode, .key = "HyperlinkInSourceCode", .kind = K::SourceOption,
     .controls = {"OptionHyperlinking"}, .flagDefault = true, .written = WriteRule::Never},
    {.field = F::UseXMLComments, .key = "UseXMLComments", .kind = K::FlagOffUnlessYes,
     .controls = {"CheckUseXMLComments"}, .flagDefault = true},
    {.field = F::DisplayParentFolderName, .key = "DisplayParentFolderName", .kind = K::FlagOnUnlessNo,
     .controls = {"CheckDisplayParentFolderName"}},
    {.field = F::HTMLHelpOutput, .key = "HTMLHelpOutput", .kind = K::FlagOnUnlessNo,
     .controls = {"CheckHTMLHelpOutput"}},
    {.field = F::HTMLHelpProg, .key = "HTMLHelpProg", .kind = K::Text, .controls = {"TextHTMLHelpProg"},
     .textDefault = "C:/Progra~1/HTMLHe~1/hhc.exe", .written = WriteRule::WithHTMLHelp},
    {.field = F::HTMLHelpDisplayType, .key = "HTMLHelpDisplayType", .kind = K::Choice,
     .controls = {"ComboHTMLHelpDisplayType"}, .words = {"Folders", "Books"}, .onChange = OnChange::ShowOnly,
     .written = WriteRule::WithHTMLHelp},
    {.field = F::TextOutput, .key = "TextOutput", .kind = K::FlagOffUnlessYes, .controls = {"CheckTextOutput"},
     .flagDefault = true},
    {.field = F::RTFOutput, .key = "RTFOutput", .kind = K::FlagOffUnlessYes, .controls = {"CheckRTFOutput"},
     .flagDefault = true},
    {.field = F::XMLOutput, .key = "XMLOutput", .kind = K::FlagOffUnlessYes, .controls = {"CheckXMLOutput"},
     .flagDefault = true},
    {.field = F::DisplayMethods, .key = "DisplayMethods", .kind = K::Choice, .controls = {"ComboDisplayMethods"},
     .words = {"All", "NotInClass", "NotEvents", "NotInClassAndNotEvents"}, .onChange = OnChange::ShowOnly},
};

// New's order: every setting whose row says OnNew::Reset, once. XML output is turned on before RTF
// output, so their coupling never fires, and the two source-code options come last but the parent
// folder and the project type.
constexpr Field kResetOrder[] = {
    F::ProjectName,
    F::ProjectRootFolderName,
    F::OutputFolder,
    F::InputFolder,
    F::ComponentPath,
    F::MustNotHave,
    F::SyntaxHighlightSourceCode,
    F::UseLineNumbering,
    F::UseXMLComments,
    F::HTMLHelpDisplayType,
    F::DisplayMethods,
    F::HTMLHelpOutput,
    F::TextOutput,
    F::XMLOutput,
    F::RTFOutput,
    F::HTMLHelpProg,
    F::HyperlinkInSourceCode,
    F::ColorCodeInSourceCode,
    F::DisplayParentFolderName,
    F::ProjectType,
};

// The checks below run at compile time. Each finds the first setting at fault and hands it to a
// template, so the compiler's message names it: "In instantiation of ... [with Field setting =
// Field::UseXMLComments]", followed by what is wrong.
constexpr Field kNone = Field::Count;

constexpr Field firstRowWhere(bool (*wrong)(const FieldInfo& row))
{
    for (const FieldInfo& row : kRows) {
        if (wrong(row))
            return row.field;
    }
    return kNone;
}

constexpr int rowsFor(Field f)
{
    return int(std::count_if(std::begin(kRows), std::end(kRows), [f](const FieldInfo& row) { return row.field == f; }));
}

constexpr Field firstSettingWithoutOneRow()
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (rowsFor(Field(i)) != 1)
            return Field(i);
    }
    return kNone;
}

template <Field setting>
constexpr bool hasOneRow()
{
    static_assert(setting == kNone, "the field table (kRows) must have exactly one row for this setting");
    return true;
}
static_assert(hasOneRow<firstSettingWithoutOneRow()>());
static_assert(std::size(kRows) == kFieldCount,
              "the field table must have one row for each setting, and none for Field::Count");

// What a row gives must suit its kind: words only for a choice, a text default only for a text...
constexpr bool givesWhatItsKindHasNoUseFor(const FieldInfo& row)
{
    const bool choice = row.kind == K::Choice;
    const bool text = isTextKind(row.kind);
    const bool flag = !choice && !text && row.kind != K::FolderList;
    const bool controlsFit = choice ? row.controls.size() == 1 || row.controls.size() == row.words.size()
                                    : row.controls.size() == 1;
    const bool emptiable = text || row.kind == K::FolderList;
    return !controlsFit || choice == row.words.empty() || (!text && row.textDefault[0] != '\0')
           || (!flag && row.flagDefault) || (!emptiable && row.written == WriteRule::UnlessEmpty);
}

template <Field setting>
constexpr bool rowFitsItsKind()
{
    static_assert(setting == kNone,
                  "this setting's row gives a value its kind has no use for: words or two controls are for a "
                  "Choice, textDefault for a Text or Folder, flagDefault for a flag or SourceOption, "
                  "UnlessEmpty for a text or a folder list");
    return true;
}
static_assert(rowFitsItsKind<firstRowWhere(givesWhatItsKindHasNoUseFor)>());

// The HTML Help program and display type follow the HTMLHelpOutput line directly.
constexpr bool isHTMLHelpLineOutOfPlace(const FieldInfo& row)
{
    if (row.written != WriteRule::WithHTMLHelp)
        return false;
    if (&row == std::begin(kRows))
        return true;
    const FieldInfo& before = *(&row - 1);
    return before.field != F::HTMLHelpOutput && before.written != WriteRule::WithHTMLHelp;
}

template <Field setting>
constexpr bool htmlHelpLineInPlace()
{
    static_assert(setting == kNone,
                  "a row written WithHTMLHelp must follow the HTMLHelpOutput row or another such row directly");
    return true;
}
static_assert(htmlHelpLineInPlace<firstRowWhere(isHTMLHelpLineOutOfPlace)>());

constexpr bool isWrongInResetOrder(const FieldInfo& row)
{
    const auto times = std::count(std::begin(kResetOrder), std::end(kResetOrder), row.field);
    return times != (row.onNew == OnNew::Reset ? 1 : 0);
}

template <Field setting>
constexpr bool inResetOrderAsItsRowSays()
{
    static_assert(setting == kNone,
                  "New's order (kResetOrder) must list this setting once if its row says OnNew::Reset, "
                  "and not at all if it says OnNew::Keep");
    return true;
}
static_assert(inResetOrderAsItsRowSays<firstRowWhere(isWrongInResetOrder)>());

constexpr std::ptrdiff_t resetPosition(Field f)
{
    return std::find(std::begin(kResetOrder), std::end(kResetOrder), f) - std::begin(kResetOrder);
}
static_assert(resetPosition(F::XMLOutput) < resetPosition(F::RTFOutput),
              "New's order (kResetOrder) must put XMLOutput before RTFOutput, so that their coupling never fires");

// Row of each setting, by Field.
constexpr auto kRowOf = [] {
    std::array<std::size_t, kFieldCount> rowOf{};
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        rowOf[std::size_t(kRows[i].field)] = i;
    return rowOf;
}();
} // namespace

const FieldInfo& fieldInfo(Field f) { return kRows[kRowOf[std::size_t(f)]]; }
std::span<const FieldInfo> allFields() { return kRows; }
std::span<const Field> resetOrder() { return kResetOrder; }
