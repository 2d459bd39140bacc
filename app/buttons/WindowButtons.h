#pragma once

#include <QWidget>

struct AppContext;
class WindowButton;

// Minimise, maximise/restore and close of the frameless main window, at the right end of every title bar.
// Always laid out left to right. The maximise/restore button shows the restore pictures while the window is
// maximised.
class WindowButtons : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowButtons)
public:
    static constexpr double ButtonUnits = 22; // height-scaled, square
    static constexpr double GapUnits = 20;    // width-scaled

    explicit WindowButtons(AppContext& context, QWidget* parent = nullptr);

    WindowButton* minimizeButton() const { return m_minimize; }
    WindowButton* maximizeButton() const { return m_maximize; }
    WindowButton* closeButton() const { return m_close; }

private:
    void applyScale();
    void updateMaximizePictures();

    AppContext& m_context;
    WindowButton* m_minimize = nullptr;
    WindowButton* m_maximize = nullptr;
    WindowButton* m_close = nullptr;
};
