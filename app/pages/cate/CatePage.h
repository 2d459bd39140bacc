#pragma once

#include "model/CateItemModel.h"

#include <QList>
#include <QWidget>

#include <memory>

struct AppContext;
class CateRow;
class LoadFailedView;
class RetryBackoff;
class ListBox;
class QVBoxLayout;
class RoundedPanel;

// The question categories of the chosen licence type and subject. Choosing one writes its question ids into the
// progress record as "cate" and opens the practice screen on exactly those questions.
class CatePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatePage)
public:
    static constexpr double RowUnits = 70;
    static constexpr double PictureUnits = 50;
    static constexpr double TitlePoints = 16;
    static constexpr double CountPoints = 15;

    explicit CatePage(AppContext& context, QWidget* parent = nullptr);
    ~CatePage() override;

    // Requests the categories ("questions_cate").
    void _getData();
    const QList<CateItemModel>& cateList() const { return m_cateList; }
    const QList<CateRow*>& rows() const { return m_rows; }
    // Shown instead of the list while the categories could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }
    // What a click on the row of category `index` does.
    void chooseCategory(int index);

private:
    void rebuild();
    void refreshTexts();
    void applyScale();

    AppContext& m_context;
    QList<CateItemModel> m_cateList;
    QVBoxLayout* m_area = nullptr;
    RoundedPanel* m_panel = nullptr;
    ListBox* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<CateRow*> m_rows;
    LoadFailedView* m_failed = nullptr;
    std::unique_ptr<RetryBackoff> m_retry;
};
