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
const std::array<FieldInfo, kFieldCount> kFields = {{
    {F::ProjectName, "ProjectName", K::Text, kProjectName, "", false, {}, true},
    {F::ProjectRootFolderName, "ProjectRootFolderName", K::Text, kRootFolder, "", false, {}, true},
    {F::InputFolder, "InputFolder", K::FolderList, kInputFolders, "", false, {}, true},
    {F::ComponentPath, "ComponentPath", K::FolderList, kComponentPaths, "", false, {}, true},
    {F::OutputFolder, "OutputFolder", K::Folder, kOutputFolder, "", false, {}, true},
    {F::MustNotHave, "MustNotHave", K::Text, kMustNotHave, "_ScriptLibrary|_vti|postinfo|DataEnvironment.asa", false, {}, true},
    {F::ProjectType, "ProjectType", K::Choice, kProjectTypeControls, "", false, kProjectTypeWords, true},
    {F::SyntaxHighlightSourceCode, "SyntaxHighlightSourceCode", K::FlagYes, kColorCoding, "", true, {}, true},
    {F::UseLineNumbering, "UseLineNumbering", K::FlagYes, kLineNumbering, "", true, {}, true},
    {F::ColorCodeInSourceCode, "ColorCodeInSourceCode", K::SourceOption, kOptionColorCoding, "", false, {}, true},
    {F::HyperlinkInSourceCode, "HyperlinkInSourceCode", K::SourceOption, kOptionHyperlinking, "", true, {}, true},
    {F::UseXMLComments, "UseXMLComments", K::FlagYes, kUseXMLComments, "", true, {}, true},
    {F::DisplayParentFolderName, "DisplayParentFolderName", K::FlagNo, kParentFolder, "", false, {}, true},
    {F::GuessStoredProcedureCalls, "GuessStoredProcedureCalls", K::FlagNo, kGuessSP, "", false, {}, false},
    {F::HTMLHelpOutput, "HTMLHelpOutput", K::FlagNo, kHTMLHelpOutput, "", false, {}, true},
    {F::HTMLHelpProg, "HTMLHelpProg", K::Text, kHTMLHelpProg, "C:/Progra~1/HTMLHe~1/hhc.exe", false, {}, true},
    {F::HTMLHelpDisplayType, "HTMLHelpDisplayType", K::Choice, kHTMLHelpDisplayType, "", false, kDisplayTypeWords, true},
    {F::TextOutput, "TextOutput", K::FlagYes, kTextOutput, "", true, {}, true},
    {F::RTFOutput, "RTFOutput", K::FlagYes, kRTFOutput, "", true, {}, true},
    {F::XMLOutput, "XMLOutput", K::FlagYes, kXMLOutput, "", true, {}, true},
    {F::DisplayMethods, "DisplayMethods", K::Choice, kDisplayMethods, "", false, kDisplayMethodsWords, true},
}};
} // namespace

const FieldInfo& fieldInfo(Field f) { return kFields[size_t(f)]; }
std::span<const FieldInfo> allFields() { return kFields; }
