#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

// A transient notice near the top of the window: an error glyph, a title and a line of text. It takes no clicks
// and no keyboard, fades out by itself, and a newer notice in the same window replaces the one still shown.
class Toast : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Toast)
public:
    static constexpr int DefaultDurationMs = 2500;
    static constexpr int FadeMs = 250;
    // The red accent along the leading edge, in pixels; the room inside is measured from it.
    static constexpr int AccentWidth = 4;
    // Where the notice stands in its window, given its size; by default centred an eighth down from the top.
    using Placement = std::function<QPoint(const QSize& size)>;

    // Shows an error notice over the window that holds `anchor`. The fonts carry the sizes the caller wants;
    // the family stays the inherited one.
    static Toast* showError(QWidget* anchor, const QString& title, const QString& text, const QFont& titleFont,
                            const QFont& textFont, int durationMs = DefaultDurationMs);

    // The notice shown in the window that holds `anchor`, or nullptr.
    static Toast* current(QWidget* anchor);

    QString title() const;
    QString text() const;
    // A screen that knows where its own text is puts the notice beside it; followed on every resize.
    void setPlacement(Placement placement);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Toast(QWidget* host, const QString& title, const QString& text, const QFont& titleFont, const QFont& textFont);
    void place();
    void fadeOut();

    QPointer<QWidget> m_host;
    Placement m_placement;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QWidget* m_glyph = nullptr;
};
