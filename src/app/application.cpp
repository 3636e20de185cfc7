#include "app/application.h"

#include "app/classickeyboard.h"
#include "app/commandline.h"
#include "app/mainform.h"
#include "forms/layoutdump.h"
#include "platform/programfolder.h"
#include "platform/systemservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

namespace {
// Fonts that travel in the program folder's "fonts" folder (the Windows program folder carries
// Liberation Sans, which Windows lacks); where there is no such folder the system's fonts serve.
void loadBundledFonts(const QString& programFolder)
{
    const QDir fonts(programFolder + QDir::separator() + QStringLiteral("fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}
// Every size the icon is drawn at, so the title bar, the taskbar and Alt+Tab each get a sharp one.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/varnel-%1.png").arg(size), QSize(size, size));
    return icon;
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
    font.setStyleHint(QFont::SansSerif); // never a serif face, should the family be missing
    font.setPointSizeF(7.5);
    app.setFont(font);
    app.setWindowIcon(programIcon());
    ClassicKeyboard::install(app);
}

int runVarnel(int argc, char* argv[])
{
    const QString programFolder = executableFolder(argv[0]);
    if (argc > 1) {
        QCoreApplication core(argc, argv);
        if (const auto status = runCommandLine(QCoreApplication::arguments(), programFolder))
            return *status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    loadBundledFonts(programFolder);
    applyVarnelLook(app);

    // For the journeys under wine, which find the controls where the program says it placed them.
    if (const QString folder = qEnvironmentVariable("VARNEL_LAYOUT_FOLDER"); !folder.isEmpty())
        writeWindowLayoutsWhenShown(app, folder);

    SystemServices system(programFolder);
    MainForm window(system.services());
    window.show();
    // For start-up measurements: end as soon as the window has been shown and painted.
    if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
