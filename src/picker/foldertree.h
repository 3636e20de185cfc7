#pragma once
#include <QTreeWidget>

// The folder tree of one drive. Sub-folders are read when their parent is first expanded, so a
// large drive opens at once and nothing is read behind the user's back. The current item is the
// current folder.
class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Shows the tree of the drive whose top folder is rootPath, with that folder current.
    void showDrive(const QString& rootPath);
    // The full path of the current folder in the platform's spelling; empty when there is none.
    QString currentFolder() const;

Q_SIGNALS:
    void folderChanged(const QString& path);

private:
    void readSubFolders(QTreeWidgetItem* item);
    QTreeWidgetItem* makeItem(const QString& text, const QString& path);
};
