#include "jobfile/joblisting.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

QList<ListedJob> jobFilesIn(const QString& folder)
{
    const QString extension = QStringLiteral(".ini");
    QList<ListedJob> jobs;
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
        jobs.append({lower.chopped(extension.size()), name});
    }
    return jobs;
}

void ListJobFiles(QListWidget* list, const QString& folder)
{
    list->clear();
    for (const ListedJob& job : jobFilesIn(folder)) {
        auto* item = new QListWidgetItem(job.row, list);
        item->setData(Qt::UserRole, job.fileName);
    }
}
