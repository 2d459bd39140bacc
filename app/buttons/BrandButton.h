#pragma once

#include <QPushButton>

#include <optional>

// The program's blue button (confirm, "بىلدىم", retry, the licence-type choice): white text on the brand blue,
// rounded, lighter under the mouse, darker while held down, a light ring while it has the keyboard focus and grey
// while it cannot be pressed. Every blue button is one of these, so the four states look alike everywhere.
class BrandButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrandButton)
public:
    static constexpr int DefaultRadius = 4;
    static constexpr int FocusRingWidth = 2;

    explicit BrandButton(const QString& text = QString(), QWidget* parent = nullptr);

    // Corner radius in pixels; half the height makes a pill.
    void setRadius(int radius);
    int radius() const { return m_radius; }
    // Room between the text and the left and right edges, in pixels; unset leaves the style's own.
    void setSidePadding(std::optional<int> padding);

    // The style sheet of a blue button with these measures (one place for the four states).
    static QString styleSheetFor(int radius, std::optional<int> sidePadding);

private:
    void restyle();

    int m_radius = DefaultRadius;
    std::optional<int> m_sidePadding;
};
