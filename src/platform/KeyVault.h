#pragma once
// A place outside the key file that can keep the key of the stored passwords: the desktop's keyring.
#include <string>

#include "platform/SecretBytes.h"

namespace tramel {

class KeyVault {
public:
    enum class Answer { Found, Absent, Unavailable };
    struct Lookup {
        Answer answer = Answer::Unavailable;
        SecretBytes key;     // when Found
        std::string reason;  // when Unavailable: why, for the log; never holds the key
    };

    virtual ~KeyVault() = default;
    virtual Lookup Read() = 0;
    // Empty when the key is stored; otherwise why it is not.
    virtual std::string Write(const SecretBytes& key) = 0;
};

}  // namespace tramel
