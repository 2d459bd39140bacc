/*
 * Builds the scroll area around one inner widget whose vertical layout holds the rows, followed by
 * a single stretch item. White fills that widget with Palette::Surface. Clear turns off background
 * filling on both the widget and the viewport.
 */
#include "ListBox.h"

#include "widgets/Palette.h"
#include "widgets/SlimScrollBars.h"

#include <QVBoxLayout>

ListBox::ListBox(const QString& name, const QString& boxName, Ground ground, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    // The box follows the viewport's width, so rows never need a horizontal scroll.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SlimScrollBars::apply(this);
    auto* box = new QWidget();
    box->setObjectName(boxName);
    if (ground == Ground::White) {
        box->setAutoFillBackground(true);
        QPalette white = box->palette();
        white.setColor(QPalette::Window, Palette::Surface);
        box->setPalette(white);
    } else {
        box->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }
    m_rows = new QVBoxLayout(box);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    setWidget(box);
}

int ListBox::rowCount() const
{
    // The trailing stretch is not counted: three rows make a layout count of 4, so this returns 3.
    return m_rows->count() - 1;
}
