/*
 * Turns the build's identifiers into global strings and, on the first links() call, into checked
 * addresses kept for the rest of the process.
 */
#include "game/bridge/store_ids.h"

#include <iostream>

#ifndef MINICHORES_APP_STORE_ID
#error "the store identifiers are build configuration (see the top-level CMakeLists.txt)"
#endif

namespace store_ids {

// These strings are filled during static initialisation, so a static initialiser in another source
// file may run before them; call links() only once main has started.
const std::string appStoreId = MINICHORES_APP_STORE_ID;
const std::string developerId = MINICHORES_DEVELOPER_ID;
const std::string promoStoreId1 = MINICHORES_PROMO_STORE_ID1;
const std::string promoStoreId2 = MINICHORES_PROMO_STORE_ID2;
const std::string promoStoreId3 = MINICHORES_PROMO_STORE_ID3;
const std::string promoStoreId4 = MINICHORES_PROMO_STORE_ID4;
const std::string storeHost = MINICHORES_STORE_HOST;

const store_links::Links& links() {
  // The lambda runs once, even when first calls race, which is why each problem is printed only
  // once.
  static const store_links::Links built = [] {
    store_links::Links l =
        store_links::buildLinks({appStoreId,
                                 developerId,
                                 {promoStoreId1, promoStoreId2, promoStoreId3, promoStoreId4},
                                 storeHost});
    for (const std::string& problem : l.problems) std::cerr << "minichores: " << problem << '\n';
    return l;
  }();
  return built;
}

}  // namespace store_ids
