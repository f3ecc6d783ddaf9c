/*
 * Opens libsecret at run time and fills a table of function pointers from it and the libraries it
 * brings in. The table is handed out only when every symbol was found, so callers need not check
 * single entries for null. The outcome of the first attempt, table or reason, also answers later
 * calls.
 */
#include "platform/SecretLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace tramel {
namespace {

constexpr const char* kLibraryName = "libsecret-1.so.0";

// Sets `call` to the symbol `name` of `handle` (or of a library it loaded); false when there is none.
template <typename Call>
bool Take(void* handle, const char* name, Call& call) {
    // The cast takes its type from the field, so a name paired with the wrong field still compiles
    // and goes wrong only when called.
    call = reinterpret_cast<Call>(dlsym(handle, name));
    return call != nullptr;
}

std::optional<SecretLibrary> Load(std::string& why) {
    // RTLD_NOW resolves undefined functions here, so that an incomplete installation fails now and
    // not in a later call.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : kLibraryName;
        return std::nullopt;
    }
    SecretLibrary lib{};
    const bool whole =
        Take(handle, "g_bus_get_sync", lib.busGet) &&
        Take(handle, "g_dbus_connection_set_exit_on_close", lib.setExitOnClose) &&
        Take(handle, "g_object_unref", lib.objectUnref) && Take(handle, "g_error_free", lib.errorFree) &&
        Take(handle, "g_hash_table_unref", lib.hashTableUnref) &&
        Take(handle, "g_list_free_full", lib.listFreeFull) &&
        Take(handle, "secret_service_get_sync", lib.serviceGet) &&
        Take(handle, "secret_attributes_build", lib.attributesBuild) &&
        Take(handle, "secret_service_search_sync", lib.serviceSearch) &&
        Take(handle, "secret_service_store_sync", lib.serviceStore) &&
        Take(handle, "secret_service_clear_sync", lib.serviceClear) &&
        Take(handle, "secret_collection_for_alias_sync", lib.collectionForAlias) &&
        Take(handle, "secret_collection_get_locked", lib.collectionLocked) &&
        Take(handle, "secret_item_get_locked", lib.itemLocked) &&
        Take(handle, "secret_item_get_secret", lib.itemSecret) &&
        Take(handle, "secret_value_new", lib.valueNew) && Take(handle, "secret_value_get", lib.valueGet) &&
        Take(handle, "secret_value_unref", lib.valueUnref);
    if (!whole) {
        why = std::string(kLibraryName) + " lacks a call the keyring needs";
        return std::nullopt;
    }
    // The handle stays open: GLib's types, once registered, must never be unloaded.
    return lib;
}

}  // namespace

const SecretLibrary* LoadSecretLibrary(std::string& why) {
    static std::string failure;
    // `failure` has to be declared first, as Load writes into it. The static is initialised once,
    // even with several threads calling, and a failed load is not tried again.
    static const std::optional<SecretLibrary> library = Load(failure);
    if (!library) why = failure;
    return library ? &*library : nullptr;
}

}  // namespace tramel
