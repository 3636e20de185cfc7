/*
 * Opens documents through a DesktopOpener whose failures arrive later by callback. It picks the
 * compiled help file or its HTML guide by asking xdg-mime for a default program, one help MIME
 * type at a time. A query that misses kLookupTimeoutMs is killed and the next type is tried.
 */
#include "platform/desktop/shell_posix.h"

#include "platform/posix/desktopopener.h"
#include "platform/openfailure.h"
#include "platform/opentarget.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace {
constexpr int kLookupTimeoutMs = 3000;
} // namespace

DesktopShell::DesktopShell(DesktopOpener& opener, Prompter& prompter) : opener_(opener), prompter_(prompter) {}

void DesktopShell::open(QWidget* owner, const QString& document)
{
    const QString target = openTargetFor(document);
    // The callback may run after the owner is gone, and QPointer then reads null instead of
    // dangling.
    QPointer<QWidget> guardedOwner(owner);
    // A local reference, so the lambda captures the prompter itself rather than this.
    Prompter& prompter = prompter_;
    opener_.open(target, [target, guardedOwner, &prompter](const QString& reason) {
        // The failure may come after the owner (an About box) has closed.
        QWidget* parent = guardedOwner ? guardedOwner.data() : QApplication::activeWindow();
        reportCouldNotOpen(prompter, parent, target, reason);
    });
}

bool desktopHasDefaultFor(const QStringList& mimeTypes, const QString& xdgMime)
{
    for (const QString& type : mimeTypes) {
        QProcess query;
        // Null standard input, so the query cannot sit waiting for input.
        query.setStandardInputFile(QProcess::nullDevice());
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
        if (!query.waitForFinished(kLookupTimeoutMs)) {
            query.kill();
            query.waitForFinished();
            continue;
        }
        // Only a normal exit with code 0 and non-blank output counts as a default; anything else
        // moves on to the next type.
        if (query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
            && !query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

bool desktopHasChmViewer()
{
    // The type that shared-mime-info gives .chm files, and its older alias that viewers may list.
    return desktopHasDefaultFor({QStringLiteral("application/vnd.ms-htmlhelp"), QStringLiteral("application/x-chm")});
}

QString htmlGuideFor(const QString& helpFile)
{
    return QFileInfo(helpFile).absolutePath() + QStringLiteral("/help/index.htm");
}

DesktopHelpViewer::DesktopHelpViewer(DesktopOpener& opener, Prompter& prompter, ChmViewerLookup hasChmViewer)
    : shell_(opener, prompter), hasChmViewer_(std::move(hasChmViewer))
{
}

void DesktopHelpViewer::displayTopic(QWidget* caller, const QString& helpFile)
{
    shell_.open(caller, hasChmViewer_() ? helpFile : htmlGuideFor(helpFile));
}
