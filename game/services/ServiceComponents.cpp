/*
 * Makes the service components known to the component registry, pairing each type with a text
 * name. It runs straight through with no conditions, so both the desktop test types and the
 * mediation types are registered whichever ads manager a scene uses.
 */
#include "game/services/ServiceComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/services/ads/MediationAdsManager.h"
#include "game/services/ads/PanelResizer.h"
#include "game/services/ads/RivoAdsManager.h"
#include "game/services/ads/TestAdsManager.h"
#include "game/services/review/VelkReviewManager.h"
#include "game/services/tutorial/RivoDragTutorialState.h"
#include "game/services/tutorial/RivoTutorialManager.h"
#include "game/services/tutorial/RivoTutorialsHand.h"
#include "game/services/analytics/IAnalyticsProvider.h"
#include "game/services/analytics/StandardAnalyticsManager.h"

void RegisterServiceComponents() {
  using namespace VelkGames::Analytics;
  auto& registry = engine::ComponentRegistry::Instance();
  // The string is the name handed to the registry and is not derived from the type, so a renamed
  // class keeps its old key until this text changes too.
  registry.Add<StandardAnalyticsManager>("StandardAnalyticsManager");
  registry.Add<MetricsProvider>("MetricsProvider");
  registry.Add<AttributionProvider>("AttributionProvider");
  registry.Add<CloudProvider>("CloudProvider");
  registry.Add<PublisherProvider>("PublisherProvider");
  registry.Add<RivoAdsManager>("RivoAdsManager");
  // The using-directive above opens the Analytics namespace alone, so the mediation, panel and
  // review types are written with their full path.
  registry.Add<VelkGames::Ads::MediationAdsManager>("MediationAdsManager");
  registry.Add<VelkGames::Ads::TestAdsManager>("TestAdsManager");
  registry.Add<VelkGames::PanelResizer>("PanelResizer");
  registry.Add<VelkGames::Review::VelkReviewManager>("VelkReviewManager");
  registry.Add<RivoTutorialManager>("RivoTutorialManager");
  registry.Add<RivoDragTutorialState>("RivoDragTutorialState");
  registry.Add<RivoTutorialsHand>("RivoTutorialsHand");
}
