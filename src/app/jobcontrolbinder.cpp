/*
 * Binds the job's settings to a window's widgets by object name, following the field table. The
 * constructor collects the named widgets in one walk and checks that each field's controls exist
 * with the right class, stopping the program if any do not. For each field it then finds the
 * controls, connects their user signals to the job's setters and shows the current value. The
 * job's changed signal calls showField, so every later change flows back into the controls.
 */
#include "app/jobcontrolbinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// The kind of widget a setting's control must be.
const QMetaObject& expectedType(const FieldInfo& info)
{
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        return QLineEdit::staticMetaObject;
    case FieldKind::FolderList:
        return QListWidget::staticMetaObject;
    case FieldKind::FlagOffUnlessYes:
    case FieldKind::FlagOnUnlessNo:
        return QCheckBox::staticMetaObject;
    case FieldKind::SourceOption:
        return QRadioButton::staticMetaObject;
    case FieldKind::Choice:
        // One drop-down holding the words, or one option button per word.
        return info.controls.size() == 1 ? QComboBox::staticMetaObject : QRadioButton::staticMetaObject;
    }
    Q_UNREACHABLE();
    return QWidget::staticMetaObject;
}

// Every named widget under root, found in one walk rather than one search per control.
QHash<QString, QWidget*> namedWidgets(const QWidget* root)
{
    QHash<QString, QWidget*> named;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // The first widget found under a name is kept, and a later widget with the same name is
        // ignored.
        if (!widget->objectName().isEmpty() && !named.contains(widget->objectName()))
            named.insert(widget->objectName(), widget);
    }
    return named;
}

QStringList problemsWith(const QHash<QString, QWidget*>& named)
{
    QStringList problems;
    for (const FieldInfo& info : allFields()) {
        const QMetaObject& expected = expectedType(info);
        for (const char* name : info.controls) {
            const QWidget* widget = named.value(QString::fromLatin1(name));
            if (!widget) {
                problems.append(QStringLiteral("%1: missing, a %2 expected")
                                    .arg(QLatin1String(name), QLatin1String(expected.className())));
            } else if (!expected.cast(widget)) {
                problems.append(QStringLiteral("%1: a %2, a %3 expected")
                                    .arg(QLatin1String(name), QLatin1String(widget->metaObject()->className()),
                                         QLatin1String(expected.className())));
            }
        }
    }
    return problems;
}

template <typename T>
T* typedChild(const QHash<QString, QWidget*>& named, const char* name)
{
    return qobject_cast<T*>(named.value(QString::fromLatin1(name)));
}
} // namespace

QStringList JobControlBinder::checkControls(const QWidget* root)
{
    return problemsWith(namedWidgets(root));
}

JobControlBinder::JobControlBinder(JobSettings& job, QWidget* root) : QObject(root), job_(job)
{
    const QHash<QString, QWidget*> named = namedWidgets(root);
    const QStringList problems = problemsWith(named);
    // qFatal ends the program, so no field is ever bound to a missing or mistyped control.
    if (!problems.isEmpty())
        qFatal("The job's controls do not match its settings:\n%s", qPrintable(problems.join(QLatin1Char('\n'))));
    for (const FieldInfo& info : allFields()) {
        findControls(info, named);
        connectControls(info);
        // Shown once here, because the changed signal only covers later changes.
        showField(info.field);
    }
    connect(&job_, &JobSettings::changed, this, &JobControlBinder::showField);
}

void JobControlBinder::findControls(const FieldInfo& info, const QHash<QString, QWidget*>& named)
{
    // controls_ is indexed by the field's value, so every Field must lie below kFieldCount.
    Controls& c = controls_[size_t(info.field)];
    const char* name = info.controls[0];
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        c.edit = typedChild<QLineEdit>(named, name);
        break;
    case FieldKind::FolderList:
        c.list = typedChild<QListWidget>(named, name);
        break;
    case FieldKind::Choice:
        // A choice with several names skips the drop-down and falls into the button case, one
        // button per name.
        c.combo = info.controls.size() == 1 ? typedChild<QComboBox>(named, name) : nullptr;
        if (c.combo)
            break;
        [[fallthrough]];
    case FieldKind::FlagOffUnlessYes:
    case FieldKind::FlagOnUnlessNo:
    case FieldKind::SourceOption:
        for (const char* buttonName : info.controls)
            c.buttons.append(typedChild<QAbstractButton>(named, buttonName));
        break;
    }
}

void JobControlBinder::connectControls(const FieldInfo& info)
{
    const Field f = info.field;
    const Controls& c = controls_[size_t(f)];
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        connect(c.edit, &QLineEdit::textChanged, this, [this, f](const QString& text) { job_.setText(f, text); });
        break;
    case FieldKind::FolderList:
        break; // changed only through commands
    case FieldKind::FlagOffUnlessYes:
    case FieldKind::FlagOnUnlessNo:
        // clicked carries the checked state after the click, and that state becomes the flag;
        // setChecked does not emit clicked, so showing a value never writes it back.
        connect(c.buttons[0], &QAbstractButton::clicked, this, [this, f](bool on) { job_.setFlag(f, on); });
        break;
    case FieldKind::SourceOption:
        // A click can only select an option; clicking the selected one leaves it selected.
        connect(c.buttons[0], &QAbstractButton::clicked, this, [this, f] {
            // Showing the field afterwards sets the button's check back to the job's flag,
            // whatever the click did to it.
            job_.setFlag(f, true);
            showField(f);
        });
        break;
    case FieldKind::Choice:
        connectChoice(info);
        break;
    }
}

void JobControlBinder::connectChoice(const FieldInfo& info)
{
    const Field f = info.field;
    const Controls& c = controls_[size_t(f)];
    if (c.combo) {
        for (const char* word : info.words)
            c.combo->addItem(QString::fromLatin1(word));
        // Items are added before the connection, so filling the drop-down writes nothing. Later,
        // setCurrentIndex in showChoice emits currentIndexChanged, which passes back the value the
        // job already holds.
        connect(c.combo, &QComboBox::currentIndexChanged, this, [this, f](int i) { job_.setChoice(f, i); });
        return;
    }
    for (qsizetype i = 0; i < c.buttons.size(); ++i) {
        connect(c.buttons[i], &QAbstractButton::clicked, this, [this, f, i] {
            // i is the button's position among the field's control names, and it is taken as the
            // index of its word.
            job_.setChoice(f, int(i));
            showField(f);
        });
    }
}

void JobControlBinder::showField(Field f)
{
    const Controls& c = controls_[size_t(f)];
    switch (fieldInfo(f).kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        // Setting the text only when it differs keeps the cursor of the edit the user is typing
        // in, and ends the round trip that textChanged started.
        if (c.edit->text() != job_.text(f))
            c.edit->setText(job_.text(f));
        break;
    case FieldKind::FolderList: {
        const QSignalBlocker quiet(c.list); // a rebuilt list is not a click in it
        c.list->clear();
        c.list->addItems(job_.list(f));
        break;
    }
    case FieldKind::FlagOffUnlessYes:
    case FieldKind::FlagOnUnlessNo:
    case FieldKind::SourceOption:
        c.buttons[0]->setChecked(job_.flag(f));
        break;
    case FieldKind::Choice:
        showChoice(f);
        break;
    }
}

void JobControlBinder::showChoice(Field f)
{
    const Controls& c = controls_[size_t(f)];
    if (c.combo) {
        c.combo->setCurrentIndex(job_.choice(f));
        return;
    }
    // A choice outside the buttons' range leaves every button unchecked.
    for (qsizetype i = 0; i < c.buttons.size(); ++i)
        c.buttons[i]->setChecked(job_.choice(f) == int(i));
}
