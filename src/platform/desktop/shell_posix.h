#pragma once
#include "platform/helpviewer.h"
#include "platform/shell.h"

#include <functional>

class DesktopOpener;
class Prompter;

// Opens documents and addresses through the desktop's associations. When that fails, a message box
// titled "Varnel" names what could not be opened and why, so the user can open it by hand.
class DesktopShell final : public Shell {
public:
    DesktopShell(DesktopOpener& opener, Prompter& prompter);
    void open(QWidget* owner, const QString& document) override;

private:
    DesktopOpener& opener_;
    Prompter& prompter_;
};

// True when the desktop has a program registered for compiled help files. The real one asks the
// desktop's MIME associations; tests pass their own.
using ChmViewerLookup = std::function<bool()>;
bool desktopHasChmViewer();
// True when `xdgMime` ("xdg-mime query default") names a program for one of `mimeTypes`.
bool desktopHasDefaultFor(const QStringList& mimeTypes, const QString& xdgMime = QStringLiteral("xdg-mime"));

// The HTML user guide installed beside the compiled help file: help/index.htm in its folder.
QString htmlGuideFor(const QString& helpFile);

// Linux desktops rarely have a viewer for compiled help files: the .chm opens where the desktop
// has one registered, and the HTML guide opens in the web browser otherwise. Failures are
// reported as the shell reports them.
class DesktopHelpViewer final : public HelpViewer {
public:
    DesktopHelpViewer(DesktopOpener& opener, Prompter& prompter, ChmViewerLookup hasChmViewer);
    void displayTopic(QWidget* caller, const QString& helpFile) override;

private:
    DesktopShell shell_;
    ChmViewerLookup hasChmViewer_;
};
