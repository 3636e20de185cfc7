#include "app/application.h"

#include "app/afterfirstpaint.h"
#include "app/applicationarguments.h"
#include "app/classickeyboard.h"
#include "app/mainform.h"
#include "app/programicon.h"
#include "commandline/commandline.h"
#include "forms/layoutdump.h"
#include "platform/messageoutput.h"
#include "platform/programfolder.h"
#include "platform/startupoutput.h"
#include "platform/desktop/systemservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QMessageBox>
#include <QStyleFactory>

namespace {
// Fonts that travel in the program folder's "fonts" folder (the Windows program folder carries
// Liberation Sans, which Windows lacks); where there is no such folder the system's fonts serve.
void loadBundledFonts(const QString& programFolder)
{
    const QDir fonts(programFolder + QDir::separator() + QStringLiteral("fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}
// The window is made before the icon is set: set first, the icon would be handed to the window
// system twice as the window is made, every size of it converted and sent each time. Set now, the
// window takes it once, and every later window takes it too. The sizes the title bar and the taskbar
// show are built into the program and go before the window is shown; the large one, which the task
// switcher shows, is decoded from its PNG and follows as soon as the window has been painted.
void showWithIcon(QApplication& app, QWidget& window)
{
    window.winId();
    app.setWindowIcon(taskbarProgramIcon());
    window.show();
    afterFirstPaint(&window, [&app] { app.setWindowIcon(programIcon()); });
}

// The window works in a program folder of its own choosing (the per-user one, or one named in the
// environment), wherever it was started from, as the Windows shortcut starts it in its folder:
// Save writes there what Load lists there. Returns why it cannot, or an empty text.
QString enterProgramFolder(const ProgramFolders& folders)
{
    QString problem;
    if (!makeProgramFolder(folders, &problem))
        return problem;
    if (folders.chosen && !QDir::setCurrent(folders.program))
        return QStringLiteral("cannot work in the folder %1").arg(folders.program);
    return {};
}
} // namespace

void applyVarnelLook(QApplication& app)
{
    // The resources sit in a static library; registering them here keeps the linker from dropping them.
    Q_INIT_RESOURCE(varnel);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        app.setStyle(style);
    // The layout was made for the classic 8 pt bitmap dialog font, which is narrower than its
    // outline look-alikes; Liberation Sans at 7.5 pt (10 px at 96 dpi) keeps every caption whole.
    QFont font(QStringLiteral("Liberation Sans"));
#ifdef Q_OS_WIN
    // Qt's fallback on a Korean Windows tries Gulim for Hangul, which a Windows since 10 has only as
    // an optional font; Malgun Gothic is the Hangul font every Korean Windows has. Elsewhere Qt's
    // own order stands, so that kana and Han characters keep their Japanese and Chinese fonts.
    if (QLocale::system().language() == QLocale::Korean)
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Malgun Gothic")});
#endif
    font.setStyleHint(QFont::SansSerif); // never a serif face, should the family be missing
    font.setPointSizeF(7.5);
    app.setFont(font);
    ClassicKeyboard::install(app);
}

int runVarnel(int argc, char* argv[])
{
    const ProgramFolders folders = programFolders(argv[0]);
    warnWhenLocaleIsNotUtf8(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    if (argc > 1) {
        QCoreApplication core(argc, argv);
        if (const auto status = runCommandLine(QCoreApplication::arguments(), folders))
            return *status;
    }
    ApplicationArguments arguments(argc, argv);
    QApplication app(arguments.argc(), arguments.argv());
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    loadBundledFonts(folders.installed);
    applyVarnelLook(app);
    // Said on standard error for a prompt and in a message box for a start from the menu.
    if (const QString problem = enterProgramFolder(folders); !problem.isEmpty()) {
        writeMessage(MessageStream::Error, QStringLiteral("varnel: ") + problem + QLatin1Char('\n'));
        QMessageBox::critical(nullptr, QStringLiteral("Varnel"), problem);
        return 2;
    }

    // For the journeys under wine, which find the controls where the program says it placed them.
    if (const QString folder = qEnvironmentVariable("VARNEL_LAYOUT_FOLDER"); !folder.isEmpty())
        writeWindowLayoutsWhenShown(app, folder);

    SystemServices system(folders.program, folders.guide);
    MainForm window(system.services());
    showWithIcon(app, window);
    if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
        quitWhenPainted(&window);
    return app.exec();
}
