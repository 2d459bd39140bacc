#pragma once

#include <QWidget>

#include <array>

struct AppContext;
class NetworkImage;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The narrow white column with the two QR codes of the home data and their captions, on the leading side of
// several full-window screens. Follows the home data and the language. While fewer than two entries exist
// (before the home data arrived, or when the backend sends fewer) the missing ones keep their place with an
// empty picture frame and no text, so the column does not jump when they arrive.
class RighetQrCode : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RighetQrCode)
public:
    static constexpr double WidthUnits = 210;
    static constexpr double PaddingUnits = 10;
    static constexpr double PictureUnits = 120;

    explicit RighetQrCode(AppContext& context, QWidget* parent = nullptr);

    // Lays `page` out as the header over a row that starts with this column (at the start side: right in Uyghur)
    // and returns the row, for the page's own content.
    static QHBoxLayout* headedRow(AppContext& context, QWidget* page);

    QLabel* titleLabel(int entry) const { return m_slots.at(entry).title; }
    QLabel* contentLabel(int entry) const { return m_slots.at(entry).content; }
    NetworkImage* picture(int entry) const { return m_slots.at(entry).picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Slot
    {
        QLabel* title = nullptr;
        NetworkImage* picture = nullptr;
        QLabel* content = nullptr;
    };
    void refresh();
    void applyScale();

    AppContext& m_context;
    QVBoxLayout* m_layout = nullptr;
    std::array<Slot, 2> m_slots;
};
