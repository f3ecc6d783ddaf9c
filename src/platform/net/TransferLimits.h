#pragma once
// How long a request may wait and how much it may bring. A server can stall at any step or send without
// end; these limits make every request end and keep one answer from filling the disk.
#include <chrono>
#include <cstdint>

namespace tramel {

struct TransferLimits {
    // Until the connection, with its TLS handshake, is made.
    std::chrono::seconds connectTimeout{30};
    // A request that moves fewer than `lowSpeedBytes` a second for `lowSpeedTime` is given up: this
    // ends a server that never answers, stops halfway or drips.
    long lowSpeedBytes = 1;
    std::chrono::seconds lowSpeedTime{60};
    // An FTP server's reply to a command.
    std::chrono::seconds responseTimeout{60};
    // The bytes one answer may deliver, counted after decoding (a small compressed body can unpack to
    // gigabytes).
    std::uint64_t maxBytes = std::uint64_t{2} << 30;
};

}  // namespace tramel
