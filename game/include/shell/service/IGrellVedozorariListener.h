/*
 * Joins the listener interfaces into one type by multiple inheritance, in two layers that declare
 * no functions of their own. IDerarService derives from the outer layer, so one service object
 * converts to whichever base a manager expects.
 */
#pragma once
// Every backend manager's listener in one bundle: the service facade answers all of them, and
// the manager set-up hands each manager the base it asks for.

#include "appointment/IAppointmentManagerListener.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/collaboration/ICollaborationManager.h"
#include "derar/core/IDerar.h"
#include "derar/life/ILifeManager.h"
#include "derar/progression/CStarLevelUserProgressionManager.h"
#include "derar/starlevel/CStarLevelManager.h"
#include "store/IStoreManagerListener.h"
#include "vedozorari/connection/CVornConnectionManager.h"
#include "vedozorari/currency/IVirtualCurrencyManagerListener.h"
#include "vedozorari/message/CAppMessageManager.h"
#include "vedozorari/product/IProductListRefreshListener.h"
#include "vedozorari/product/IPurchaseListener.h"
#include "vedozorari/socialuser/IAppSocialUserManager.h"

// The bases are public so that the conversion to each works from outside the class. Inheritance is
// not virtual: a new base sharing an ancestor with a listed one would put that ancestor in the
// object twice and make conversion to it ambiguous.
class IVedozorariListener : public Derar::IDerarListener,
                            public Vedozorari::IPurchaseListener,
                            public Vedozorari::IMessageManagerListener,
                            public Vedozorari::ISocialUserManagerListener,
                            public Vedozorari::IProductListRefreshListener,
                            public Vedozorari::IVirtualCurrencyManagerListener,
                            public Derar::IStarLevelUserProgressionManagerListener,
                            public Derar::ILifeManagerListener,
                            public Vedozorari::IVornConnectionListener,
                            public Derar::IStarLevelManagerListener,
                            public Derar::ICollaborationManagerListener,
                            public Derar::IBoosterManagerListener
{
};

// Pure virtual functions from either layer stay abstract here, so a concrete service must
// implement them all before it can be created.
class IGrellVedozorariListener : public IVedozorariListener,
                                 public IAppointmentManagerListener,
                                 public IStoreManagerListener
{
};
