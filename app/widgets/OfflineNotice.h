#pragma once

#include <QLabel>

struct AppContext;

// A small notice on the header while the backend does not answer (ConnectionState): the program works on with
// what it has stored until a request gets an answer again, and the notice goes away then. In the interface
// language; hidden while online.
class OfflineNotice : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OfflineNotice)
public:
    static constexpr double Points = 12;
    static constexpr double HeightUnits = 24;

    explicit OfflineNotice(AppContext& context, QWidget* parent = nullptr);

private:
    void refresh();
    void applyScale();

    AppContext& m_context;
};
