#include "standinreport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

QStringList ListSourceFiles(const QString& folder, const QString& mustNotHave, QString& patternError)
{
    QRegularExpression leaveOut(mustNotHave, QRegularExpression::CaseInsensitiveOption);
    // The empty check matters because an empty pattern compiles and matches every name, which
    // would leave out every file.
    const bool filtering = !mustNotHave.isEmpty() && leaveOut.isValid();
    if (!mustNotHave.isEmpty() && !leaveOut.isValid())
        patternError = leaveOut.errorString();

    static const QStringList kSourceSuffixes{QStringLiteral("vb"), QStringLiteral("cs"),
                                             QStringLiteral("aspx"), QStringLiteral("asax")};
    const QDir root(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // Only the text after the last dot counts, so "Page.aspx.cs" is kept as "cs", and "A.CS"
        // is kept too.
        if (!kSourceSuffixes.contains(info.suffix(), Qt::CaseInsensitive))
            continue;
        // Tests the bare file name, not its folders. The match is unanchored, so "test" leaves out
        // "MyTests.cs".
        if (filtering && leaveOut.match(info.fileName()).hasMatch())
            continue;
        // A file at folder/sub/A.cs is listed as "sub/A.cs".
        files.append(root.relativeFilePath(info.filePath()));
    }
    files.sort(Qt::CaseInsensitive);
    return files;
}

QString DefaultPageHtml(const QString& projectName, const QList<ListedFolder>& folders)
{
    const QString name = projectName.toHtmlEscaped();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n")
                   + QStringLiteral("<title>%1 (stand-in output)</title>\n</head>\n<body>\n").arg(name)
                   + QStringLiteral("<h1>%1</h1>\n").arg(name)
                   + QStringLiteral("<p>Made by the Varnel stand-in engine, for trying the configurator "
                                    "out. It is not the documentation engine and documents nothing; "
                                    "it lists the source files it would have documented.</p>\n");
    for (const ListedFolder& listed : folders) {
        html += QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(QDir::toNativeSeparators(listed.folder).toHtmlEscaped());
        for (const QString& file : listed.files)
            html += QStringLiteral("<li>%1</li>\n").arg(file.toHtmlEscaped());
        html += QStringLiteral("</ul>\n");
    }
    return html + QStringLiteral("</body>\n</html>\n");
}
