#pragma once
// Each address once per import: a link of a page whose address an earlier page of the same import
// saved or queued leads to that first copy, relative to the page, and is not fetched again. A link to
// be followed further than that copy goes takes it too while its document has not been read (the copy
// is then read with the link's levels); once read, or when the copy is a placeholder only, the link is
// fetched as before.
#include <filesystem>
#include <vector>

#include "engine/ImportCopies.h"
#include "pages/links/LinkTable.h"

namespace tramel {

// Leads the entries of `table` (of a page saved in `pageDir` with `level` link levels below it) that
// have a first copy in `copies` to that copy, and notes the copies the others will make. Returns, per
// entry that is kept once the page is rewritten (the rewrite-only entries go then), whether it leads
// to an earlier copy: such an entry is neither queued nor given a placeholder.
std::vector<bool> LeadToFirstCopies(LinkTable& table, const std::filesystem::path& pageDir, int level,
                                    ImportCopies& copies);

}  // namespace tramel
