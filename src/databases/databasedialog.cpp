/*
 * Builds the add/edit database dialog from fixed twip positions and, in Edit mode, fills it from
 * the entry on the list's selected row. Add/Update checks both texts for the job file's separator
 * before storing them in the context's DatabaseList. The constructor builds the controls before it
 * sizes, centres and fills them. It fills the type combo before showEntryToEdit matches the
 * entry's type against the combo's items. Edit mode reads the selected index once when it opens
 * and again when it stores.
 */
#include "databases/databasedialog.h"

#include "databases/databasecaptions.h"
#include "databases/databasetexts.h"
#include "job/databaselist.h"
#include "forms/formlayout.h"
#include "platform/prompter.h"
#include "forms/singlelinetextbox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The combo's items in order; the first is the one preselected.
const char* const kDatabaseTypes[] = {"SQL Server", "Microsoft Access"};

// Each label shows its part's caption (databasecaptions), named by the part's job-file key.
struct LabelRow {
    const char* name;
    const char* key;
    int left, top, width, height;
};

// Left, top, width and height in twips; each label is 1335 × 255 twips, which is 89 × 17 pixels
// after rounding.
constexpr LabelRow kLabels[] = {
    {"LabelDatabaseName", "Database", 120, 120, 1335, 255},
    {"Label1", "DatabaseTypes", 4680, 120, 1335, 255},
    {"Label2", "DSN", 120, 600, 1335, 255},
};

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left)
{
    // Both buttons share the row at top 1080 and the size 1095 × 375 twips; only the left edge
    // differs.
    auto* button = makeControlInTwips<QPushButton>(parent, name, left, 1080, 1095, 375);
    button->setText(QString::fromLatin1(caption));
    // Neither button answers Enter or Escape on its own.
    button->setAutoDefault(false);
    return button;
}
} // namespace

DatabaseDialog::DatabaseDialog(DatabaseDialogMode mode, DatabaseCommandContext context,
                                 QWidget* parent)
    : QDialog(parent), mode_(mode), context_(std::move(context))
{
    // When window layouts are written, this name also names the window's JSON file.
    setObjectName(QStringLiteral("FormAddDatabase"));
    // The title stays "Add Database" in Edit mode as well; only the button's caption changes.
    setWindowTitle(QStringLiteral("Add Database"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    buildControls();
    // 8085 × 1500 twips, which round to 539 × 100 pixels.
    setClientAreaInTwips(this, 8085, 1500);
    centreWindow(this);

    for (const char* type : kDatabaseTypes)
        type_->addItem(QString::fromLatin1(type));
    // Starts on the first type; in Edit mode showEntryToEdit may select another.
    type_->setCurrentIndex(0);
    if (mode_ == DatabaseDialogMode::Edit) {
        add_->setText(QStringLiteral("Update"));
        showEntryToEdit();
    }
    connect(add_, &QPushButton::clicked, this, &DatabaseDialog::addOrUpdate);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void DatabaseDialog::buildControls()
{
    for (const LabelRow& row : kLabels) {
        auto* label = makeControlInTwips<QLabel>(this, row.name, row.left, row.top, row.width, row.height);
        // The shared caption plus a colon, e.g. "Database Name:".
        label->setText(databasePartCaption(QLatin1String(row.key)) + QLatin1Char(':'));
    }
    name_ = makeControlInTwips<QLineEdit>(this, "TextDatabaseName", 1440, 120, 3135, 375);
    name_->setAccessibleName(databasePartCaption(QStringLiteral("Database")));
    // The name takes text of any length and loses line breaks as they arrive.
    makeSingleLineTextBox(name_);
    type_ = makeControlInTwips<QComboBox>(this, "ComboDatabaseType", 6000, 120, 2055, 315);
    type_->setEditable(false);
    type_->setAccessibleName(databasePartCaption(QStringLiteral("DatabaseTypes")));
    connection_ = makeControlInTwips<QLineEdit>(this, "TextConnectionString", 1440, 600, 6615, 375);
    connection_->setAccessibleName(databasePartCaption(QStringLiteral("DSN")));
    makeSingleLineTextBox(connection_);
    add_ = makeButton(this, "CommandAdd", "Add", 5760);
    cancel_ = makeButton(this, "CommandCancel", "Cancel", 6960);

    // Tab goes Cancel, Add, name, type, connection string; the dialog opens with focus on Cancel.
    setTabOrder(cancel_, add_);
    setTabOrder(add_, name_);
    setTabOrder(name_, type_);
    setTabOrder(type_, connection_);
    cancel_->setFocus();
}

void DatabaseDialog::showEntryToEdit()
{
    const int index = selectedDatabaseIndex(context_);
    // With no selection (index -1) or an index out of range, the fields keep their empty texts and
    // the first type.
    if (!context_.databases->isValidIndex(index))
        return;
    const DatabaseEntry& entry = context_.databases->at(index);
    name_->setText(entry.Name);
    connection_->setText(entry.ConnectionString);
    // Exact comparison: any other spelling leaves the first type selected.
    for (int row = 0; row < type_->count(); ++row) {
        if (entry.Type == type_->itemText(row))
            type_->setCurrentIndex(row);
    }
}

bool DatabaseDialog::textsCanBeStored()
{
    const DatabaseTextProblem problem = checkDatabaseTexts(name_->text(), connection_->text());
    if (problem.field == DatabaseTextField::None)
        return true;
    // Without a prompter the refusal shows no message, but focus still moves to the field at
    // fault.
    if (context_.prompter)
        context_.prompter->showError(this, context_.messageTitle, problem.message);
    // Focus goes to the field the problem names, with the cursor at its first "|"; e.g. "a|b" puts
    // the cursor at 1.
    QLineEdit* field = problem.field == DatabaseTextField::Name ? name_ : connection_;
    field->setFocus();
    field->setCursorPosition(int(field->text().indexOf(QLatin1Char('|'))));
    return false;
}

void DatabaseDialog::addOrUpdate()
{
    if (!textsCanBeStored())
        return;
    // Add appends; Edit replaces the entry on the row that is selected now. If that index is
    // invalid, UpdateDatabase changes nothing, yet the dialog still refreshes and closes.
    if (mode_ == DatabaseDialogMode::Add)
        context_.databases->AddDatabase(name_->text(), type_->currentText(), connection_->text());
    else
        context_.databases->UpdateDatabase(selectedDatabaseIndex(context_), name_->text(), type_->currentText(),
                                           connection_->text());
    if (context_.refresh)
        context_.refresh();
    // Only a stored entry makes exec() return Accepted; Cancel rejects.
    accept();
}

void DatabaseDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is no shortcut for Cancel here; QDialog would otherwise close on it.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event stops it here, so QDialog's own Escape handling never runs.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
