// Store identifiers, fixed at build time and checked once at start.
#pragma once

#include <string>

namespace store_ids {

extern const std::string appStoreId;
extern const std::string developerId;
extern const std::string promoStoreId1;
extern const std::string promoStoreId2;
extern const std::string promoStoreId3;
extern const std::string promoStoreId4;
extern const std::string storeHost;

}  // namespace store_ids
