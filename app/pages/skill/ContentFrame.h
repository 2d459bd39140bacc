#pragma once

#include <QWidget>

struct AppContext;
class RoundedPanel;

// The body of the skills page and the web page: the QR column on the leading side and, taking the rest of the
// width, a grey area with 10 units of padding around a white panel with rounded corners. The caller puts its
// content into panel().
class ContentFrame : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContentFrame)
public:
    static constexpr double PaddingUnits = 10;
    static constexpr double RadiusUnits = 8;

    explicit ContentFrame(AppContext& context, QWidget* parent = nullptr);

    RoundedPanel* panel() const { return m_panel; }
    QWidget* area() const { return m_area; }

private:
    void applyScale();

    AppContext& m_context;
    QWidget* m_area = nullptr;
    RoundedPanel* m_panel = nullptr;
};
