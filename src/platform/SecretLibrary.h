#pragma once
// libsecret, loaded the first time the keyring is asked for the password key: every start without a
// stored password goes without it and the GIO libraries it brings (a sixth of the program's start), and
// the program still runs where they are missing.
#include <libsecret/secret.h>

#include <string>

namespace tramel {

// The calls of libsecret, GIO and GLib that the keyring store makes.
struct SecretLibrary {
    decltype(&g_bus_get_sync) busGet;
    decltype(&g_dbus_connection_set_exit_on_close) setExitOnClose;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_error_free) errorFree;
    decltype(&g_hash_table_unref) hashTableUnref;
    decltype(&g_list_free_full) listFreeFull;
    decltype(&secret_service_get_sync) serviceGet;
    decltype(&secret_attributes_build) attributesBuild;
    decltype(&secret_service_search_sync) serviceSearch;
    decltype(&secret_service_store_sync) serviceStore;
    decltype(&secret_service_clear_sync) serviceClear;
    decltype(&secret_collection_for_alias_sync) collectionForAlias;
    decltype(&secret_collection_get_locked) collectionLocked;
    decltype(&secret_item_get_locked) itemLocked;
    decltype(&secret_item_get_secret) itemSecret;
    decltype(&secret_value_new) valueNew;
    decltype(&secret_value_get) valueGet;
    decltype(&secret_value_unref) valueUnref;
};

// The library, loaded on the first call and kept for the program's life; null when it cannot be loaded,
// with the reason in `why`.
const SecretLibrary* LoadSecretLibrary(std::string& why);

}  // namespace tramel
