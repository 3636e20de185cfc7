/*
 * Keeps one job's settings in four arrays indexed by Field, one array per kind of value. Each
 * setter stores the value and emits changed() only when the value really changes. setFlag then
 * applies the coupling rules by calling itself. The constructor and ResetJob both go through
 * resetField, which takes each default from the field table by the field's kind.
 */
#include "job/jobsettings.h"

JobSettings::JobSettings(QObject* parent) : QObject(parent)
{
    for (const FieldInfo& info : allFields())
        resetField(info.field);
}

QString JobSettings::choiceText(Field f) const
{
    const auto words = fieldInfo(f).words;
    const int i = choice(f);
    return i >= 0 && size_t(i) < words.size() ? QString::fromLatin1(words[i]) : QString();
}

void JobSettings::setText(Field f, const QString& value)
{
    if (texts_[idx(f)] == value)
        return;
    texts_[idx(f)] = value;
    Q_EMIT changed(f);
}

void JobSettings::setList(Field f, const QStringList& rows)
{
    if (lists_[idx(f)] == rows)
        return;
    lists_[idx(f)] = rows;
    Q_EMIT changed(f);
}

void JobSettings::appendToList(Field f, const QString& row)
{
    // There is no equality check here, so a duplicate row is appended and changed() always fires.
    lists_[idx(f)].append(row);
    Q_EMIT changed(f);
}

void JobSettings::removeFromList(Field f, int row)
{
    QStringList& rows = lists_[idx(f)];
    if (row < 0 || row >= rows.size())
        return;
    rows.removeAt(row);
    Q_EMIT changed(f);
}

void JobSettings::setFlag(Field f, bool on)
{
    if (flags_[idx(f)] == on)
        return;
    flags_[idx(f)] = on;
    Q_EMIT changed(f);

    // The rules run after the signal, so listeners see each step in order: turning RTFOutput on
    // while XMLOutput is off emits RTFOutput, then XMLOutput. Each rule sets a state that triggers
    // no further rule, so the recursion stops.
    if (f == Field::RTFOutput && on && !flag(Field::XMLOutput))
        setFlag(Field::XMLOutput, true);
    else if (f == Field::XMLOutput && !on && flag(Field::RTFOutput))
        setFlag(Field::RTFOutput, false);
    else if (f == Field::ColorCodeInSourceCode && on)
        setFlag(Field::HyperlinkInSourceCode, false);
    else if (f == Field::HyperlinkInSourceCode && on)
        setFlag(Field::ColorCodeInSourceCode, false);
}

void JobSettings::setChoice(Field f, int index)
{
    const int count = int(fieldInfo(f).words.size());
    if (index < 0 || index >= count || choices_[idx(f)] == index)
        return;
    choices_[idx(f)] = index;
    Q_EMIT changed(f);
}

QString JobSettings::removeSpacesFromProjectName()
{
    QString name = text(Field::ProjectName);
    if (name.contains(QLatin1Char(' '))) {
        name.remove(QLatin1Char(' '));
        setText(Field::ProjectName, name);
    }
    return name;
}

void JobSettings::resetField(Field f)
{
    const FieldInfo& info = fieldInfo(f);
    switch (info.kind) {
    case FieldKind::Text:
    case FieldKind::Folder:
        setText(f, QString::fromLatin1(info.textDefault));
        break;
    case FieldKind::FolderList:
        setList(f, {});
        break;
    case FieldKind::FlagOffUnlessYes:
    case FieldKind::FlagOnUnlessNo:
    case FieldKind::SourceOption:
        setFlag(f, info.flagDefault);
        break;
    case FieldKind::Choice:
        setChoice(f, 0);
        break;
    }
}

void JobSettings::ResetJob()
{
    // The order matters because each reset passes through setFlag: resetting XMLOutput to off
    // while RTFOutput is still on would also turn RTFOutput off.
    for (const Field f : resetOrder())
        resetField(f);
}
