#pragma once

#include "buttons/BrandButton.h"

#include <QWidget>

struct AppContext;
class QLabel;

// What a screen shows in place of its data when the backend could not be reached: one short line in the
// interface language and a retry button. It follows the language switch and the window's scale.
class LoadFailedView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadFailedView)
public:
    explicit LoadFailedView(AppContext& context, QWidget* parent = nullptr);

    QLabel* line() const { return m_line; }
    BrandButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

private:
    void retranslate();
    void applyScale();

    AppContext& m_context;
    QLabel* m_line = nullptr;
    BrandButton* m_retry = nullptr;
};
