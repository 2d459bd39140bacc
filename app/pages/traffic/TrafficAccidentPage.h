#pragma once

#include "model/IconItemModel.h"
#include "model/TypeItemModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

struct AppContext;
class LoadFailedView;
class QScrollArea;
class RetryBackoff;
class QVBoxLayout;
class SignCard;
class SignGrid;
class SignTypeRow;

// The road-sign reference: the sign groups in a column at the start, the signs of the selected group in a grid.
// Before a group is chosen the grid shows the signs the first answer brought.
class TrafficAccidentPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrafficAccidentPage)
public:
    static constexpr double ColumnUnits = 230;
    static constexpr double RowUnits = 56;
    static constexpr double TitlePoints = 16;
    static constexpr double CountPoints = 15;
    static constexpr double BoxUnits = 200;

    explicit TrafficAccidentPage(AppContext& context, QWidget* parent = nullptr);
    ~TrafficAccidentPage() override;

    // Requests the groups and the first signs ("exam_icon").
    void _getData();
    // Requests the signs of group `id` ("exam_icon_detail").
    void _getDetail(qint64 id);
    // What a click on the row of group `index` does.
    void selectGroup(int index);
    // What a click on sign `index` of the grid does: its card over the page.
    void openSignCard(int index);
    SignCard* signCard() const;

    const QList<TypeItemModel>& typeList() const { return m_typeList; }
    const QList<IconItemModel>& iconList() const { return m_iconList; }
    qint64 selectedId() const { return m_selectedId; }
    const QList<SignTypeRow*>& rows() const { return m_rows; }
    SignGrid* grid() const { return m_grid; }
    // Shown instead of the groups and signs while they could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }

private:
    void rebuildTypes();
    void showFailure(bool failed);
    void rebuildIcons();
    void refreshTexts();
    void applyScale();

    AppContext& m_context;
    QList<TypeItemModel> m_typeList;
    QList<IconItemModel> m_iconList;
    qint64 m_selectedId = 0;
    quint64 m_detailRequest = 0; // only the answer for the group chosen last is shown
    QScrollArea* m_typeScroll = nullptr;
    QWidget* m_typeColumn = nullptr;
    QVBoxLayout* m_typeLayout = nullptr;
    QList<SignTypeRow*> m_rows;
    QScrollArea* m_gridScroll = nullptr;
    SignGrid* m_grid = nullptr;
    QPointer<SignCard> m_signCard;
    LoadFailedView* m_failed = nullptr;
    std::unique_ptr<RetryBackoff> m_retry;
};
