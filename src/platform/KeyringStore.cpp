#include "platform/KeyringStore.h"

#include <sodium.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Base64.h"
#include "platform/SecretLibrary.h"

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

// A GError out-parameter, freed with its scope.
class ErrorSlot {
public:
    explicit ErrorSlot(const SecretLibrary& lib) : lib_(lib) {}
    ~ErrorSlot() {
        if (error_) lib_.errorFree(error_);
    }
    ErrorSlot(const ErrorSlot&) = delete;
    ErrorSlot& operator=(const ErrorSlot&) = delete;
    GError** Out() { return &error_; }
    const GError* Get() const { return error_; }

private:
    const SecretLibrary& lib_;
    GError* error_ = nullptr;
};

// An object of the loaded library, freed with its scope through `free`.
template <typename T, typename Free>
std::unique_ptr<T, Free> Own(T* object, Free free) {
    return std::unique_ptr<T, Free>(object, free);
}

// The service of the session bus, with a session for passing secrets. The bus connection must not end the
// program when the bus goes away (GLib's default for a shared connection): downloads go on without it.
SecretService* ConnectService(const SecretLibrary& lib, std::string& why) {
    ErrorSlot error(lib);
    auto bus = Own(lib.busGet(G_BUS_TYPE_SESSION, nullptr, error.Out()), lib.objectUnref);
    if (!bus) {
        why = ReasonOf(error.Get(), "no session bus");
        return nullptr;
    }
    lib.setExitOnClose(bus.get(), FALSE);
    ErrorSlot serviceError(lib);
    SecretService* service = lib.serviceGet(SECRET_SERVICE_OPEN_SESSION, nullptr, serviceError.Out());
    if (!service) why = ReasonOf(serviceError.Get(), "no Secret Service");
    return service;
}

auto KeyAttributes(const SecretLibrary& lib) {
    return Own(lib.attributesBuild(&kSchema, "key", kKeyName, nullptr), lib.hashTableUnref);
}

KeyVault::Lookup LookUpKey() {
    std::string why;
    const SecretLibrary* lib = LoadSecretLibrary(why);
    if (!lib) return Unavailable(why);
    auto service = Own(ConnectService(*lib, why), lib->objectUnref);
    if (!service) return Unavailable(why);
    ErrorSlot error(*lib);
    auto attributes = KeyAttributes(*lib);
    // Without SECRET_SEARCH_UNLOCK a locked item is found but not opened: no prompt appears.
    GList* found = lib->serviceSearch(service.get(), &kSchema, attributes.get(), SECRET_SEARCH_LOAD_SECRETS,
                                      nullptr, error.Out());
    auto items = Own(found, [lib](GList* list) { lib->listFreeFull(list, lib->objectUnref); });
    if (error.Get()) return Unavailable(error.Get()->message);
    if (!items) return {KeyVault::Answer::Absent, {}, {}};
    SecretItem* item = static_cast<SecretItem*>(items->data);
    if (lib->itemLocked(item)) return Unavailable("the keyring is locked");
    auto value = Own(lib->itemSecret(item), lib->valueUnref);
    if (!value) return Unavailable("the keyring gave no secret");
    gsize length = 0;
    const gchar* text = lib->valueGet(value.get(), &length);
    std::optional<SecretBytes> key = FromBase64(std::string_view(text, length));
    if (!key || key->size() != crypto_secretbox_KEYBYTES) return Unavailable("the keyring's key is damaged");
    return {KeyVault::Answer::Found, std::move(*key), {}};
}

// Only an unlocked default collection is written to: creating or unlocking one would ask for a password.
std::string StoreKey(const SecretBytes& key) {
    std::string why;
    const SecretLibrary* lib = LoadSecretLibrary(why);
    if (!lib) return why;
    auto service = Own(ConnectService(*lib, why), lib->objectUnref);
    if (!service) return why;
    ErrorSlot collectionError(*lib);
    auto collection = Own(lib->collectionForAlias(service.get(), SECRET_COLLECTION_DEFAULT,
                                                  SECRET_COLLECTION_NONE, nullptr, collectionError.Out()),
                          lib->objectUnref);
    if (!collection) return ReasonOf(collectionError.Get(), "the keyring has no default collection");
    if (lib->collectionLocked(collection.get())) return "the keyring is locked";
    std::string text = ToBase64(key);
    auto value =
        Own(lib->valueNew(text.c_str(), static_cast<gssize>(text.size()), "text/plain"), lib->valueUnref);
    sodium_memzero(text.data(), text.size());
    auto attributes = KeyAttributes(*lib);
    ErrorSlot error(*lib);
    if (!lib->serviceStore(service.get(), &kSchema, attributes.get(), SECRET_COLLECTION_DEFAULT, kLabel,
                           value.get(), nullptr, error.Out()))
        return ReasonOf(error.Get(), "the keyring did not store the key");
    return {};
}

std::string ClearKey() {
    std::string why;
    const SecretLibrary* lib = LoadSecretLibrary(why);
    if (!lib) return why;
    auto service = Own(ConnectService(*lib, why), lib->objectUnref);
    if (!service) return why;
    ErrorSlot error(*lib);
    auto attributes = KeyAttributes(*lib);
    // FALSE without an error: there was nothing to remove.
    if (!lib->serviceClear(service.get(), &kSchema, attributes.get(), nullptr, error.Out()) && error.Get())
        return error.Get()->message;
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
