/*
 * Builds the "Select A Project" dialog in twips, fills its list from the program folder, and loads
 * the chosen row through the caller's loadJob callback. Each row keeps its file name under
 * Qt::UserRole, and okClicked joins that name to the program folder. Selection changes turn the OK
 * button on or off. Return in the list takes the same path as OK. Cancel and Escape reject without
 * calling loadJob.
 */
#include "jobfile/widgets/loadjobdialog.h"

#include "forms/formlayout.h"
#include "jobfile/joblisting.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

LoadJobDialog::LoadJobDialog(const QString& programFolder, LoadJob loadJob, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder), loadJob_(std::move(loadJob))
{
    setObjectName(QStringLiteral("FormLoadProject"));
    setWindowTitle(QStringLiteral("Select A Project"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setClientAreaInTwips(this, 4620, 3180);

    projectList_ = new QListWidget(this);
    projectList_->setObjectName(QStringLiteral("ListProjects"));
    projectList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting stays off so the rows keep the order that jobFilesIn returns.
    projectList_->setSortingEnabled(false);
    placeInTwips(projectList_, 120, 120, 4455, 2595);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("CommandOK"));
    // Neither button becomes the default when it has the focus, so Return reaches keyPressEvent
    // rather than pressing a button.
    okButton_->setAutoDefault(false);
    placeInTwips(okButton_, 2280, 2760, 1095, 375);

    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CommandCancel"));
    cancelButton_->setAutoDefault(false);
    placeInTwips(cancelButton_, 3480, 2760, 1095, 375);

    connect(projectList_, &QListWidget::itemSelectionChanged, this, &LoadJobDialog::selectionChanged);
    connect(okButton_, &QPushButton::clicked, this, &LoadJobDialog::okClicked);
    // A double click on a row only selects it: a stray one must not replace the current job.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    ListJobFiles(projectList_, programFolder_);
    // The list is filled with nothing selected, so OK starts disabled until selectionChanged sees
    // a row.
    okButton_->setEnabled(false);
}

void LoadJobDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreWindow(this);
}

void LoadJobDialog::keyPressEvent(QKeyEvent* event)
{
    // The list passes Return on to the dialog, which has no default button to press.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return is taken only while the list has the focus; anywhere else the base class handles the
    // key, so Escape still rejects.
    if (enter && focusWidget() == projectList_) {
        okClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LoadJobDialog::selectionChanged()
{
    okButton_->setEnabled(!projectList_->selectedItems().isEmpty());
}

void LoadJobDialog::okClicked()
{
    const QList<QListWidgetItem*> selected = projectList_->selectedItems();
    // keyPressEvent calls this whatever the button's state, so Return with nothing selected does
    // nothing and leaves the dialog open.
    if (selected.isEmpty())
        return;
    const QString fileName = selected.first()->data(Qt::UserRole).toString();
    // The callback runs before accept, so the dialog closes only after the job has been handed
    // over.
    loadJob_(programFolder_ + QDir::separator() + fileName);
    accept();
}

void ListJobFiles(QListWidget* list, const QString& folder)
{
    // Clearing first means filling the list again replaces its rows instead of adding to them.
    list->clear();
    for (const ListedJob& job : jobFilesIn(folder)) {
        auto* item = new QListWidgetItem(job.row, list);
        item->setData(Qt::UserRole, job.fileName);
    }
}
