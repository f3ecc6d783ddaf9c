#pragma once
// The origin of an address as the network layer reads it: the same parser that picks the server to
// connect to decides which server a login belongs to, so no trick of writing can tell them apart.
#include <string>
#include <string_view>

namespace tramel {

// Lower-case scheme "://" lower-case host ":" port (the scheme's default port when none is written);
// empty when `url` is no absolute address.
std::string OriginOfUrl(std::string_view url);

// The path of `url` with its query, as the request names it ("/" when it has no path); empty when `url`
// is no absolute address.
std::string PathAndQueryOfUrl(std::string_view url);

}  // namespace tramel
