#include "platform/posix/shell_posix.h"

#include <QDesktopServices>
#include <QRegularExpression>

QUrl desktopUrlFor(const QString& document)
{
    // A scheme has two letters or more, so a drive letter such as "C:" is not taken for one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(document).hasMatch())
        return QUrl(document);
    return QUrl::fromLocalFile(document);
}

void DesktopShell::open(QWidget*, const QString& document)
{
    QDesktopServices::openUrl(desktopUrlFor(document));
}

void DesktopHelpViewer::displayTopic(QWidget*, const QString& helpFile)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}
