#pragma once

#include <QWidget>

struct AppContext;
class LineGlyph;
class NetworkImage;
class QLabel;
class QPushButton;

// The content of the login dialog: the login QR picture of UserProvider, the scanning hint and, once the
// picture has expired, a refresh button that asks for a new one. Follows UserProvider; shows nothing while no
// picture address is known.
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

    explicit LoginCodeDialog(AppContext& context, QWidget* parent = nullptr);

    NetworkImage* picture() const { return m_picture; }
    QLabel* hint() const { return m_hint; }
    QPushButton* refreshButton() const { return m_refresh; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void applyScale();

    AppContext& m_context;
    NetworkImage* m_picture = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_refresh = nullptr;
    LineGlyph* m_refreshGlyph = nullptr;
};
