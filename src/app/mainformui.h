/*
 * Declares the main window's table of controls and the two functions that build the window and
 * report its client size. The Qt classes are only forward-declared, so this header pulls in no
 * widget headers. A file that dereferences a field or calls mainFormClientSize() must include the
 * matching Qt header itself. Every pointer starts as nullptr and stays so until buildMainFormUi()
 * has filled the struct, so the struct has to be built before any code reaches a control through
 * it.
 */
#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QSize;

// The main window's controls, named as the rest of the program knows them. buildMainFormUi()
// creates them at their fixed places, with captions, tooltips, accessible names and focus order,
// and gives the window its size.
struct MainFormUi {
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;

    QGroupBox* FrameProjectSettings = nullptr;
    QLineEdit* TextProjectName = nullptr;
    QLineEdit* TextProjectRootFolderName = nullptr;
    QListWidget* ListInputFolders = nullptr;
    QPushButton* CommandAddInputFolder = nullptr;
    QPushButton* CommandRemoveInputFolder = nullptr;
    QListWidget* ListComponentPaths = nullptr;
    QPushButton* CommandAddComponentFolder = nullptr;
    QPushButton* CommandRemoveComponentFolder = nullptr;
    QLineEdit* TextOutputFolder = nullptr;
    QPushButton* CommandOutputFolder = nullptr;
    // OptionASPNet and OptionWindows are radio buttons, while the entries around them are check
    // boxes or text fields.
    QRadioButton* OptionASPNet = nullptr;
    QRadioButton* OptionWindows = nullptr;
    QCheckBox* CheckGuessStoredProcedureCalls = nullptr;

    QGroupBox* FrameReportSettings = nullptr;
    QCheckBox* CheckDisplayParentFolderName = nullptr;
    QLineEdit* TextMustNotHave = nullptr;
    QLineEdit* TextHTMLHelpProg = nullptr;
    QComboBox* ComboHTMLHelpDisplayType = nullptr;
    QComboBox* ComboDisplayMethods = nullptr;
    QCheckBox* CheckHTMLHelpOutput = nullptr;
    QCheckBox* CheckTextOutput = nullptr;
    QCheckBox* CheckXMLOutput = nullptr;
    QCheckBox* CheckRTFOutput = nullptr;

    QGroupBox* FrameDatabases = nullptr;
    QListWidget* ListDatabases = nullptr;
    QPushButton* CommandAddDatabase = nullptr;
    QPushButton* CommandEditDatabase = nullptr;
    QPushButton* CommandRemoveDatabase = nullptr;

    QGroupBox* FrameFormattingOptions = nullptr;
    QCheckBox* CheckColorCoding = nullptr;
    QCheckBox* CheckLineNumbering = nullptr;
    QCheckBox* CheckUseXMLComments = nullptr;
    // CheckColorCoding and OptionColorCoding are distinct controls of different kinds, a check box
    // and a radio button, so code must name the one it means.
    QRadioButton* OptionColorCoding = nullptr;
    QRadioButton* OptionHyperlinking = nullptr;

    QGroupBox* FrameJobManager = nullptr;
    QPushButton* CommandNewJob = nullptr;
    QPushButton* CommandLoadJob = nullptr;
    QPushButton* CommandSaveJob = nullptr;
    QPushButton* CommandRunJob = nullptr;
    QPushButton* CommandViewLog = nullptr;
    QPushButton* CommandViewOutput = nullptr;
    QPushButton* CommandQuit = nullptr;

    // The Menu actions repeat several Command buttons' names (New, Load, Save, Run, View Log, View
    // Output, Quit), but they are separate objects, so each one is connected on its own.
    QMenu* JobManager = nullptr;
    QAction* MenuNew = nullptr;
    QAction* MenuLoad = nullptr;
    QAction* MenuSave = nullptr;
    QAction* MenuRun = nullptr;
    QAction* MenuViewLog = nullptr;
    QAction* MenuViewOutput = nullptr;
    QAction* MenuQuit = nullptr;
    QAction* MenuUpdateCheck = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuDocumentation = nullptr;
    QAction* MenuAbout = nullptr;
};

void buildMainFormUi(QMainWindow* window, MainFormUi& ui);
// The size of the main window's client area (below its menu bar) in pixels, as its layout gives it.
QSize mainFormClientSize();
