/*
 * Keeps the rating prompt's state in two stored numbers and shows or hides the objects it is
 * given. OnResults advances the counter, and the three button actions settle whether the dialog
 * can come back.
 */
#include "ads/FRatePanel.h"

#include "ads/AdsParts.h"
#include "ads/Promotion.h"
#include "data/Data.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/KeyValueStore.h"

using platform::KeyValueStore;

bool FRatePanel::rated() { return KeyValueStore::GetInt(ratedKey, 0) != 0; }

void FRatePanel::OnResults(platform::SceneObject* aRatePanel, platform::SceneObject* aRateDialog) {
    const PromotionDocument* document = Promotion::document();
    if (document && document->rateRequested() && !rated()) ads::Show(aRatePanel, true);
    const std::int64_t counter = KeyValueStore::GetInt(counterKey, 0);
    // The count stops at 1000000, so it cannot overflow.
    const std::int64_t next = counter < 1000000 ? counter + 1 : counter;
    KeyValueStore::SetInt(counterKey, next);
    // After Later the counter runs 1, 2, 3 and the dialog opens on the third screen; after Never
    // it goes on from 1000, already past 3.
    if (next == 3 && !rated()) ads::Show(aRateDialog, true);
}

bool FRatePanel::Rate(platform::SceneObject* aHide) {
    // The desktop has no store application: the store's web page of this application.
    const std::string link =
        PromotionDocument::StoreLink(Data::storeURL, platform::Application::identifier());
    bool opened = false;
    if (link.empty()) platform::Log::Warning("[FRatePanel] No store page is configured; nothing opened.");
    else opened = platform::Application::OpenURL(link, Data::clickLinks);
    // rated() accepts any value but 0, so this ends both prompts, whether or not a page was
    // opened.
    KeyValueStore::SetInt(ratedKey, 10);
    ads::Show(aHide, false);
    return opened;
}

void FRatePanel::Later(platform::SceneObject* aDialog) {
    ads::Show(aDialog, false);
    KeyValueStore::SetInt(counterKey, 0);
}

void FRatePanel::Never(platform::SceneObject* aDialog) {
    ads::Show(aDialog, false);
    KeyValueStore::SetInt(counterKey, 999);
}
