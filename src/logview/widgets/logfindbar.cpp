/*
 * Builds the find strip: a labelled find field, a match-case box and a plain-text note, laid out
 * in one row and hidden until it is opened. Return in the field emits findRequested for a forward
 * search, and the owner then reads text() and matchCase() to run it. Editing the text or toggling
 * the box clears the note, because the note describes the last search. Escape hides the strip and
 * emits closed. Every key that reaches the strip is accepted.
 */
#include "logview/widgets/logfindbar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

LogFindBar::LogFindBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("TextFind"));
    field_->setAccessibleName(QStringLiteral("Find"));
    label->setBuddy(field_);
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    matchCase_->setObjectName(QStringLiteral("CheckMatchCase"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("LabelFindNote"));
    note_->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    layout->addWidget(field_, 2);
    layout->addWidget(matchCase_);
    layout->addWidget(note_, 3);
    // Return only asks for a search and always asks for a forward one; Shift+F3 for a backward one
    // is handled by the owner.
    connect(field_, &QLineEdit::returnPressed, this, [this] { Q_EMIT findRequested(false); });
    connect(field_, &QLineEdit::textEdited, this, [this] { note_->clear(); });
    connect(matchCase_, &QCheckBox::toggled, this, [this] { note_->clear(); });
    // The strip starts hidden; open() or the owner's show() brings it up.
    hide();
}

QString LogFindBar::text() const
{
    return field_->text();
}

bool LogFindBar::matchCase() const
{
    return matchCase_->isChecked();
}

void LogFindBar::open()
{
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void LogFindBar::showNote(const QString& note)
{
    note_->setText(note);
}

QSize LogFindBar::sizeHint() const
{
    // The strip is as tall as the field plus two pixels above and below, the layout's top and
    // bottom margins; its width is the layout's own.
    return {QWidget::sizeHint().width(), field_->sizeHint().height() + 4};
}

// Keys the field leaves (Return after its search, Escape) stop here: the strip lies inside the
// text box, which would otherwise take them as edits.
void LogFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        Q_EMIT closed();
    }
    event->accept();
}
