#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small helpers the exam screens share: plain-text labels in a colour, fills and flat buttons.
namespace ExamLook {

// A plain-text label (texts from the backend never turn into markup) in `colour`.
QLabel* label(QWidget* parent, const QString& objectName, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);
void fill(QWidget* widget, const QColor& colour);
// A flat button: `background` fill, `text` colour, a `border` (none when invalid), rounded by `radius` pixels,
// with a hand cursor. It takes no keyboard focus: the screen's keys act wherever the focus is.
QPushButton* button(QWidget* parent, const QString& objectName, const QColor& background, const QColor& text,
                    const QColor& border = QColor(), int radius = 4);
void restyle(QPushButton* button, const QColor& background, const QColor& text, const QColor& border, int radius);
// Takes widgets of the question shown before off the screen. Deleted later, not at once: the click that moved to
// the next question (a right answer with automatic next) may still be running in one of them.
template <typename List> void retire(List& widgets)
{
    for (auto* widget : widgets) {
        widget->hide();
        widget->deleteLater();
    }
    widgets.clear();
}

} // namespace ExamLook
