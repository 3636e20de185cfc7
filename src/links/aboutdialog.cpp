/*
 * Builds the fixed-size About box in twips and fills it from AppInfo. A left click on the product
 * page label is caught by the event filter and opened through the shell with the referrer address.
 * Escape is turned into a click on OK, whose clicked signal accepts the dialog.
 */
#include "links/aboutdialog.h"

#include "forms/formlayout.h"
#include "platform/shell.h"
#include "links/productpages.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// Changes only the WindowText role, which is the role a QLabel's text is painted with.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
} // namespace

AboutDialog::AboutDialog(const AppInfo& info, Shell& shell, QWidget* parent)
    : QDialog(parent), info_(info), shell_(shell)
{
    setObjectName(QStringLiteral("frmAbout"));
    // These flags set no context help button and ask Windows for a frame that cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildControls();
    // The size is fixed before centring, so centreWindow works from the final size.
    setFixedSize(twips(7020), twips(2715));
    centreWindow(this);
    showTexts();
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::buildControls()
{
    // Created first, so it is first in the tab order and has the focus.
    okButton_ = makeControlInTwips<QPushButton>(this, "cmdOK", 5640, 2280, 1260, 345);
    okButton_->setText(QStringLiteral("OK"));
    okButton_->setDefault(true);

    iconLabel_ = makeControlInTwips<QLabel>(this, "picIcon", 240, 240, 540, 540);
    // The icon is drawn at 32 by 32 from the resource.
    const QPixmap icon = QIcon(QStringLiteral(":/varnel.png")).pixmap(32, 32);
    iconLabel_->setPixmap(icon);
    iconLabel_->resize(icon.deviceIndependentSize().toSize()); // the box takes its picture's size

    titleLabel_ = makeControlInTwips<QLabel>(this, "lblTitle", 1050, 240, 5775, 480);
    versionLabel_ = makeControlInTwips<QLabel>(this, "lblVersion", 1050, 780, 5775, 225);
    descriptionLabel_ = makeControlInTwips<QLabel>(this, "lblDescription", 1050, 1125, 5775, 450);
    productPageLabel_ = makeControlInTwips<QLabel>(this, "Label1", 1080, 1800, 5775, 255);
    for (QLabel* label : {titleLabel_, versionLabel_, descriptionLabel_, productPageLabel_}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Plain text stops the AppInfo strings from being read as rich text or markup.
        label->setTextFormat(Qt::PlainText);
    }
    descriptionLabel_->setWordWrap(true);
    setTextColour(titleLabel_, Qt::black);
    setTextColour(descriptionLabel_, Qt::black);
    setTextColour(productPageLabel_, QColor(0, 0, 255));
    // Clicks on the product page label are routed to eventFilter below.
    productPageLabel_->installEventFilter(this);
}

void AboutDialog::showTexts()
{
    setWindowTitle(QStringLiteral("About ") + info_.AppTitle);
    versionLabel_->setText(info_.AppVersion);
    titleLabel_->setText(info_.AppTitle);
    descriptionLabel_->setText(info_.AppDescription);
    productPageLabel_->setText(info_.ProductPageUrl);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release of the left button opens the page; other buttons and presses pass on.
    if (watched == productPageLabel_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        shell_.open(this, productPageLinkAddress(info_));
        // Returning true consumes the event, so the label does nothing more with the click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape presses OK, as the cancel button would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking OK emits clicked, which is connected to accept, so Escape closes the box as OK
        // does.
        okButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
