/*
 * Reads a job file into a StandInJob. The text is split into lines, and only lines whose first
 * non-blank character is "[" and that hold " = " are used. Each such line gives a key, with its
 * brackets removed and lower-cased, and a space-trimmed value, and apply stores them in the
 * matching field. Unknown keys are ignored, a repeated key overwrites, and input folders
 * accumulate.
 */
#include "standinjob.h"

#include <QDir>
#include <QFile>

namespace {
// Strips only spaces, not tabs or other whitespace as trimmed() would: "  a\t " gives "a\t".
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString resolve(const QString& base, const QString& folder)
{
    // Any colon, as in "C:\Src", marks the folder as absolute and keeps it as written. Otherwise
    // it is taken from base and cleaned: base "/opt/v" with "out/../doc" gives "/opt/v/doc".
    if (folder.contains(QLatin1Char(':')))
        return folder;
    return QDir::cleanPath(QDir(base).absoluteFilePath(folder));
}

void apply(StandInJob& job, const QString& key, const QString& value, const QString& base)
{
    if (key == QLatin1String("projectname"))
        job.projectName = value;
    else if (key == QLatin1String("outputfolder"))
        job.outputFolder = resolve(base, value);
    else if (key == QLatin1String("mustnothave"))
        job.mustNotHave = value;
    else if (key == QLatin1String("inputfolder"))
        for (const QString& item : value.split(QLatin1Char('|')))
            job.inputFolders.append(resolve(base, item));
}
} // namespace

bool ReadStandInJob(const QString& path, const QString& baseFolder, StandInJob& job, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QString text = QString::fromLocal8Bit(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().startsWith(QLatin1Char('[')))
            continue;
        // The spaces around "=" are required: "[Name]=x" is skipped.
        const qsizetype split = line.indexOf(QLatin1String(" = "));
        if (split < 0)
            continue;
        QString key = trimSpaces(line.left(split));
        // Removes every bracket anywhere in the key, not just the outer pair.
        key.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        apply(job, key.toLower(), trimSpaces(line.mid(split + 3)), baseFolder);
    }
    return true;
}
