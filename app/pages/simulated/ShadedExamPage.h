#pragma once

#include <QList>
#include <QWidget>

struct AppContext;
class QPushButton;
class QVBoxLayout;
class RoundedPanel;

// What the entrance and the result of the mock exam share: the header, the QR side panel at the start side, a
// white area holding a rounded panel shaded from blue to white, the round blue buttons at its foot, Escape or
// Backspace back home, and the keyboard taken when shown.
class ShadedExamPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShadedExamPage)
public:
    static constexpr double ButtonPoints = 18;
    static constexpr double ButtonHeightUnits = 44;

protected:
    ShadedExamPage(AppContext& context, QWidget* parent);

    // Builds the header, the side panel and the shaded panel (named `shadeName`); its column is returned.
    QVBoxLayout* buildShade(const QString& shadeName);
    // A round blue button added to the foot of the shaded panel.
    QPushButton* addButton(const QString& objectName);
    // Scales the area, the shaded panel (its margins and spacing in design units) and the buttons.
    void scaleShade(double marginTopUnits, double marginBottomUnits, double spacingUnits);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    AppContext& m_context;
    RoundedPanel* m_shade = nullptr;

private:
    QVBoxLayout* m_area = nullptr;
    QList<QPushButton*> m_buttons;
};
