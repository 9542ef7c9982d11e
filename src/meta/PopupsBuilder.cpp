/*
 * Assembles the popups on one shared canvas and gives them to a PopupController. Each layout class
 * builds its own popup and returns the component, and Build keeps these pointers until the
 * controller exists and then copies them into its fields. The order of the build calls is also the
 * drawing order, so moving a call changes which popup covers which. A new popup needs both a build
 * call and a controller field.
 */
#include "meta/PopupsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "meta/MessagePopupLayout.h"
#include "meta/PopupAlert.h"
#include "meta/PopupComplete.h"
#include "meta/PopupCompleteLayout.h"
#include "meta/PopupController.h"
#include "meta/PopupKit.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupOpenChestLayout.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupSaveMeLayout.h"
#include "meta/PopupDebug.h"
#include "meta/PopupDebugLayout.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupGDPRLayout.h"
#include "meta/PopupLoading.h"
#include "meta/PopupNewPuzzleItem.h"
#include "meta/PopupNewPuzzleItemLayout.h"
#include "meta/PopupNoInternet.h"
#include "meta/PopupRate.h"
#include "meta/PopupRateLayout.h"
#include "meta/PopupSetting.h"
#include "meta/PopupSettingLayout.h"
#include "meta/PopupTutorial.h"
#include "meta/PopupSkins.h"
#include "meta/PopupSkinsLayout.h"
#include "meta/PopupTutorialLayout.h"
#include "meta/PopupDecor.h"
#include "meta/PopupDecorLayout.h"
#include "meta/PopupGetPrize.h"
#include "meta/PopupGetPrizeLayout.h"
#include "meta/PopupUnlockDecor.h"
#include "meta/PopupUnlockDecorLayout.h"
#include "meta/PopupUpdateNewVersion.h"
#include "meta/PopupUnlockSkin.h"
#include "meta/PopupUnlockSkinLayout.h"

namespace pw {

// Covers PopupKit's templates only; those of the skin slots are registered by
// PopupSkinsLayout::Build.
void PopupsBuilder::RegisterTemplates() { PopupKit::RegisterTemplates(); }

PopupController* PopupsBuilder::Build(engine::GameObject* owner) {
    // Comes before the layouts, since they make their frames, titles and buttons through PopupKit.
    RegisterTemplates();
    // With no owner given, a new object named "Popups" carries both the canvas and the controller.
    engine::GameObject* host = owner ? owner : engine::GameObject::Create("Popups");
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Popup Canvas", CANVAS_ORDER, &host->transform());
    // The popups are in place before the controller wakes up and registers.
    PopupComplete* complete = PopupCompleteLayout::Build(&canvas->transform());
    PopupSaveMe* saveMe = PopupSaveMeLayout::Build(&canvas->transform());
    PopupTutorial* tutorial = PopupTutorialLayout::Build(&canvas->transform());
    PopupDecor* decor = PopupDecorLayout::Build(&canvas->transform());
    PopupGetPrize* prize = PopupGetPrizeLayout::Build(&canvas->transform());
    PopupUnlockDecor* unlockDecor = PopupUnlockDecorLayout::Build(&canvas->transform());
    PopupOpenChest* chests = PopupOpenChestLayout::Build(&canvas->transform());
    PopupSkins* skins = PopupSkinsLayout::Build(&canvas->transform());
    // Built after the chests and the skin grid, so a skin unlocked from either is shown on top of
    // it.
    PopupUnlockSkin* unlockSkin = PopupUnlockSkinLayout::Build(&canvas->transform());
    engine::Transform* layer = &canvas->transform();
    // The minor popups: later ones are drawn over earlier ones when both show, so
    // the notices that may come up over anything are built last.
    PopupNewPuzzleItem* newItem = PopupNewPuzzleItemLayout::Build(layer);
    PopupSetting* setting = PopupSettingLayout::Build(layer);
    PopupRate* rate = PopupRateLayout::Build(layer);
    PopupDebug* debug = PopupDebugLayout::Build(layer);
    PopupUpdateNewVersion* update = MessagePopupLayout::BuildUpdateNewVersion(layer);
    PopupGDPR* gdpr = PopupGDPRLayout::Build(layer);
    PopupAlert* alert = MessagePopupLayout::BuildAlert(layer);
    PopupNoInternet* noInternet = MessagePopupLayout::BuildNoInternet(layer);
    // Last of all, so the loading notice covers every other popup on this canvas, the alert and
    // the no-internet notice included.
    PopupLoading* loading = MessagePopupLayout::BuildLoading(layer);
    // Sits on the host, not on the canvas, which is a child of the host.
    auto* controller = host->AddComponent<PopupController>();
    // The fields are filled after AddComponent returns, so they can be relied on once Build has
    // returned, but not while the component is being added.
    controller->PopupComplete = complete;
    controller->PopupSaveMe = saveMe;
    controller->PopupTutorial = tutorial;
    controller->PopupDecor = decor;
    controller->PopupGetPrize = prize;
    controller->PopupUnlockDecor = unlockDecor;
    controller->PopupOpenChest = chests;
    controller->PopupSkins = skins;
    controller->PopupUnlockSkin = unlockSkin;
    controller->PopupNewPuzzleItem = newItem;
    controller->PopupSetting = setting;
    controller->PopupRate = rate;
    controller->PopupDebug = debug;
    controller->PopupUpdateNewVersion = update;
    controller->PopupGDPR = gdpr;
    controller->PopupAlert = alert;
    controller->PopupNoInternet = noInternet;
    controller->PopupLoading = loading;
    return controller;
}

}  // namespace pw
