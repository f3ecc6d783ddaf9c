#!/usr/bin/env python3
"""Counts the local links of a saved copy that lead nowhere.

Reads every .htm, .html and .css file below DIR (placeholder pages included): href, src, srcset and
data-src/data-srcset/poster of the pages, url() and @import of their style blocks and style attributes,
and of the stylesheets. A link that names no scheme is local: it must name a file or directory that
exists, relative to the file that holds it. Prints the count of local links, the broken ones by kind,
and a few examples; with --list, every broken link.

    bench/broken_links.py /tmp/h23/dl/ [--list]
"""
import html.parser
import os
import re
import sys
import urllib.parse
from collections import Counter

# A stylesheet's addresses; a checker may read them loosely, the copy is ours.
CSS_ADDRESS = re.compile(r"""url\(\s*(?:"([^"]*)"|'([^']*)'|([^)'"\s]*))\s*\)|@import\s+(?:"([^"]*)"|'([^']*)')""",
                         re.IGNORECASE)
CSS_COMMENT = re.compile(r"/\*.*?(\*/|$)", re.DOTALL)
ONLINE = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:|^//")
SINGLE = ("href", "src", "data-src", "poster", "background", "action")
LISTS = ("srcset", "data-srcset")


def css_addresses(text):
    text = CSS_COMMENT.sub("", text)
    for match in CSS_ADDRESS.finditer(text):
        yield next(group for group in match.groups() if group is not None)


def srcset_addresses(value):
    for candidate in value.split(","):
        parts = candidate.split()
        if parts:
            yield parts[0]


class PageLinks(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []  # (kind, address)
        self.in_style = False

    def handle_starttag(self, tag, attrs):
        self.in_style = tag == "style"
        for name, value in attrs:
            if value is None:
                continue
            if name in SINGLE:
                self.links.append((f"{tag} {name}", value))
            elif name in LISTS:
                self.links.extend((f"{tag} {name}", a) for a in srcset_addresses(value))
            elif name == "style":
                self.links.extend((f"{tag} style url()", a) for a in css_addresses(value))

    def handle_endtag(self, tag):
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if self.in_style:
            self.links.extend(("style url()", a) for a in css_addresses(data))


def links_of(path):
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    if path.lower().endswith(".css"):
        return [("stylesheet url()", a) for a in css_addresses(text)]
    parser = PageLinks()
    parser.feed(text)
    parser.close()
    return parser.links


def local_target(holder, address):
    address = address.strip()
    if not address or address.startswith("#") or ONLINE.match(address):
        return None
    address = address.split("#", 1)[0].split("?", 1)[0]
    if not address:
        return None
    return os.path.normpath(os.path.join(os.path.dirname(holder), urllib.parse.unquote(address, "latin-1")))


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root, show_all = argv[1], "--list" in argv[2:]
    files = local = 0
    broken = []
    for directory, _, names in os.walk(root):
        for name in names:
            if not name.lower().endswith((".htm", ".html", ".css")):
                continue
            path = os.path.join(directory, name)
            files += 1
            for kind, address in links_of(path):
                target = local_target(path, address)
                if target is None:
                    continue
                local += 1
                if not os.path.exists(target):
                    broken.append((kind, os.path.relpath(path, root), address))
    print(f"files read: {files}")
    print(f"local links: {local}")
    print(f"broken local links: {len(broken)}")
    for kind, count in Counter(kind for kind, _, _ in broken).most_common():
        print(f"  {count:7d}  {kind}")
    for kind, holder, address in broken if show_all else broken[:10]:
        print(f"  {holder}: {kind} {address}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
