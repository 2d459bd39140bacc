#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A scrolling column of rows: the list part of the category, ranking, video and article screens. The rows stand in
// `rows()` from the top (a stretch below them keeps a short list at the top), the box scrolls up and down only,
// with slim scroll bars, on white or, for a list drawn on a coloured area, on whatever is behind it.
class ListBox : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)
public:
    enum class Ground { White, Clear };

    // `name` names the scroll area, `boxName` the widget holding the rows (tests and style sheets find them so).
    ListBox(const QString& name, const QString& boxName, Ground ground, QWidget* parent = nullptr);

    // The column of rows; the last item is the stretch, so rows go in with insertWidget(rowCount(), …).
    QVBoxLayout* rows() const { return m_rows; }
    int rowCount() const;

private:
    QVBoxLayout* m_rows = nullptr;
};
