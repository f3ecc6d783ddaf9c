#include "platform/KeyringStore.h"

#include <libsecret/secret.h>
#include <sodium.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Base64.h"

namespace tramel {

namespace {

// The item is found by its "key" attribute; the name of the schema names the program.
SecretSchema KeySchema() {
    SecretSchema schema{};
    schema.name = "org.marquil.Tramel";
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}
const SecretSchema kSchema = KeySchema();
constexpr const char* kKeyName = "password-key";
constexpr const char* kLabel = "Tramel password key";

KeyVault::Lookup Unavailable(std::string why) {
    return {KeyVault::Answer::Unavailable, {}, std::move(why)};
}

std::string ReasonOf(const GError* error, const char* otherwise) {
    return error ? error->message : otherwise;
}

// Runs `work` on a thread of its own and waits at most `limit` for it. Work that is still waiting then is
// left to finish alone; its answer is dropped.
template <typename Result>
std::optional<Result> WithinLimit(std::chrono::steady_clock::duration limit, std::function<Result()> work) {
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)] {
        Result result = work();
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->finished.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait_for(lock, limit, [&] { return shared->result.has_value(); });
    return std::move(shared->result);
}

// The service of the session bus, with a session for passing secrets. The bus connection must not end the
// program when the bus goes away (GLib's default for a shared connection): downloads go on without it.
SecretService* ConnectService(std::string& why) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        why = ReasonOf(error, "no session bus");
        return nullptr;
    }
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) why = ReasonOf(error, "no Secret Service");
    return service;
}

GHashTable* KeyAttributes() {
    return secret_attributes_build(&kSchema, "key", kKeyName, nullptr);
}

KeyVault::Lookup LookUpKey() {
    std::string why;
    g_autoptr(SecretService) service = ConnectService(why);
    if (!service) return Unavailable(why);
    g_autoptr(GError) error = nullptr;
    g_autoptr(GHashTable) attributes = KeyAttributes();
    // Without SECRET_SEARCH_UNLOCK a locked item is found but not opened: no prompt appears.
    g_autolist(SecretItem) items = secret_service_search_sync(service, &kSchema, attributes,
                                                              SECRET_SEARCH_LOAD_SECRETS, nullptr, &error);
    if (error) return Unavailable(error->message);
    if (!items) return {KeyVault::Answer::Absent, {}, {}};
    SecretItem* item = static_cast<SecretItem*>(items->data);
    if (secret_item_get_locked(item)) return Unavailable("the keyring is locked");
    g_autoptr(SecretValue) value = secret_item_get_secret(item);
    if (!value) return Unavailable("the keyring gave no secret");
    gsize length = 0;
    const gchar* text = secret_value_get(value, &length);
    std::optional<SecretBytes> key = FromBase64(std::string_view(text, length));
    if (!key || key->size() != crypto_secretbox_KEYBYTES) return Unavailable("the keyring's key is damaged");
    return {KeyVault::Answer::Found, std::move(*key), {}};
}

// Only an unlocked default collection is written to: creating or unlocking one would ask for a password.
std::string StoreKey(const SecretBytes& key) {
    std::string why;
    g_autoptr(SecretService) service = ConnectService(why);
    if (!service) return why;
    g_autoptr(GError) error = nullptr;
    g_autoptr(SecretCollection) collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    if (!collection) return ReasonOf(error, "the keyring has no default collection");
    if (secret_collection_get_locked(collection)) return "the keyring is locked";
    std::string text = ToBase64(key);
    g_autoptr(SecretValue) value =
        secret_value_new(text.c_str(), static_cast<gssize>(text.size()), "text/plain");
    sodium_memzero(text.data(), text.size());
    g_autoptr(GHashTable) attributes = KeyAttributes();
    if (!secret_service_store_sync(service, &kSchema, attributes, SECRET_COLLECTION_DEFAULT, kLabel, value,
                                   nullptr, &error))
        return ReasonOf(error, "the keyring did not store the key");
    return {};
}

std::string ClearKey() {
    std::string why;
    g_autoptr(SecretService) service = ConnectService(why);
    if (!service) return why;
    g_autoptr(GError) error = nullptr;
    g_autoptr(GHashTable) attributes = KeyAttributes();
    // FALSE without an error: there was nothing to remove.
    if (!secret_service_clear_sync(service, &kSchema, attributes, nullptr, &error) && error)
        return error->message;
    return {};
}

constexpr const char* kNoAnswer = "the keyring did not answer in time";

}  // namespace

template <typename Result>
std::optional<Result> KeyringStore::WithinBudget(std::function<Result()> work) {
    if (budgetLeft_ <= std::chrono::steady_clock::duration::zero()) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    std::optional<Result> result = WithinLimit(budgetLeft_, std::move(work));
    budgetLeft_ -= std::chrono::steady_clock::now() - start;
    return result;
}

KeyVault::Lookup KeyringStore::Read() {
    std::optional<Lookup> lookup = WithinBudget<Lookup>(LookUpKey);
    return lookup ? std::move(*lookup) : Unavailable(kNoAnswer);
}

std::string KeyringStore::Write(const SecretBytes& key) {
    std::optional<std::string> why = WithinBudget<std::string>([key] { return StoreKey(key); });
    return why ? *why : kNoAnswer;
}

std::string KeyringStore::Erase() {
    std::optional<std::string> why = WithinBudget<std::string>(ClearKey);
    return why ? *why : kNoAnswer;
}

}  // namespace tramel
