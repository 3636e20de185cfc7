#pragma once
// What the Windows test programs share.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// A file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Under wine, QTest's own output to standard output never reaches a Unix pipe (it goes to the
// debugger channel): unless the arguments say where, the results go to a file that is then printed.
inline int execUnderWine(QObject& test, QStringList arguments)
{
    QTemporaryDir results;
    const QString file = results.filePath(QStringLiteral("results.txt"));
    const bool toFile = !arguments.contains(QStringLiteral("-o"));
    if (toFile)
        arguments << QStringLiteral("-o") << file + QStringLiteral(",txt");
    const int status = QTest::qExec(&test, arguments);
    if (toFile)
        std::fputs(readAll(file).constData(), stdout);
    return status;
}
