#pragma once
#include "job/databaselist.h"
#include "job/jobfields.h"

#include <QObject>
#include <array>

// The one job being edited. The consistency rules (RTF output needs XML output, the two option
// pairs) live in the setters and apply one change at a time, so the window, New and the job file
// reader all get them alike. changed() fires once for every field whose value actually changes.
class JobSettings : public QObject {
    Q_OBJECT
public:
    explicit JobSettings(QObject* parent = nullptr);

    QString text(Field f) const { return texts_[idx(f)]; }
    const QStringList& list(Field f) const { return lists_[idx(f)]; }
    bool flag(Field f) const { return flags_[idx(f)]; }
    int choice(Field f) const { return choices_[idx(f)]; }
    QString choiceText(Field f) const;

    void setText(Field f, const QString& value);
    void setList(Field f, const QStringList& rows);
    void appendToList(Field f, const QString& row);
    void removeFromList(Field f, int row);
    void setFlag(Field f, bool on);
    void setChoice(Field f, int index);

    // Removes every space character from the project name; returns the name.
    QString removeSpacesFromProjectName();

    DatabaseList& databases() { return databases_; }
    const DatabaseList& databases() const { return databases_; }

    // Gives every setting New resets its default, in the table's reset order; the settings the
    // table keeps out of New (GuessStoredProcedureCalls) and the databases keep their values.
    void ResetJob();

Q_SIGNALS:
    void changed(Field f);

private:
    static size_t idx(Field f) { return size_t(f); }
    void resetField(Field f);

    std::array<QString, kFieldCount> texts_;
    std::array<QStringList, kFieldCount> lists_;
    std::array<bool, kFieldCount> flags_{};
    std::array<int, kFieldCount> choices_{};
    DatabaseList databases_;
};
