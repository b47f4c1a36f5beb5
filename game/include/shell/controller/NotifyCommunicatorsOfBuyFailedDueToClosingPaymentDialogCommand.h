#pragma once
// A payment dialog closed while a purchase waited for currency: the purchase is dropped and the
// screens are told it failed. With nothing pending nothing is reported.

#include "robotlegs/Command.h"

class CommunicatorsModel;
class ProductModel;

class NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand : public Robotlegs::Command
{
public:
    explicit NotifyCommunicatorsOfBuyFailedDueToClosingPaymentDialogCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CommunicatorsModel* communicators;
    ProductModel* products;
};
