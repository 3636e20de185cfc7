#include "app/mainformui.h"

#include "forms/formlayout.h"
#include "forms/singlelinetextbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

enum class Kind { Label, Text, List, Button, Check, Option, Combo };

// One row per control, in twips relative to its frame.
struct ControlRow {
    Kind kind;
    const char* name;
    const char* frame;
    const char* caption;
    int left, top, width, height;
    const char* tooltip;
};

// How a frame lies against the frame before it in kFrames: below it, starting a band of its own, or
// beside it, to its right in the same band.
enum class FramePlace { Below, Beside };

// A frame's row gives its width; its place follows from the rows before it and its height from its
// band's controls (placeFrames() below).
struct FrameRow {
    const char* name;
    const char* caption;
    FramePlace place;
    int width;
};

// The main window's client area, below its menu bar, in twips: its width; its height follows from the
// frames. The frames lie in bands, from the top down, and the frames of a band side by side.
constexpr int kClientWidth = 8685;
constexpr int kFrameMargin = 120;  // from the client area's top and left edges to the first frame
constexpr int kFrameGap = 105;     // between two bands, and between two frames of a band
constexpr int kFramePadding = 120; // inside a band's frames, below the band's lowest control
constexpr int kClientBottom = 60;  // below the last band

constexpr FrameRow kFrames[] = {
    {"FrameProjectSettings", "Project Settings", FramePlace::Below, 8535},
    {"FrameReportSettings", "Report Settings", FramePlace::Below, 8535},
    {"FrameDatabases", "Databases", FramePlace::Below, 4695},
    {"FrameFormattingOptions", "Formatting Options", FramePlace::Beside, 3735},
    {"FrameJobManager", "Job Manager", FramePlace::Below, 8535},
};

constexpr const char* PS = "FrameProjectSettings";
constexpr const char* RS = "FrameReportSettings";
constexpr const char* DB = "FrameDatabases";
constexpr const char* FO = "FrameFormattingOptions";
constexpr const char* JM = "FrameJobManager";

constexpr ControlRow kControls[] = {
    {Kind::Label, "LabelProjectName", PS, "Project Name:", 120, 240, 1695, 375, nullptr},
    {Kind::Text, "TextProjectName", PS, nullptr, 1200, 240, 7215, 375, "The name of this project"},
    {Kind::Label, "LabelProjectRootFolderName", PS, " Root Folder:", 120, 720, 975, 375, nullptr},
    {Kind::Text, "TextProjectRootFolderName", PS, nullptr, 1200, 720, 7215, 375,
     "Configuration option required for certain projects (see \"ProjectRootFolderName\" in documentation)"},
    {Kind::Label, "LabelInputFolder", PS, "Input Folders:", 120, 1200, 1095, 255, nullptr},
    {Kind::List, "ListInputFolders", PS, nullptr, 1200, 1200, 5535, 840, "The list of input folders"},
    {Kind::Button, "CommandAddInputFolder", PS, "Add New", 6840, 1200, 1575, 375,
     "Adds a new input folder to the list"},
    {Kind::Button, "CommandRemoveInputFolder", PS, "Remove Selected", 6840, 1680, 1575, 375,
     "Removes the selected input folder"},
    {Kind::Label, "LabelComponentPath", PS, "Component Folders:", 120, 2160, 1215, 495, nullptr},
    {Kind::List, "ListComponentPaths", PS, nullptr, 1200, 2160, 5535, 840,
     "The folder(s) containing the VB.NET (.vb) and C# (.cs) source code of components used in the project"},
    {Kind::Button, "CommandAddComponentFolder", PS, "Add New", 6840, 2160, 1575, 375,
     "Adds a new component folder to the list"},
    {Kind::Button, "CommandRemoveComponentFolder", PS, "Remove Selected", 6840, 2640, 1575, 375,
     "Removes the selected component folder"},
    {Kind::Label, "LabelOutputFolder", PS, "Output Folder:", 120, 3120, 1095, 255, nullptr},
    {Kind::Text, "TextOutputFolder", PS, nullptr, 1200, 3120, 5535, 375,
     "The folder into which the report will be placed for this project"},
    {Kind::Button, "CommandOutputFolder", PS, "Choose", 6840, 3120, 1575, 375,
     "Choose the output folder for this project"},
    {Kind::Label, "LabelProjectType", PS, "Project Type:", 120, 3600, 1095, 255, nullptr},
    {Kind::Option, "OptionASPNet", PS, "ASP.NET (VB.NET or C#)", 1200, 3630, 2295, 195,
     "Select this option to allow ASP.NET projects to be documented"},
    {Kind::Option, "OptionWindows", PS, "Windows (VB.NET or C#)", 3360, 3630, 2295, 195,
     "Select this option to allow Windows projects to be documented"},
    {Kind::Check, "CheckGuessStoredProcedureCalls", PS, "Guess Code Stored Procedure Calls", 5520, 3600, 2895, 255,
     "If checked then stored procedure calls from C# or VB.NET code will be guessed"},

    {Kind::Check, "CheckDisplayParentFolderName", RS, "Display Parent Folder Name", 120, 240, 2295, 255,
     "If checked then a file's parent folder name will be included in the documentation"},
    {Kind::Label, "LabelIgnoreURLsString", RS, "Ignore String:", 2520, 240, 1095, 255, nullptr},
    {Kind::Text, "TextMustNotHave", RS, nullptr, 3600, 180, 4815, 375,
     "Files containing this regular expression in the filename will not be documented"},
    {Kind::Label, "LabelHTMLHelpProg", RS, "HTML Help Program Location:", 120, 720, 2295, 255, nullptr},
    {Kind::Text, "TextHTMLHelpProg", RS, nullptr, 2400, 660, 6015, 375,
     "The disk location of the hhc.exe HTML Help Compiler"},
    {Kind::Label, "LabelHTMLHelpDisplayType", RS, "HTML Help Display Type:", 480, 1110, 1935, 255, nullptr},
    {Kind::Combo, "ComboHTMLHelpDisplayType", RS, nullptr, 2400, 1080, 1815, 315,
     "Display option for HTML Help Report"},
    {Kind::Label, "LabelDisplayMethods", RS, "Display Methods:", 4320, 1110, 1335, 255, nullptr},
    {Kind::Combo, "ComboDisplayMethods", RS, nullptr, 5640, 1080, 2175, 315,
     "Display option for HTML Help Report"},
    {Kind::Check, "CheckHTMLHelpOutput", RS, "Create HTML Help Report", 120, 1440, 2295, 255,
     "If ticked then HTML Help versions of the reports are created"},
    {Kind::Check, "CheckTextOutput", RS, "Create Text Report", 2400, 1440, 1695, 255,
     "If ticked a text version of the report is created"},
    {Kind::Check, "CheckXMLOutput", RS, "Create XML Reports", 4200, 1440, 1935, 255,
     "If ticked then XML versions of the documentation are created"},
    {Kind::Check, "CheckRTFOutput", RS, "Create RTF Reports", 6000, 1440, 2295, 255,
     "If ticked then RTF versions of the documentation are created"},

    {Kind::List, "ListDatabases", DB, nullptr, 120, 240, 2775, 1230, "The list of databases to be documented"},
    {Kind::Button, "CommandAddDatabase", DB, "Add New", 3000, 240, 1575, 375, "Adds a new database"},
    {Kind::Button, "CommandEditDatabase", DB, "Edit Selected", 3000, 720, 1575, 375, "Edits the selected database"},
    {Kind::Button, "CommandRemoveDatabase", DB, "Remove Selected", 3000, 1200, 1575, 375,
     "Removes the selected database"},

    {Kind::Check, "CheckColorCoding", FO, "Color Coding", 120, 240, 1335, 195,
     "If ticked the source code will be color coded and syntax highlighted"},
    {Kind::Check, "CheckLineNumbering", FO, "Line Numbering", 120, 480, 1575, 195,
     "If ticked then line numbers are added to source code"},
    {Kind::Check, "CheckUseXMLComments", FO, "Use XML Comments", 120, 720, 1815, 195,
     "If ticked documentation includes XML Comments from C# source code"},
    {Kind::Option, "OptionColorCoding", FO, "Color Code Entities", 120, 960, 1695, 195,
     "If selected entities in the source code are color coded"},
    {Kind::Option, "OptionHyperlinking", FO, "Hyperlink Entities", 120, 1200, 1575, 195,
     "If selected entities in the source code are hyperlinked"},

    {Kind::Button, "CommandNewJob", JM, "New", 120, 240, 1095, 375, "Create a new job"},
    {Kind::Button, "CommandLoadJob", JM, "Load", 1320, 240, 1095, 375, "Load an existing job"},
    {Kind::Button, "CommandSaveJob", JM, "Save", 2520, 240, 1095, 375, "Save the current job"},
    {Kind::Button, "CommandRunJob", JM, "Run", 3720, 240, 1095, 375,
     "Run the current job with the specified options"},
    {Kind::Button, "CommandViewLog", JM, "View Log", 4920, 240, 1095, 375, "View the logfile for the current job"},
    {Kind::Button, "CommandViewOutput", JM, "View Output", 6120, 240, 1095, 375, "View the output from this job"},
    {Kind::Button, "CommandQuit", JM, "Quit", 7320, 240, 1095, 375, "Quit The Varnel"},
};

// The controls that stand directly in the client area, not in their frame, at their place in the
// frame: Remove Selected of the input folders, in the frame's column of buttons below "Add New".
constexpr const char* kOverTheirFrame[] = {"CommandRemoveInputFolder"};

// The order in which Tab moves through the window: every control that takes the focus, once (the
// labels take none). It keeps the classic window's order, which is not the order on the screen.
constexpr const char* kFocusOrder[] = {
    "TextProjectName",
    "TextProjectRootFolderName",
    "ListInputFolders",
    "CommandAddInputFolder",
    "CommandRemoveInputFolder",
    "ListComponentPaths",
    "CommandAddComponentFolder",
    "CommandRemoveComponentFolder",
    "TextOutputFolder",
    "CommandOutputFolder",
    "CheckHTMLHelpOutput",
    "CheckTextOutput",
    "TextMustNotHave",
    "TextHTMLHelpProg",
    "ComboHTMLHelpDisplayType",
    "ComboDisplayMethods",
    "ListDatabases",
    "CommandAddDatabase",
    "CommandEditDatabase",
    "CommandRemoveDatabase",
    "CheckColorCoding",
    "CheckLineNumbering",
    "CheckUseXMLComments",
    "OptionColorCoding",
    "OptionHyperlinking",
    "CommandNewJob",
    "CommandLoadJob",
    "CommandSaveJob",
    "CommandRunJob",
    "CommandViewLog",
    "CommandViewOutput",
    "CommandQuit",
    "OptionASPNet",
    "OptionWindows",
    "CheckGuessStoredProcedureCalls",
    "CheckDisplayParentFolderName",
    "CheckXMLOutput",
    "CheckRTFOutput",
};

// A control's name as a template argument, so that the compiler's message for a failed check below
// shows it: "In instantiation of ... [with ControlName control = ControlName{"CheckRTFOutput"}]".
struct ControlName {
    char text[48]{};
};

constexpr ControlName nameOf(std::string_view name)
{
    ControlName n;
    for (size_t i = 0; i < name.size() && i + 1 < sizeof n.text; ++i)
        n.text[i] = name[i];
    return n;
}

constexpr int timesInFocusOrder(std::string_view name)
{
    return int(std::count_if(std::begin(kFocusOrder), std::end(kFocusOrder),
                             [name](std::string_view listed) { return listed == name; }));
}

constexpr bool isControl(std::string_view name)
{
    return std::any_of(std::begin(kControls), std::end(kControls),
                       [name](const ControlRow& row) { return row.name == name; });
}

constexpr ControlName firstControlWrongInFocusOrder()
{
    for (const ControlRow& row : kControls) {
        if (timesInFocusOrder(row.name) != (row.kind == Kind::Label ? 0 : 1))
            return nameOf(row.name);
    }
    for (std::string_view listed : kFocusOrder) {
        if (!isControl(listed))
            return nameOf(listed);
    }
    return {};
}

constexpr bool sameFrame(const char* a, const char* b)
{
    return a && b ? std::string_view(a) == std::string_view(b) : a == b;
}

constexpr const char* frameCaption(const char* frame)
{
    for (const FrameRow& f : kFrames) {
        if (sameFrame(f.name, frame))
            return f.caption;
    }
    return nullptr;
}

// The caption that names the control of row i for screen readers: its own; for a control without
// one (a text box, a list, a drop-down), that of the label row just before it in its frame, or, for
// the first control of a frame, the frame's caption.
constexpr const char* namingCaption(std::size_t i)
{
    const ControlRow& row = kControls[i];
    if (row.caption)
        return row.caption;
    if (i > 0 && sameFrame(kControls[i - 1].frame, row.frame))
        return kControls[i - 1].kind == Kind::Label ? kControls[i - 1].caption : nullptr;
    return frameCaption(row.frame);
}

constexpr ControlName firstControlWithoutAName()
{
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        if (!namingCaption(i))
            return nameOf(kControls[i].name);
    }
    return {};
}

// Each check hands the first control at fault (none: an empty name) to this template, whose
// failing assertion says what is wrong with it.
enum class ControlCheck { FocusOrder, Name };

template <ControlCheck check, ControlName control>
constexpr bool passes()
{
    static_assert(check != ControlCheck::FocusOrder || control.text[0] == '\0',
                  "the focus order (kFocusOrder) must name this control once if it takes the focus, and a "
                  "label or a name that is no control of the window not at all");
    static_assert(check != ControlCheck::Name || control.text[0] == '\0',
                  "this control has no caption and nothing names it: put its label's row (kControls) just before "
                  "its own, in the same frame");
    return true;
}
static_assert(passes<ControlCheck::FocusOrder, firstControlWrongInFocusOrder()>());
static_assert(passes<ControlCheck::Name, firstControlWithoutAName()>());

struct TwipsPlace {
    int left, top, width, height;
};

// The bottom of the lowest control of a frame, in twips from the frame's top.
constexpr int lowestControlBottom(const char* frame)
{
    int bottom = 0;
    for (const ControlRow& row : kControls) {
        if (sameFrame(row.frame, frame))
            bottom = std::max(bottom, row.top + row.height);
    }
    return bottom;
}

// Each frame's place in the client area, in the order of kFrames. A band is as high as its lowest
// control needs, and all its frames with it; each band starts below the one before it. So a control
// placed lower in a frame makes its band taller and moves the bands below it, and the window grows.
constexpr std::array<TwipsPlace, std::size(kFrames)> placeFrames()
{
    std::array<TwipsPlace, std::size(kFrames)> places{};
    int top = kFrameMargin;
    for (std::size_t first = 0; first < std::size(kFrames);) {
        std::size_t end = first + 1;
        while (end < std::size(kFrames) && kFrames[end].place == FramePlace::Beside)
            ++end;
        int height = 0;
        for (std::size_t i = first; i < end; ++i)
            height = std::max(height, lowestControlBottom(kFrames[i].name) + kFramePadding);
        int left = kFrameMargin;
        for (std::size_t i = first; i < end; ++i) {
            places[i] = {left, top, kFrames[i].width, height};
            left += kFrames[i].width + kFrameGap;
        }
        top += height + kFrameGap;
        first = end;
    }
    return places;
}
constexpr auto kFramePlaces = placeFrames();
constexpr int kClientHeight = kFramePlaces.back().top + kFramePlaces.back().height + kClientBottom;

static_assert(kFrames[0].place == FramePlace::Below, "the first frame (kFrames) starts the first band");
static_assert(std::all_of(kFramePlaces.begin(), kFramePlaces.end(),
                          [](const TwipsPlace& p) { return p.left + p.width <= kClientWidth; }),
              "a band's frames (kFrames) are wider than the client area (kClientWidth)");

constexpr TwipsPlace framePlace(const char* frame)
{
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
        if (sameFrame(kFrames[i].name, frame))
            return kFramePlaces[i];
    }
    return {};
}

constexpr bool standsOverItsFrame(std::string_view name)
{
    return std::find(std::begin(kOverTheirFrame), std::end(kOverTheirFrame), name) != std::end(kOverTheirFrame);
}

// Creates the control of row i in `parent`, at its place in the frame moved by (dx, dy).
QWidget* createControl(std::size_t i, QWidget* parent, int dx, int dy)
{
    const ControlRow& row = kControls[i];
    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    QWidget* w = nullptr;
    switch (row.kind) {
    case Kind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
    }
    case Kind::Text: {
        auto* box = new QLineEdit(parent);
        makeSingleLineTextBox(box);
        w = box;
        break;
    }
    case Kind::List:
        w = new QListWidget(parent);
        break;
    case Kind::Button:
        w = new QPushButton(caption, parent);
        static_cast<QPushButton*>(w)->setAutoDefault(false);
        break;
    case Kind::Check:
        w = new QCheckBox(caption, parent);
        break;
    case Kind::Option: {
        auto* option = new QRadioButton(caption, parent);
        option->setAutoExclusive(false); // the job model keeps each pair exclusive
        w = option;
        break;
    }
    case Kind::Combo:
        w = new QComboBox(parent);
        break;
    }
    w->setObjectName(QString::fromLatin1(row.name));
    placeInTwips(w, dx + row.left, dy + row.top, row.width, row.height);
    if (row.tooltip)
        w->setToolTip(QString::fromUtf8(row.tooltip));
    w->setAccessibleName(QString::fromUtf8(namingCaption(i)).trimmed().remove(QLatin1Char(':')));
    return w;
}

// One of the two lines under the menu bar, across the client area.
QFrame* createLine(QWidget* parent, const char* name, int y, QPalette::ColorRole role)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(0, twips(y), twips(kClientWidth), 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, parent->palette().color(QPalette::Inactive, role));
    line->setPalette(palette);
    return line;
}

template <typename T>
T* find(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

void buildMenus(QMainWindow* window, MainFormUi& ui)
{
    QMenuBar* bar = window->menuBar();
    ui.JobManager = bar->addMenu(QStringLiteral("Job Manager"));
    ui.JobManager->setObjectName(QStringLiteral("JobManager"));
    auto item = [&](QMenu* menu, const char* name, const char* caption, QKeySequence key) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    ui.MenuNew = item(ui.JobManager, "MenuNew", "New", QKeySequence(Qt::CTRL | Qt::Key_N));
    ui.MenuLoad = item(ui.JobManager, "MenuLoad", "Load", QKeySequence(Qt::CTRL | Qt::Key_L));
    ui.MenuSave = item(ui.JobManager, "MenuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    ui.MenuRun = item(ui.JobManager, "MenuRun", "Run", QKeySequence(Qt::Key_F5));
    ui.MenuViewLog = item(ui.JobManager, "MenuViewLog", "View Log", QKeySequence(Qt::CTRL | Qt::Key_I));
    ui.MenuViewOutput = item(ui.JobManager, "MenuViewOutput", "View Output", QKeySequence(Qt::CTRL | Qt::Key_O));
    ui.MenuQuit = item(ui.JobManager, "MenuQuit", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    ui.MenuUpdateCheck = bar->addAction(QStringLiteral("Check for Updates"));
    ui.MenuUpdateCheck->setObjectName(QStringLiteral("MenuUpdateCheck"));

    ui.MenuHelp = bar->addMenu(QStringLiteral("Help"));
    ui.MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    ui.MenuDocumentation = item(ui.MenuHelp, "MenuDocumentation", "Documentation", QKeySequence(Qt::CTRL | Qt::Key_H));
    ui.MenuAbout = item(ui.MenuHelp, "MenuAbout", "About", QKeySequence(Qt::CTRL | Qt::Key_A));
}

void setFocusOrder(QWidget* root)
{
    for (size_t i = 1; i < std::size(kFocusOrder); ++i)
        QWidget::setTabOrder(find<QWidget>(root, kFocusOrder[i - 1]), find<QWidget>(root, kFocusOrder[i]));
}

void assignPointers(QWidget* c, MainFormUi& ui);

} // namespace

QSize mainFormClientSize()
{
    return QSize(twips(kClientWidth), twips(kClientHeight));
}

void buildMainFormUi(QMainWindow* window, MainFormUi& ui)
{
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("ClientArea"));
    window->setCentralWidget(client);
    client->setMinimumSize(twips(kClientWidth), twips(kClientHeight));

    ui.Line1 = createLine(client, "Line1", 0, QPalette::Dark);
    ui.Line2 = createLine(client, "Line2", 8, QPalette::Base);
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(kFrames[i].caption), client);
        frame->setObjectName(QString::fromLatin1(kFrames[i].name));
        const TwipsPlace& p = kFramePlaces[i];
        placeInTwips(frame, p.left, p.top, p.width, p.height);
    }
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        if (standsOverItsFrame(row.name)) {
            const TwipsPlace frame = framePlace(row.frame);
            createControl(i, client, frame.left, frame.top);
        } else {
            createControl(i, find<QWidget>(client, row.frame), 0, 0);
        }
    }
    buildMenus(window, ui);
    window->resize(twips(kClientWidth), twips(kClientHeight) + window->menuBar()->sizeHint().height());
    assignPointers(client, ui);
    ui.CommandRemoveInputFolder->raise();
    setFocusOrder(client);
}

namespace {
void assignPointers(QWidget* c, MainFormUi& ui)
{
#define VARNEL_FIND(name) ui.name = find<std::remove_pointer_t<decltype(ui.name)>>(c, #name)
    VARNEL_FIND(FrameProjectSettings);
    VARNEL_FIND(TextProjectName);
    VARNEL_FIND(TextProjectRootFolderName);
    VARNEL_FIND(ListInputFolders);
    VARNEL_FIND(CommandAddInputFolder);
    VARNEL_FIND(CommandRemoveInputFolder);
    VARNEL_FIND(ListComponentPaths);
    VARNEL_FIND(CommandAddComponentFolder);
    VARNEL_FIND(CommandRemoveComponentFolder);
    VARNEL_FIND(TextOutputFolder);
    VARNEL_FIND(CommandOutputFolder);
    VARNEL_FIND(OptionASPNet);
    VARNEL_FIND(OptionWindows);
    VARNEL_FIND(CheckGuessStoredProcedureCalls);
    VARNEL_FIND(FrameReportSettings);
    VARNEL_FIND(CheckDisplayParentFolderName);
    VARNEL_FIND(TextMustNotHave);
    VARNEL_FIND(TextHTMLHelpProg);
    VARNEL_FIND(ComboHTMLHelpDisplayType);
    VARNEL_FIND(ComboDisplayMethods);
    VARNEL_FIND(CheckHTMLHelpOutput);
    VARNEL_FIND(CheckTextOutput);
    VARNEL_FIND(CheckXMLOutput);
    VARNEL_FIND(CheckRTFOutput);
    VARNEL_FIND(FrameDatabases);
    VARNEL_FIND(ListDatabases);
    VARNEL_FIND(CommandAddDatabase);
    VARNEL_FIND(CommandEditDatabase);
    VARNEL_FIND(CommandRemoveDatabase);
    VARNEL_FIND(FrameFormattingOptions);
    VARNEL_FIND(CheckColorCoding);
    VARNEL_FIND(CheckLineNumbering);
    VARNEL_FIND(CheckUseXMLComments);
    VARNEL_FIND(OptionColorCoding);
    VARNEL_FIND(OptionHyperlinking);
    VARNEL_FIND(FrameJobManager);
    VARNEL_FIND(CommandNewJob);
    VARNEL_FIND(CommandLoadJob);
    VARNEL_FIND(CommandSaveJob);
    VARNEL_FIND(CommandRunJob);
    VARNEL_FIND(CommandViewLog);
    VARNEL_FIND(CommandViewOutput);
    VARNEL_FIND(CommandQuit);
#undef VARNEL_FIND
}
} // namespace
