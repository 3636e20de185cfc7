/*
 * Builds the project-picking dialog in code, placing its list and two buttons in twips. It fills
 * the list from the program folder's job files and keeps OK disabled until a row is selected. OK,
 * a double click and Return in the list all reach okClicked. okClicked joins the row's stored file
 * name to the program folder, passes that path to the load callback, then closes the dialog as
 * accepted.
 */
#include "jobfile/formloadproject.h"

#include "jobfile/joblisting.h"
#include "forms/formlayout.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

FormLoadProject::FormLoadProject(const QString& programFolder, LoadJob loadJob, QWidget* parent)
    : QDialog(parent), programFolder_(programFolder), loadJob_(std::move(loadJob))
{
    setObjectName(QStringLiteral("FormLoadProject"));
    setWindowTitle(QStringLiteral("Select A Project"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setClientAreaInTwips(this, 4620, 3180);

    listProjects_ = new QListWidget(this);
    listProjects_->setObjectName(QStringLiteral("ListProjects"));
    listProjects_->setSelectionMode(QAbstractItemView::SingleSelection);
    listProjects_->setSortingEnabled(false);
    placeInTwips(listProjects_, 120, 120, 4455, 2595);

    commandOK_ = new QPushButton(QStringLiteral("OK"), this);
    commandOK_->setObjectName(QStringLiteral("CommandOK"));
    // Auto-default is off on both buttons, so neither becomes the dialog's default when it is
    // focused.
    commandOK_->setAutoDefault(false);
    placeInTwips(commandOK_, 2280, 2760, 1095, 375);

    commandCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    commandCancel_->setObjectName(QStringLiteral("CommandCancel"));
    commandCancel_->setAutoDefault(false);
    placeInTwips(commandCancel_, 3480, 2760, 1095, 375);

    connect(listProjects_, &QListWidget::itemSelectionChanged, this, &FormLoadProject::selectionChanged);
    connect(commandOK_, &QPushButton::clicked, this, &FormLoadProject::okClicked);
    // Not itemActivated: where the style activates on a single click, that would load on a click.
    connect(listProjects_, &QListWidget::itemDoubleClicked, this, &FormLoadProject::okClicked);
    connect(commandCancel_, &QPushButton::clicked, this, &QDialog::reject);

    ListJobFiles(listProjects_, programFolder_);
    // Set after filling so that no selection signal raised while filling can leave OK enabled.
    commandOK_->setEnabled(false);
}

void FormLoadProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the dialog on each show, after the base class has handled the event.
    centreWindow(this);
}

void FormLoadProject::keyPressEvent(QKeyEvent* event)
{
    // The list passes Return on to the dialog, which has no default button to press.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == listProjects_) {
        okClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormLoadProject::selectionChanged()
{
    commandOK_->setEnabled(!listProjects_->selectedItems().isEmpty());
}

void FormLoadProject::okClicked()
{
    const QList<QListWidgetItem*> selected = listProjects_->selectedItems();
    if (selected.isEmpty())
        return;
    // Rows carry the file name in Qt::UserRole rather than in their display text. Only the first
    // selected row is used, and the list allows just one.
    const QString fileName = selected.first()->data(Qt::UserRole).toString();
    loadJob_(programFolder_ + QDir::separator() + fileName);
    accept();
}
