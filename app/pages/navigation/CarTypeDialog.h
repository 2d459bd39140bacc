#pragma once

#include "buttons/BrandButton.h"
#include "model/LicenceTypeRecord.h"

#include <QList>
#include <QWidget>

struct AppContext;
class CarTypeCell;
class CarTypeGrid;
class DialogCloseButton;
class DialogOverlay;
class LoadFailedView;
class ProgressRing;
class QLabel;
class QScrollArea;
class ScrollFade;
class TitleDivider;

// The licence-type dialog of the main shell: the car types and the qualification licences of the home data as
// two grids of square cards; a tap makes a card the pending choice, the confirm button saves it and reloads the
// home data. The close button and a click outside close it without saving.
class CarTypeDialog : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarTypeDialog)
public:
    static constexpr double WidthUnits = 760;
    static constexpr double HeightUnits = 550;
    static constexpr double RegionUnits = 190; // height-scaled, each grid scrolls inside it
    static constexpr double ConfirmWidthUnits = 400;
    static constexpr double ConfirmHeightUnits = 45;
    static constexpr double CornerRadius = 12;

    explicit CarTypeDialog(AppContext& context, QWidget* parent = nullptr);

    // Opens the dialog over the window of `anchor`.
    static DialogOverlay* open(AppContext& context, QWidget* anchor);

    QList<CarTypeCell*> carCells() const;
    QList<CarTypeCell*> licenseCells() const;
    DialogCloseButton* closeButton() const { return m_close; }
    BrandButton* confirmButton() const { return m_confirm; }
    QLabel* titleLabel() const { return m_title; }
    // Shown instead of the two grids while "home" could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }
    ProgressRing* loadingIndicator() const { return m_loading; }

Q_SIGNALS:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void applyScale();
    void fill(CarTypeGrid* grid, const QList<LicenceTypeRecord>& records);
    void updateCells();

    AppContext& m_context;
    QLabel* m_title = nullptr;
    DialogCloseButton* m_close = nullptr;
    TitleDivider* m_carTitle = nullptr;
    TitleDivider* m_licenseTitle = nullptr;
    QWidget* m_carGap = nullptr;
    QWidget* m_licenseGap = nullptr;
    QScrollArea* m_carRegion = nullptr;
    QScrollArea* m_licenseRegion = nullptr;
    CarTypeGrid* m_carGrid = nullptr;
    CarTypeGrid* m_licenseGrid = nullptr;
    BrandButton* m_confirm = nullptr;
    LoadFailedView* m_failed = nullptr;
    ProgressRing* m_loading = nullptr;
    QList<ScrollFade*> m_fades;
    QList<LicenceTypeRecord> m_carRecords;
    QList<LicenceTypeRecord> m_licenseRecords;
};
