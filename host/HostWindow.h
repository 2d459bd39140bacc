#pragma once

#include <QWidget>

// The main window: frameless, created hidden, holding one child, the view the app module draws into.
class HostWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HostWindow)
public:
    static constexpr QPoint InitialOrigin{10, 10};
    static constexpr QSize InitialSize{1280, 720};
    static constexpr const char* Title = "kelvatra";

    explicit HostWindow(QWidget* parent = nullptr);

    QWidget* view() const { return m_view; }

    // While the app has not marked the window as allowed to be shown, show requests are ignored.
    void setAllowedToShow(bool allowed) { m_allowedToShow = allowed; }
    bool isAllowedToShow() const { return m_allowedToShow; }
    void requestShow();

protected:
    void changeEvent(QEvent* event) override;

Q_SIGNALS:
    void windowStateChangedByUser();

private:
    QWidget* m_view = nullptr;
    bool m_allowedToShow = false;
};
