#pragma once
// Writing fields of the program's ";"-separated text records (entries, log lines), which are read back
// with GetField and its double-quote quoting.
#include <string>
#include <string_view>

namespace tramel {

// `text` in double quotes, an inner double quote written doubled. GetField reads the doubled quote back as
// nothing, but the fields after it stay where they belong; FieldReader's record quoting reads it back.
std::string QuoteField(std::string_view text);

// `text` as it stands when it holds no ";" or double quote, otherwise quoted as above.
std::string FieldText(std::string_view text);

}  // namespace tramel
