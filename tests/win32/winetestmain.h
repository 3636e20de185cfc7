#pragma once
// Under wine, QTest's own output to standard output never reaches a Unix pipe (it goes to the
// debugger channel): unless the arguments say where, the results go to a file that is then printed.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

inline int execUnderWine(QObject& test, QStringList arguments)
{
    QTemporaryDir results;
    const QString file = results.filePath(QStringLiteral("results.txt"));
    const bool toFile = !arguments.contains(QStringLiteral("-o"));
    if (toFile)
        arguments << QStringLiteral("-o") << file + QStringLiteral(",txt");
    const int status = QTest::qExec(&test, arguments);
    QFile printed(file);
    if (toFile && printed.open(QIODevice::ReadOnly))
        std::fputs(printed.readAll().constData(), stdout);
    return status;
}
