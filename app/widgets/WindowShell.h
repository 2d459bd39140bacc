#pragma once

#include <kelvatra/FrameShellApi.h>

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

// The app side of the frameless-window shell. Inside the host it calls the host's frame_shell_api table;
// without a host (tests, tools) it works on the top-level widget it was given.
class WindowShell : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowShell)
public:
    // Uses the host's table when the running program exports frame_shell_api, else works on `window`.
    explicit WindowShell(QWidget* window, QObject* parent = nullptr);
    WindowShell(const FrameShellApi* api, QWidget* window, QObject* parent = nullptr);

    static const FrameShellApi* findHostApi();

    void show();
    void hide();
    void minimize();
    void maximizeOrRestore();
    void close();
    bool isVisible() const;
    bool isMaximized() const;
    void setSize(const QSize& size);
    void setMinimumSize(const QSize& size);
    void center();
    // A press on a move area: the platform moves the window; false when it offers no system move.
    bool startSystemMove();
    // Runs `callback` once the root's first frame has been drawn (at once when it already has been).
    void setWindowReadyCallback(std::function<void()> callback);

    QWidget* window() const { return m_window; }
    bool usesHost() const { return m_api != nullptr; }

    // Without a host: the first frame is drawn (the window-ready callback runs).
    void markFirstFrameDrawn();

Q_SIGNALS:
    void windowStateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void readyTrampoline(void* userData);

    const FrameShellApi* m_api = nullptr;
    QPointer<QWidget> m_window;
    std::function<void()> m_readyCallback;
    bool m_firstFrameDrawn = false;
};
