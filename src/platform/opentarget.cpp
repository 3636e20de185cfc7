#include "platform/opentarget.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool hasAddressScheme(const QString& document)
{
    // A scheme has two letters or more, so a drive letter such as "C:" is not taken for one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(document).hasMatch();
}

QString openTargetFor(const QString& document)
{
    if (hasAddressScheme(document))
        return document;
    return QDir::toNativeSeparators(QFileInfo(document).absoluteFilePath());
}
