#pragma once

#include "ContactPage.h"

// The agent page of the shell: the notice first, then the QR cards.
class AgentPage : public ContactPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AgentPage)
public:
    explicit AgentPage(AppContext& context, QWidget* parent = nullptr);
};
