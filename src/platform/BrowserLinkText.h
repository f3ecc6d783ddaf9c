#pragma once
// The texts of the conversation with the running browser: what is sent, how replies are read, and the
// name under which the browser answers.
#include <string>
#include <string_view>

namespace tramel {

// The part of `text` after the first `start` (from the beginning when `start` is empty) up to the first
// `stop` after it (to the end when `stop` is empty); empty when `start` or `stop` is not there.
std::string TextBetween(std::string_view text, std::string_view start, std::string_view stop);

// `address` as the browser is given it: a lower-case scheme ("http:" when it has none) and a "//host/"
// part ("///" when it has none); "mailto:" addresses unchanged.
std::string NormalizeBrowserURL(const std::string& address);

// The name under which the browser of `command` answers: the file name of its program without
// everything from the name's first "." on; empty when the command names no program.
std::string BrowserServiceName(const std::string& command);

// The first four bytes of an error reply, each in hexadecimal without leading zeros ("FF1A00").
std::string ErrorReplyCode(std::string_view reply);

}  // namespace tramel
