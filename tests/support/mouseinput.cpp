/*
 * Simulates a left-button double click at one point as a full sequence of presses and releases,
 * the way a window system delivers one.
 */
#include "support/mouseinput.h"

#include <QTest>

void doubleClick(QWidget* widget, QPoint pos)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos); // for a widget, the double-click event alone
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}
