#pragma once

#include "ContactPage.h"

// The customer-service page of the shell: the QR cards first, then the notice.
class CustomerPage : public ContactPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerPage)
public:
    explicit CustomerPage(AppContext& context, QWidget* parent = nullptr);
};
