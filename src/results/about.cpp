/*
 * The About dialog is a fixed-size window laid out in twips. It shows the application's title,
 * version and description from AppInfo, plus a label with the product page text that works as a
 * link through the Shell. The constructor must build the controls before showTexts fills them and
 * before the OK button is connected. The dialog watches the link label with its own event filter
 * and treats Escape as a click on OK.
 */
#include "results/about.h"

#include "forms/formlayout.h"
#include "platform/shell.h"
#include "results/outputcommands.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
void setTextColour(QLabel* label, const QColor& colour)
{
    // Only the label's own WindowText role changes, so the colour applies to that label alone.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
} // namespace

FormAbout::FormAbout(const AppInfo& info, Shell& shell, QWidget* parent)
    : QDialog(parent), info_(info), shell_(shell)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    // The fixed size comes after the controls are built and before centring, so centreWindow works
    // with the final size.
    setFixedSize(twips(7020), twips(2715));
    centreWindow(this);
    showTexts();
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
}

void FormAbout::buildControls()
{
    // Created first, so it is first in the tab order and has the focus.
    cmdOK_ = makeControlInTwips<QPushButton>(this, "cmdOK", 5640, 2280, 1260, 345);
    cmdOK_->setText(QStringLiteral("OK"));
    cmdOK_->setDefault(true);

    picIcon_ = makeControlInTwips<QLabel>(this, "picIcon", 240, 240, 540, 540);
    // The icon comes from the resource file at 32 by 32 pixels.
    const QPixmap icon = QIcon(QStringLiteral(":/varnel.png")).pixmap(32, 32);
    picIcon_->setPixmap(icon);
    // This replaces the twip size given just above.
    picIcon_->resize(icon.deviceIndependentSize().toSize()); // the box takes its picture's size

    lblTitle_ = makeControlInTwips<QLabel>(this, "lblTitle", 1050, 240, 5775, 480);
    lblVersion_ = makeControlInTwips<QLabel>(this, "lblVersion", 1050, 780, 5775, 225);
    lblDescription_ = makeControlInTwips<QLabel>(this, "lblDescription", 1050, 1125, 5775, 450);
    Label1_ = makeControlInTwips<QLabel>(this, "Label1", 1080, 1800, 5775, 255);
    // Plain text keeps any markup-like characters in the texts literal.
    for (QLabel* label : {lblTitle_, lblVersion_, lblDescription_, Label1_}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
    }
    lblDescription_->setWordWrap(true);
    setTextColour(lblTitle_, Qt::black);
    setTextColour(lblDescription_, Qt::black);
    setTextColour(Label1_, QColor(0, 0, 255));
    // The filter routes the label's mouse events to eventFilter below, which turns a click into
    // opening the product page.
    Label1_->installEventFilter(this);
}

void FormAbout::showTexts()
{
    setWindowTitle(QStringLiteral("About ") + info_.AppTitle);
    lblVersion_->setText(info_.AppVersion);
    lblTitle_->setText(info_.AppTitle);
    lblDescription_->setText(info_.AppDescription);
    Label1_->setText(info_.ProductPageUrl);
}

bool FormAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the link label opens the page; other events and buttons fall
    // through to QDialog.
    if (watched == Label1_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The address comes from productPageLinkAddress, not from the label's text.
        shell_.open(this, productPageLinkAddress(info_));
        // Returning true consumes the release so the label does not handle it further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FormAbout::keyPressEvent(QKeyEvent* event)
{
    // Escape presses OK, as the cancel button would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
