#pragma once
// The desktop keyring (the Secret Service on the session bus, through libsecret) as the place of the
// password key. All waits for it together are limited for the life of the object: a keyring that is slow,
// or waits for a password, must never hold up the start. A locked keyring is never asked to unlock; it
// counts as unavailable.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/KeyVault.h"

namespace tramel {

class KeyringStore : public KeyVault {
public:
    static constexpr std::chrono::milliseconds kWaitBudget{2500};

    explicit KeyringStore(std::chrono::milliseconds budget = kWaitBudget) : budgetLeft_(budget) {}

    Lookup Read() override;
    std::string Write(const SecretBytes& key) override;
    // Removes the key from the keyring (the program's removal); empty when it is gone or was never there.
    std::string Erase();

private:
    template <typename Result>
    std::optional<Result> WithinBudget(std::function<Result()> work);

    std::chrono::steady_clock::duration budgetLeft_;
};

}  // namespace tramel
