#pragma once
#include <QList>
#include <QString>

// One stored job: the row the list shows and the file it stands for.
struct ListedJob {
    QString row;      // the file name lower-cased, without its final ".ini"
    QString fileName; // the file's own name, in its own case
};

// The job files directly in `folder`, in the order the file system lists them. Leaves out
// "defaultconfiguration.ini" and ".ini" in any case. Names that differ only in letter case make one
// row, standing for the one written last (preferredJobFile).
QList<ListedJob> jobFilesIn(const QString& folder);
