#include "jobfile/joblisting.h"

#include "jobfile/jobfilename.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

QList<ListedJob> jobFilesIn(const QString& folder)
{
    const QString extension = QStringLiteral(".ini");
    QList<ListedJob> jobs;
    QList<QFileInfo> files; // the file behind each row, for choosing among names that differ in case
    QHash<QString, qsizetype> rowOf;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // A FIFO, socket or device holds no stored job, and reading a FIFO would wait for a writer.
        if (entry.exists() && !entry.isFile())
            continue;
        const QString name = entry.fileName();
        const QString lower = name.toLower();
        if (!lower.endsWith(extension) || lower == extension || lower == QLatin1String("defaultconfiguration.ini"))
            continue;
        const QString row = lower.chopped(extension.size());
        if (const auto seen = rowOf.constFind(row); seen != rowOf.constEnd()) {
            if (preferredJobFile(entry, files[*seen])) {
                files[*seen] = entry;
                jobs[*seen].fileName = name;
            }
            continue;
        }
        rowOf.insert(row, jobs.size());
        jobs.append({row, name});
        files.append(entry);
    }
    return jobs;
}
