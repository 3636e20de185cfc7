#pragma once
#include "platform/helpviewer.h"
#include "platform/shell.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// What was handed to the shell or the help viewer, and by which window; nothing is opened.
struct OpenedDocument {
    QPointer<QWidget> owner;
    QString document;
};

class RecordingShell final : public Shell {
public:
    QList<OpenedDocument> opened;
    void open(QWidget* owner, const QString& document) override { opened.append({owner, document}); }
};

class RecordingHelpViewer final : public HelpViewer {
public:
    QList<OpenedDocument> opened;
    void displayTopic(QWidget* caller, const QString& helpFile) override { opened.append({caller, helpFile}); }
};
