#pragma once
// Where a followed link is saved, relative to the directory of the page that links to it.
#include <string>
#include <string_view>

namespace tramel {

// Pages and frames go to "<page>-links/", pictures and the other inline files to "<page>-img/".
enum class LinkDir { Links, Img };

// The local path of a link before collisions: fileName + "-links/" or "-img/" + a safe file name made
// from the absolute URL. `placeholder`: the link gets a placeholder page, so its name ends in ".html".
std::string LocalNameOf(std::string_view absolute, std::string_view fileName, LinkDir dir, bool placeholder);

}  // namespace tramel
