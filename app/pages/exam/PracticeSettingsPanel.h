#pragma once

#include <QWidget>

struct AppContext;
class QLabel;
class QSlider;
class SwitchButton;

// The practice settings: automatic next, reading aloud, and the question text size (12 to 30). The dialog overlay
// only centres its panels, so this one covers the whole window, keeps its card near the lower left corner (in
// both languages) and treats a press beside the card as a click outside the dialog.
class PracticeSettingsPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeSettingsPanel)
public:
    static constexpr double WidthUnits = 380;
    static constexpr double HeightUnits = 160;
    static constexpr double LeftUnits = 90;
    static constexpr double BottomUnits = 150;
    static constexpr double TextPoints = 16;
    static constexpr double MinimumFontSize = 12;
    static constexpr double MaximumFontSize = 30;
    static constexpr int SliderSteps = 10; // slider positions per point of text size

    explicit PracticeSettingsPanel(AppContext& context, QWidget* parent = nullptr);

    QWidget* card() const { return m_card; }
    SwitchButton* nextSwitch() const { return m_next; }
    SwitchButton* audioSwitch() const { return m_audio; }
    QSlider* fontSlider() const { return m_slider; }
    // The card's place in a window of `windowSize`.
    QRect cardGeometry(const QSize& windowSize) const;

Q_SIGNALS:
    void outsideClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();
    void applyScale();

    AppContext& m_context;
    QWidget* m_card = nullptr;
    QLabel* m_nextText = nullptr;
    QLabel* m_audioText = nullptr;
    QLabel* m_sizeText = nullptr;
    SwitchButton* m_next = nullptr;
    SwitchButton* m_audio = nullptr;
    QSlider* m_slider = nullptr;
    bool m_pressedOutside = false;
};
