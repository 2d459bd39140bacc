#pragma once

#include <QList>
#include <QWidget>

class SignCell;

// The signs of the road-sign page in 4 columns, each cell 1.2 times as wide as high; its height follows its width.
class SignGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignGrid)
public:
    static constexpr int Columns = 4;
    static constexpr double CellRatio = 1.2; // width / height

    explicit SignGrid(QWidget* parent = nullptr);

    // One cell per picture address, replacing the cells shown.
    void setImages(const QStringList& urls);
    void setBoxSide(int side);
    const QList<SignCell*>& cells() const { return m_cells; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The cell at `index` was clicked.
    void signClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QList<SignCell*> m_cells;
    int m_boxSide = 0;
};
