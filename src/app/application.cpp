#include "app/application.h"

#include "app/classickeyboard.h"
#include "app/commandline.h"
#include "app/mainform.h"
#include "platform/systemservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

namespace {
// The folder that holds the program, found before any Qt application object exists.
QString programFolderOf(const char* argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.symLinkTarget()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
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
    font.setPointSizeF(7.5);
    app.setFont(font);
    app.setWindowIcon(QIcon(QStringLiteral(":/varnel.png")));
    ClassicKeyboard::install(app);
}

int runVarnel(int argc, char* argv[])
{
    const QString programFolder = QDir::toNativeSeparators(programFolderOf(argv[0]));
    if (argc > 1) {
        QCoreApplication core(argc, argv);
        if (const auto status = runCommandLine(QCoreApplication::arguments(), programFolder))
            return *status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    applyVarnelLook(app);

    SystemServices system(programFolder);
    MainForm window(system.services());
    window.show();
    // For start-up measurements: end as soon as the window has been shown and painted.
    if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
