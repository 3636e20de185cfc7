#include "jobfile/joblisting.h"

#include <QDir>
#include <QListWidget>

QList<ListedJob> jobFilesIn(const QString& folder)
{
    const QString extension = QStringLiteral(".ini");
    QList<ListedJob> jobs;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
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
