#pragma once
#include <QString>
#include <QStringList>

// The source files of an input folder and its subfolders that the stand-in documents: .vb, .cs,
// .aspx and .asax files whose names do not match `mustNotHave` (a regular expression, letter case
// ignored; an empty one leaves nothing out). Paths relative to `folder`, sorted. A pattern that
// does not compile leaves nothing out and says why in `patternError`.
QStringList ListSourceFiles(const QString& folder, const QString& mustNotHave, QString& patternError);

struct ListedFolder {
    QString folder;
    QStringList files;
};

// The entry page of the stand-in's output: the project's name and the files of each input folder.
QString DefaultPageHtml(const QString& projectName, const QList<ListedFolder>& folders);
