#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

// The find strip along the bottom edge of the log viewer's text: the text to find, whether letter
// case must match, and a note on the last search ("Not found", or that it went round the end).
class LogFindBar : public QWidget {
    Q_OBJECT
public:
    explicit LogFindBar(QWidget* parent = nullptr);

    QString text() const;
    bool matchCase() const;
    // Shows the strip with the find field focused and its text selected.
    void open();
    void showNote(const QString& note);

    QSize sizeHint() const override;

Q_SIGNALS:
    void findRequested(bool backwards);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* field_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QLabel* note_ = nullptr;
};

inline const QString kFindNotFound = QStringLiteral("Not found");
inline const QString kFindWrappedToStart = QStringLiteral("Passed the end of the log; continued from the start");
inline const QString kFindWrappedToEnd = QStringLiteral("Passed the start of the log; continued from the end");
inline const QString kFindSearching = QStringLiteral("Searching\u2026");
inline const QString kLogChangedNote = QStringLiteral("The log has changed on disk since it was opened");
