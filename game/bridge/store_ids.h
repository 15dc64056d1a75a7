// Store identifiers, fixed at build time and checked once at start.
#pragma once

#include <string>

#include "game/bridge/store_links.h"

namespace store_ids {

extern const std::string appStoreId;
extern const std::string developerId;
extern const std::string promoStoreId1;
extern const std::string promoStoreId2;
extern const std::string promoStoreId3;
extern const std::string promoStoreId4;
extern const std::string storeHost;

// The link addresses built from the identifiers above. Built on the first call; every identifier
// that fails its check is reported once on stderr and its link opens nothing.
const store_links::Links& links();

}  // namespace store_ids
