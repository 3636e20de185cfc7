/*
 * Shows the folders of one drive as a single-column tree that fills itself on demand. Each item
 * keeps its absolute path under kPathRole and reads its subfolders from disk only the first time
 * it is expanded; kReadRole then marks it as read so later expansions skip the disk. showDrive
 * clears the tree, adds the root, expands it (which reads its first level) and makes it current.
 * Each change to a non-null current item emits folderChanged with the path in native separators.
 */
#include "picker/foldertree.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace {
constexpr int kPathRole = Qt::UserRole;
constexpr int kReadRole = Qt::UserRole + 1;
} // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::readSubFolders);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            Q_EMIT folderChanged(currentFolder());
    });
}

QTreeWidgetItem* FolderTree::makeItem(const QString& text, const QString& path)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPathRole, path);
    // ShowIndicator gives an unread folder an expander before anyone knows whether it has
    // children.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FolderTree::showDrive(const QString& rootPath)
{
    clear();
    const QString path = QDir(rootPath).absolutePath();
    // The label is the root as given, in native separators; the data keeps the absolute path,
    // which QDir and currentFolder use.
    QTreeWidgetItem* top = makeItem(QDir::toNativeSeparators(rootPath), path);
    addTopLevelItem(top);
    // Expanding emits itemExpanded, which runs readSubFolders and fills the root's first level.
    top->setExpanded(true);
    setCurrentItem(top);
}

QString FolderTree::currentFolder() const
{
    const QTreeWidgetItem* item = currentItem();
    return item ? QDir::toNativeSeparators(item->data(0, kPathRole).toString()) : QString();
}

void FolderTree::readSubFolders(QTreeWidgetItem* item)
{
    if (item->data(0, kReadRole).toBool())
        return;
    // The flag is set before the read, so a folder that turns out empty or unreadable is also not
    // read again.
    item->setData(0, kReadRole, true);
    const QDir folder(item->data(0, kPathRole).toString());
    const QFileInfoList subFolders =
        folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subFolders)
        item->addChild(makeItem(sub.fileName(), sub.absoluteFilePath()));
    // Once the folder is read, a folder with no subfolders loses the expander it showed until now.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}
