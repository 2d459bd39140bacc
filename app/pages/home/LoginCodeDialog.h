#pragma once

#include <QWidget>

struct AppContext;
class DialogCloseButton;
class LineGlyph;
class NetworkImage;
class QLabel;
class QPushButton;

// The content of the login dialog: the login QR picture of UserProvider, the scanning hint and, once the
// picture has expired, a refresh button that asks for a new one. When no picture can be had (the backend out of
// reach, the picture refused or not loadable) it says so in the interface language and offers the refresh button
// at once. A close control in the corner returns to the page (nothing is stored). Follows UserProvider.
class LoginCodeDialog : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginCodeDialog)
public:
    static constexpr double WidthUnits = 300;
    static constexpr double HeightUnits = 320;
    static constexpr double PictureUnits = 200;
    static const QString HintText;
    static const QString RefreshText;
    static const QString FailedUyghur;
    static const QString FailedChinese;

    explicit LoginCodeDialog(AppContext& context, QWidget* parent = nullptr);

    NetworkImage* picture() const { return m_picture; }
    QLabel* hint() const { return m_hint; }
    QPushButton* refreshButton() const { return m_refresh; }
    QLabel* refreshLabel() const { return m_refreshLabel; }
    QLabel* failure() const { return m_failure; }
    DialogCloseButton* closeButton() const { return m_close; }

Q_SIGNALS:
    // The close control: back to the page.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void applyScale();
    void placeClose();

    AppContext& m_context;
    NetworkImage* m_picture = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_refresh = nullptr;
    QLabel* m_refreshLabel = nullptr;
    QLabel* m_failure = nullptr;
    DialogCloseButton* m_close = nullptr;
    LineGlyph* m_refreshGlyph = nullptr;
};
