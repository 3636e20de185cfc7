#include "job/jobfields.h"

#include <array>

namespace {
using Names = std::span<const char* const>;

constexpr const char* kProjectName[] = {"TextProjectName"};
constexpr const char* kRootFolder[] = {"TextProjectRootFolderName"};
constexpr const char* kInputFolders[] = {"ListInputFolders"};
constexpr const char* kComponentPaths[] = {"ListComponentPaths"};
constexpr const char* kOutputFolder[] = {"TextOutputFolder"};
constexpr const char* kMustNotHave[] = {"TextMustNotHave"};
constexpr const char* kProjectTypeControls[] = {"OptionASPNet", "OptionWindows"};
constexpr const char* kProjectTypeWords[] = {"WEB", "WINDOWS"};
constexpr const char* kColorCoding[] = {"CheckColorCoding"};
constexpr const char* kLineNumbering[] = {"CheckLineNumbering"};
constexpr const char* kOptionColorCoding[] = {"OptionColorCoding"};
constexpr const char* kOptionHyperlinking[] = {"OptionHyperlinking"};
constexpr const char* kUseXMLComments[] = {"CheckUseXMLComments"};
constexpr const char* kParentFolder[] = {"CheckDisplayParentFolderName"};
constexpr const char* kGuessSP[] = {"CheckGuessStoredProcedureCalls"};
constexpr const char* kHTMLHelpOutput[] = {"CheckHTMLHelpOutput"};
constexpr const char* kHTMLHelpProg[] = {"TextHTMLHelpProg"};
constexpr const char* kHTMLHelpDisplayType[] = {"ComboHTMLHelpDisplayType"};
constexpr const char* kDisplayTypeWords[] = {"Folders", "Books"};
constexpr const char* kTextOutput[] = {"CheckTextOutput"};
constexpr const char* kRTFOutput[] = {"CheckRTFOutput"};
constexpr const char* kXMLOutput[] = {"CheckXMLOutput"};
constexpr const char* kDisplayMethods[] = {"ComboDisplayMethods"};
constexpr const char* kDisplayMethodsWords[] = {"All", "NotInClass", "NotEvents", "NotInClassAndNotEvents"};

using K = FieldKind;
using F = Field;
constexpr OnChange kRefresh = OnChange::RefreshControls;
constexpr OnChange kShow = OnChange::ShowOnly;
constexpr WriteRule kAlways = WriteRule::Always;
constexpr WriteRule kUnlessEmpty = WriteRule::UnlessEmpty;
constexpr WriteRule kWithHTMLHelp = WriteRule::WithHTMLHelp;
// One row per setting, in the order of Field. resetStep is New's order: XML output is turned on
// before RTF output, so their coupling never fires, and the two source-code options come last but
// the parent folder and the project type. writeStep is the job file's line order; the source-code
// hyperlink option and the stored-procedure guess are never written.
constexpr std::array<FieldInfo, kFieldCount> kFields = {{
    {F::ProjectName, "ProjectName", K::Text, kProjectName, "", false, {}, 1, kShow, 1, kAlways},
    {F::ProjectRootFolderName, "ProjectRootFolderName", K::Text, kRootFolder, "", false, {}, 2, kRefresh, 2, kUnlessEmpty},
    {F::InputFolder, "InputFolder", K::FolderList, kInputFolders, "", false, {}, 4, kShow, 4, kUnlessEmpty},
    {F::ComponentPath, "ComponentPath", K::FolderList, kComponentPaths, "", false, {}, 5, kShow, 5, kUnlessEmpty},
    {F::OutputFolder, "OutputFolder", K::Folder, kOutputFolder, "", false, {}, 3, kRefresh, 3, kAlways},
    {F::MustNotHave, "MustNotHave", K::Text, kMustNotHave, "_ScriptLibrary|_vti|postinfo|DataEnvironment.asa", false, {}, 6, kRefresh, 6, kAlways},
    {F::ProjectType, "ProjectType", K::Choice, kProjectTypeControls, "", false, kProjectTypeWords, 20, kRefresh, 7, kAlways},
    {F::SyntaxHighlightSourceCode, "SyntaxHighlightSourceCode", K::FlagYes, kColorCoding, "", true, {}, 7, kRefresh, 8, kAlways},
    {F::UseLineNumbering, "UseLineNumbering", K::FlagYes, kLineNumbering, "", true, {}, 8, kRefresh, 9, kAlways},
    {F::ColorCodeInSourceCode, "ColorCodeInSourceCode", K::SourceOption, kOptionColorCoding, "", false, {}, 18, kRefresh, 10, kAlways},
    {F::HyperlinkInSourceCode, "HyperlinkInSourceCode", K::SourceOption, kOptionHyperlinking, "", true, {}, 17, kRefresh, 0, kAlways},
    {F::UseXMLComments, "UseXMLComments", K::FlagYes, kUseXMLComments, "", true, {}, 9, kRefresh, 11, kAlways},
    {F::DisplayParentFolderName, "DisplayParentFolderName", K::FlagNo, kParentFolder, "", false, {}, 19, kRefresh, 12, kAlways},
    {F::GuessStoredProcedureCalls, "GuessStoredProcedureCalls", K::FlagNo, kGuessSP, "", false, {}, 0, kRefresh, 0, kAlways},
    {F::HTMLHelpOutput, "HTMLHelpOutput", K::FlagNo, kHTMLHelpOutput, "", false, {}, 12, kRefresh, 13, kAlways},
    {F::HTMLHelpProg, "HTMLHelpProg", K::Text, kHTMLHelpProg, "C:/Progra~1/HTMLHe~1/hhc.exe", false, {}, 16, kRefresh, 14, kWithHTMLHelp},
    {F::HTMLHelpDisplayType, "HTMLHelpDisplayType", K::Choice, kHTMLHelpDisplayType, "", false, kDisplayTypeWords, 10, kShow, 15, kWithHTMLHelp},
    {F::TextOutput, "TextOutput", K::FlagYes, kTextOutput, "", true, {}, 13, kRefresh, 16, kAlways},
    {F::RTFOutput, "RTFOutput", K::FlagYes, kRTFOutput, "", true, {}, 15, kRefresh, 17, kAlways},
    {F::XMLOutput, "XMLOutput", K::FlagYes, kXMLOutput, "", true, {}, 14, kRefresh, 18, kAlways},
    {F::DisplayMethods, "DisplayMethods", K::Choice, kDisplayMethods, "", false, kDisplayMethodsWords, 11, kShow, 19, kAlways},
}};

constexpr bool rowsFollowField()
{
    for (size_t i = 0; i < kFields.size(); ++i) {
        if (kFields[i].field != Field(i))
            return false;
    }
    return true;
}
static_assert(rowsFollowField(), "the rows of kFields must follow the order of Field");

constexpr int stepCount(int FieldInfo::*step)
{
    int count = 0;
    for (const FieldInfo& info : kFields)
        count += info.*step > 0 ? 1 : 0;
    return count;
}

// Every step from 1 to stepCount() is taken by exactly one setting.
constexpr bool stepsAreASequence(int FieldInfo::*step)
{
    for (int n = 1; n <= stepCount(step); ++n) {
        int owners = 0;
        for (const FieldInfo& info : kFields)
            owners += info.*step == n ? 1 : 0;
        if (owners != 1)
            return false;
    }
    return true;
}
static_assert(stepsAreASequence(&FieldInfo::resetStep), "each reset step must belong to exactly one setting");
static_assert(stepsAreASequence(&FieldInfo::writeStep), "each job-file line must belong to exactly one setting");
static_assert(kFields[size_t(F::XMLOutput)].resetStep < kFields[size_t(F::RTFOutput)].resetStep,
              "New turns XML output on before RTF output, so their coupling never fires");

template <int FieldInfo::*Step>
constexpr auto orderOf()
{
    std::array<Field, stepCount(Step)> order{};
    for (const FieldInfo& info : kFields) {
        if (info.*Step > 0)
            order[size_t(info.*Step - 1)] = info.field;
    }
    return order;
}
constexpr auto kResetOrder = orderOf<&FieldInfo::resetStep>();
constexpr auto kWriteOrder = orderOf<&FieldInfo::writeStep>();
} // namespace

const FieldInfo& fieldInfo(Field f) { return kFields[size_t(f)]; }
std::span<const FieldInfo> allFields() { return kFields; }
std::span<const Field> resetOrder() { return kResetOrder; }
std::span<const Field> writeOrder() { return kWriteOrder; }
