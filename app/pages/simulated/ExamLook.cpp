/*
 * Implements the shared look helpers. Label colours and fills go through widget palettes, and
 * buttons go through a style sheet set on each button, so every call to restyle replaces that
 * button's whole look.
 */
#include "ExamLook.h"

#include <QLabel>
#include <QPushButton>

namespace ExamLook {

QLabel* label(QWidget* parent, const QString& objectName, const QColor& colour)
{
    auto* text = new QLabel(parent);
    text->setObjectName(objectName);
    text->setTextFormat(Qt::PlainText);
    setTextColour(text, colour);
    return text;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

void fill(QWidget* widget, const QColor& colour)
{
    // Without auto fill, the Window colour set below would never be painted.
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

QPushButton* button(QWidget* parent, const QString& objectName, const QColor& background, const QColor& text,
                    const QColor& border, int radius)
{
    auto* control = new QPushButton(parent);
    control->setObjectName(objectName);
    control->setCursor(Qt::PointingHandCursor);
    control->setFocusPolicy(Qt::NoFocus);
    restyle(control, background, text, border, radius);
    return control;
}

void restyle(QPushButton* button, const QColor& background, const QColor& text, const QColor& border, int radius)
{
    const QString edge = border.isValid() ? QStringLiteral("1px solid %1").arg(border.name()) : QStringLiteral("none");
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:%3;border-radius:%4px;padding:0;}"
                       "QPushButton:hover{background:%5;}"
                       "QPushButton:pressed{background:%6;}")
            .arg(background.name(), text.name(), edge)
            .arg(radius)
            .arg(background.lighter(background.lightness() > 200 ? 97 : 112).name(), background.darker(110).name()));
}

} // namespace ExamLook
