#include "app/application.h"

#include "app/applicationarguments.h"
#include "app/classickeyboard.h"
#include "app/commandline.h"
#include "app/mainform.h"
#include "app/quitwhenpainted.h"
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
#include <QImage>
#include <QPixmap>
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
// Each is decoded once and kept in the format the window system is handed (straight alpha), where
// addFile() would decode it twice and keep a premultiplied copy that has to be converted back.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 256}) {
        QImage image(QStringLiteral(":/varnel-%1.png").arg(size));
        icon.addPixmap(QPixmap::fromImage(std::move(image), Qt::NoFormatConversion));
    }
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
    ApplicationArguments arguments(argc, argv);
    QApplication app(arguments.argc(), arguments.argv());
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    loadBundledFonts(programFolder);
    applyVarnelLook(app);

    // For the journeys under wine, which find the controls where the program says it placed them.
    if (const QString folder = qEnvironmentVariable("VARNEL_LAYOUT_FOLDER"); !folder.isEmpty())
        writeWindowLayoutsWhenShown(app, folder);

    SystemServices system(programFolder);
    MainForm window(system.services());
    // The window is made before the icon is set: set first, the icon would be handed to the window
    // system twice as the window is made, every size of it converted and sent each time. Set now,
    // the window takes it once, still before it is shown, and every later window takes it too.
    window.winId();
    app.setWindowIcon(programIcon());
    window.show();
    // For start-up measurements: end as soon as the window has been shown and painted (not only
    // mapped: the window is painted when the display answers that it can be seen).
    if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
        window.installEventFilter(new QuitWhenPainted(&window));
    return app.exec();
}
