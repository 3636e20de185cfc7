#pragma once
#include <QString>

class QWidget;

// Opens a document or a web address with the program the system associates with it ("Open"), in a
// normal window. When it cannot be opened, a message box says what and why; nothing is returned.
class Shell {
public:
    virtual ~Shell() = default;
    // `document` is a file path as the caller built it, or an http(s) address.
    virtual void open(QWidget* owner, const QString& document) = 0;
};
