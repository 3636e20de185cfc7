#include "platform/desktop/consolewindow_posix.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {
constexpr int kTailIntervalMs = 50;
constexpr int kTitleIntervalMs = 1000;
constexpr int kMaximumLines = 20000; // keeps a chatty engine from eating the memory
} // namespace

EngineConsoleWindow::EngineConsoleWindow(const QString& capturePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowMinMaxButtonsHint),
      capture_(capturePath), decoder_(systemCodePage())
{
    setObjectName(QStringLiteral("EngineConsole"));
    // Quitting the configurator must not wait for this window, nor be kept from ending by it.
    setAttribute(Qt::WA_QuitOnClose, false);
    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("EngineConsoleText"));
    view_->setReadOnly(true);
    view_->setMaximumBlockCount(kMaximumLines);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    capture_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    tail_.setInterval(kTailIntervalMs);
    connect(&tail_, &QTimer::timeout, this, &EngineConsoleWindow::readNewOutput);
    tail_.start();
    titleClock_.setInterval(kTitleIntervalMs);
    connect(&titleClock_, &QTimer::timeout, this, &EngineConsoleWindow::showElapsed);
    restartClock();
}

void EngineConsoleWindow::restartClock()
{
    clock_.start();
    titleClock_.start();
    showElapsed();
}

void EngineConsoleWindow::stopClock()
{
    showElapsed();
    titleClock_.stop();
}

void EngineConsoleWindow::setOutputCodePage(const CodePage& codePage)
{
    if (codePage == decoder_.codePage())
        return;
    // What an earlier engine left unfinished is shown as it stands before the new reading starts.
    readNewOutput();
    appendText(decoder_.flush());
    decoder_ = ConsoleOutputDecoder(codePage);
}

void EngineConsoleWindow::appendNote(const QString& line)
{
    // The note follows all the engine has written, a character it left unfinished included.
    readNewOutput();
    appendText(decoder_.flush());
    // On a line of its own, ended like the engine's lines, so that later output starts below it.
    QTextCursor end(view_->document());
    end.movePosition(QTextCursor::End);
    const bool startOfLine = end.block().text().isEmpty();
    end.insertText((startOfLine ? QString() : QStringLiteral("\n")) + line + QLatin1Char('\n'));
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void EngineConsoleWindow::readNewOutput()
{
    if (!capture_.isOpen() && !capture_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    const QByteArray bytes = capture_.readAll();
    if (bytes.isEmpty())
        return;
    // A character split between two looks comes out whole on the second.
    appendText(decoder_.decode(bytes));
}

void EngineConsoleWindow::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    QScrollBar* bar = view_->verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    QTextCursor end(view_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    if (atBottom)
        bar->setValue(bar->maximum());
}

QString EngineConsoleWindow::text() const
{
    return view_->toPlainText();
}

void EngineConsoleWindow::closeEvent(QCloseEvent* event)
{
    // The console has no Close command: a close from the window manager (Alt+F4 and the like) is
    // refused until the completion watch releases the console.
    event->setAccepted(closeAllowed_);
}

void EngineConsoleWindow::showElapsed()
{
    const qint64 seconds = clock_.elapsed() / 1000;
    setWindowTitle(QStringLiteral("Varnel engine - %1:%2:%3 elapsed")
                       .arg(seconds / 3600)
                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}
