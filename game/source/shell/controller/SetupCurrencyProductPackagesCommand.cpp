/*
 * Tells the product model which packages sell hard currency and which sell soft currency, each
 * list coming from the store's own tables.
 */
#include "shell/controller/SetupCurrencyProductPackagesCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/ProductModel.h"
#include "store/GrellProductPackageCategories.h"
#include "store/GrellStoreConstants.h"

SetupCurrencyProductPackagesCommand::SetupCurrencyProductPackagesCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), products(locator.Resolve<ProductModel>())
{
}

void SetupCurrencyProductPackagesCommand::Execute()
{
    if (products == nullptr)
        return;
    // The package type of each product definition, in the order of the table.
    CVector<Vedozorari::ProductPackageType> hard;
    for (const Vedozorari::SProductDefinition& definition : GrellStoreConstants::vedozorariProductDefinitions)
        hard.PushBack(definition.packageType);
    products->SetHardCurrencyProductPackages(hard);
    // The soft currency types come with a separate count, which tells the copy how many of them to
    // take.
    products->SetSoftCurrencyProductPackages(GrellProductPackageCategories::CopyItemsToVector(
        GrellProductPackageCategories::mSoftCurrencyProductTypes,
        GrellProductPackageCategories().GetNumSoftCurrencyPackageIds()));
}
