#pragma once
// How a link found in a page becomes an absolute URL, how local files and "file:" URLs are turned into
// each other, and how names of script-generated pages get an ".html" ending.
#include <string>
#include <string_view>

namespace tramel {

// The absolute URL of `link` found on the page at `base`. Only "../" is resolved; "./", fragments and
// links of other schemes are kept as they stand (callers filter those before).
std::string getFullURL(std::string_view link, std::string_view base);

// The canonical file URL of a local file: "file:///" + the decoded path, exactly one "/" before it.
// Accepts plain paths, encoded or plain file URLs, and Windows-style ones ("C|/..." or "C%7C/...").
std::string getlocalname(std::string_view text);

// The file URL of a path to put into a page or hand to a browser: a text that already is a file URL is
// only given its one leading "/", a path is turned into a URL by FileUrlOfPath.
std::string getURLfromFILE(std::string_view text);

// "file://" + the absolute path with "#", "%", "?", blanks, control bytes and non-ASCII bytes
// percent-encoded, so that no folder name can break the link. The one builder of file URLs.
std::string FileUrlOfPath(std::string_view path);

// `path` with a script extension (".exe", ".dll", ".cgi", ".pl", ".asp") of its file name cut and ".html"
// appended: "shop/cart.cgi?id=3" gives "shop/cart?id=3.html". Directories keep their names.
std::string cgiTOhtml(std::string_view path);

}  // namespace tramel
