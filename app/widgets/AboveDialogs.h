#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The window's own buttons stay usable while a dialog or sheet covers the window: an overlay leaves out of its
// shape every visible widget marked with markUsable(), so the pointer reaches those widgets (hover, clicks) as if
// nothing lay above them. The program can therefore always be minimised or closed, whatever is open.
class AboveDialogs : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboveDialogs)
public:
    // Marks `widget` as one that every overlay of its window leaves uncovered.
    static void markUsable(QWidget* widget);
    static bool isMarkedUsable(const QWidget* widget);

    // Keeps the shape of `overlay` (a child covering its window) free of the marked widgets, for as long as it
    // lives.
    static void keepUncovered(QWidget* overlay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AboveDialogs(QWidget* overlay);
    void scheduleUpdate();
    void updateMask();

    QPointer<QWidget> m_overlay;
    bool m_pending = false;
};
