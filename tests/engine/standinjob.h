#pragma once
#include <QString>
#include <QStringList>

// The few settings of a job file the stand-in engine acts on.
struct StandInJob {
    QString projectName;
    QString outputFolder;
    QStringList inputFolders;
    QString mustNotHave;
};

// Reads a job file as the configurator's reader does: CR LF or LF line ends, only lines whose first
// non-blank character is "[", the first " = " splits key from value, keys without brackets and
// case, "|" between folders. Relative folders are taken from `baseFolder`. False when the file
// cannot be read.
bool ReadStandInJob(const QString& path, const QString& baseFolder, StandInJob& job, QString& error);
